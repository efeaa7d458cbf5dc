// Folder listing and path tests over the POSIX calls.
#include "file_system.h"

#include <QFile>

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

static void fillInfo(const struct stat &st, EntryInfo &info)
{
    info.isFolder = S_ISDIR(st.st_mode);
    info.isSystem = !(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode) || S_ISLNK(st.st_mode));
    info.size = info.isFolder ? 0 : qint64(st.st_size);
    info.modifiedSecs = qint64(st.st_mtim.tv_sec);
    info.modifiedNsecs = int(st.st_mtim.tv_nsec);
}

QByteArray systemPath(const QString &path)
{
    if (path.contains(QChar(0)))
        return QByteArray();
    return QFile::encodeName(path);
}

static QByteArray encoded(const QString &path)
{
    return systemPath(path);
}

bool entryInfo(const QString &path, EntryInfo &info)
{
    if (path.isEmpty())
        return false;
    QString p = path;
    while (p.size() > 1 && p.endsWith(u'/'))
        p.chop(1);
    struct stat st;
    if (lstat(encoded(p).constData(), &st) != 0)
        return false;
    const qsizetype slash = p.lastIndexOf(u'/');
    info.name = slash >= 0 ? p.mid(slash + 1) : p;
    info.isHidden = info.name.startsWith(u'.');
    fillInfo(st, info);
    return true;
}

bool folderExists(const QString &path)
{
    if (path.isEmpty())
        return false;
    struct stat st;
    return stat(encoded(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool fileExists(const QString &path)
{
    if (path.isEmpty() || path.endsWith(u'/'))
        return false;
    struct stat st;
    return lstat(encoded(path).constData(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool isFolderEntry(const QString &path)
{
    EntryInfo info;
    return entryInfo(path, info) && info.isFolder;
}

bool pathExists(const QString &path)
{
    return fileExists(path) || folderExists(path);
}

bool folderWritable(const QString &path)
{
    return !path.isEmpty() && access(encoded(path).constData(), W_OK | X_OK) == 0 && folderExists(path);
}

// Upper-cases every UTF-16 unit by itself (the simple mapping; the length never changes).
static QString upperUnits(const QString &s)
{
    QString r(s.size(), Qt::Uninitialized);
    const char16_t *in = reinterpret_cast<const char16_t *>(s.utf16());
    char16_t *out = reinterpret_cast<char16_t *>(r.data());
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t c = in[i];
        if (c < 0x80)
            out[i] = (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c;
        else
            out[i] = QChar(c).toUpper().unicode();
    }
    return r;
}

bool fileSystemNameLess(const QString &a, const QString &b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ca = a.at(i).toUpper().unicode();
        const char16_t cb = b.at(i).toUpper().unicode();
        if (ca != cb)
            return ca < cb;
    }
    return a.size() < b.size();
}

FolderReader::~FolderReader()
{
    if (m_fd >= 0)
        close(m_fd);
}

bool FolderReader::open(const QString &folder)
{
    m_kindsOnly = false;
    return read(folder, false, nullptr, Order::FileSystem);
}

bool FolderReader::openKindsOnly(const QString &folder)
{
    m_kindsOnly = true;
    return read(folder, false, nullptr, Order::FileSystem);
}

bool FolderReader::openWithInfo(const QString &folder, const std::function<bool()> &keepGoing, Order order)
{
    m_kindsOnly = false;
    return read(folder, true, keepGoing, order);
}

bool FolderReader::read(const QString &folder, bool withInfo, const std::function<bool()> &keepGoing,
                        Order order)
{
    if (m_fd >= 0)
        close(m_fd);
    m_items.clear();
    m_order.clear();
    m_pos = 0;
    m_fd = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0)
        return false;
    const int dupFd = dup(m_fd);
    DIR *dir = dupFd >= 0 ? fdopendir(dupFd) : nullptr;
    if (!dir) {
        if (dupFd >= 0)
            close(dupFd);
        close(m_fd);
        m_fd = -1;
        return false;
    }
    while (struct dirent *e = readdir(dir)) {
        const char *n = e->d_name;
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
            continue;
        Item item;
        item.raw = QByteArray(n);
        item.kind = e->d_type == DT_UNKNOWN ? 0 : e->d_type;
        m_items.push_back(std::move(item));
    }
    closedir(dir);

    // Reading every entry's information in the order the folder stores them is the
    // fastest order for the disk; the caller may stop the reading after any entry.
    if (withInfo) {
        bool stopped = false;
        for (Item &item : m_items) {
            if (stopped) {
                item.state = Item::Gone;
                continue;
            }
            struct stat st;
            if (fstatat(m_fd, item.raw.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
                fillInfo(st, item.info);
                item.state = Item::Read;
            } else {
                item.state = Item::Gone;
            }
            if (keepGoing && !keepGoing())
                stopped = true;
        }
    }

    for (Item &item : m_items)
        item.info.name = QFile::decodeName(item.raw);
    m_order.resize(m_items.size());
    for (size_t i = 0; i < m_order.size(); ++i)
        m_order[i] = i;
    if (order == Order::Stored)
        return true;

    // Order by the upper-cased UTF-16 name; each name is keyed once.
    std::vector<QString> keys;
    keys.reserve(m_items.size());
    for (const Item &item : m_items)
        keys.push_back(upperUnits(item.info.name));
    // Names equal after upper-casing ("a", "A") keep a fixed order: by their own units, then
    // by their bytes.
    std::sort(m_order.begin(), m_order.end(), [this, &keys](size_t x, size_t y) {
        int c = QStringView(keys[x]).compare(QStringView(keys[y]), Qt::CaseSensitive);
        if (c == 0)
            c = QStringView(m_items[x].info.name)
                    .compare(QStringView(m_items[y].info.name), Qt::CaseSensitive);
        if (c == 0)
            c = m_items[x].raw.compare(m_items[y].raw);
        return c < 0;
    });
    return true;
}

bool FolderReader::next(EntryInfo &entry)
{
    while (m_fd >= 0 && m_pos < m_order.size()) {
        Item &item = m_items[m_order[m_pos++]];
        if (item.state == Item::Unread && m_kindsOnly && item.kind != 0) {
            item.info.isFolder = item.kind == DT_DIR;
            item.info.isSystem = item.kind != DT_REG && item.kind != DT_DIR && item.kind != DT_LNK;
            item.state = Item::Read;
        }
        if (item.state == Item::Unread) {
            struct stat st;
            item.state =
                fstatat(m_fd, item.raw.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 ? Item::Read : Item::Gone;
            if (item.state == Item::Read)
                fillInfo(st, item.info);
        }
        if (item.state != Item::Read)
            continue;
        entry = std::move(item.info);
        entry.isHidden = item.raw.startsWith('.');
        return true;
    }
    return false;
}

QString withTrailingSlash(const QString &folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}
