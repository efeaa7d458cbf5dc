// Folder listing and path tests over the POSIX calls.
#include "file_system.h"

#include "system_calls.h"
#include "system_text.h"

#include <QDir>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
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
    bool exact = true;
    QByteArray bytes = encodeSystemText(path, &exact);
    if (!exact || bytes.contains('\0'))
        return QByteArray();
    return bytes;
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
    const QByteArray bytes = encoded(p);
    return !bytes.isEmpty() && entryInfoAt(bytes, info);
}

bool entryInfoAt(const QByteArray &systemPath, EntryInfo &info)
{
    QByteArray p = systemPath;
    while (p.size() > 1 && p.endsWith('/'))
        p.chop(1);
    struct stat st;
    if (p.isEmpty() || p.contains('\0') || lstat(p.constData(), &st) != 0)
        return false;
    const qsizetype slash = p.lastIndexOf('/');
    info.name = decodeSystemName(slash >= 0 ? p.mid(slash + 1) : p);
    info.isHidden = info.name.startsWith(u'.');
    fillInfo(st, info);
    return true;
}

QString decodeSystemName(const QByteArray &bytes)
{
    return decodeSystemText(bytes);
}

bool itemGone(const QByteArray &systemPath)
{
    if (systemPath.isEmpty())
        return false; // a path that cannot be named says nothing about the item
    struct stat st;
    if (systemCalls().lstat(systemPath.constData(), &st) == 0)
        return false;
    return errno == ENOENT || errno == ENOTDIR;
}

bool folderExists(const QString &path)
{
    return !path.isEmpty() && folderExistsAt(encoded(path));
}

bool fileExists(const QString &path)
{
    return !path.isEmpty() && fileExistsAt(encoded(path));
}

bool folderExistsAt(const QByteArray &systemPath)
{
    struct stat st;
    return !systemPath.isEmpty() && stat(systemPath.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool fileExistsAt(const QByteArray &systemPath)
{
    if (systemPath.isEmpty() || systemPath.endsWith('/'))
        return false;
    struct stat st;
    return lstat(systemPath.constData(), &st) == 0 && !S_ISDIR(st.st_mode);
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

bool makeFolder(const QString &path)
{
    const QByteArray p = encoded(path);
    return !p.isEmpty() && ::mkdir(p.constData(), 0777) == 0;
}

bool removeEmptyFolder(const QString &path)
{
    const QByteArray p = encoded(path);
    return !p.isEmpty() && ::rmdir(p.constData()) == 0;
}

bool folderWritable(const QString &path)
{
    return !path.isEmpty() && access(encoded(path).constData(), W_OK | X_OK) == 0 && folderExists(path);
}

QString workingFolder()
{
    char *folder = ::getcwd(nullptr, 0);
    if (!folder)
        return QString();
    const QString text = decodeSystemName(QByteArray(folder));
    ::free(folder);
    return text;
}

QString absolutePath(const QString &path)
{
    return QDir::cleanPath(path.startsWith(u'/') ? path : workingFolder() + u'/' + path);
}

QString resolvedPath(const QString &path)
{
    const QByteArray p = encoded(path);
    char *resolved = p.isEmpty() ? nullptr : ::realpath(p.constData(), nullptr);
    if (!resolved)
        return QString();
    const QString text = decodeSystemName(QByteArray(resolved));
    ::free(resolved);
    return text;
}

bool makeFolderPath(const QString &path)
{
    const QByteArray p = encoded(path);
    if (p.isEmpty())
        return false;
    // Each level in turn from the top; a level that exists (or cannot be made) is passed,
    // and the last test says whether the whole path is there.
    for (qsizetype slash = p.indexOf('/', 1); slash > 0; slash = p.indexOf('/', slash + 1))
        ::mkdir(p.left(slash).constData(), 0777);
    ::mkdir(p.constData(), 0777);
    return folderExistsAt(p);
}

GoneCheck::~GoneCheck()
{
    if (m_fd >= 0)
        close(m_fd);
}

bool GoneCheck::gone(const QByteArray &systemPath)
{
    const qsizetype slash = systemPath.lastIndexOf('/');
    const QByteArray name = slash >= 0 ? systemPath.mid(slash + 1) : QByteArray();
    if (slash < 0 || name.isEmpty() || name == "." || name == "..")
        return itemGone(systemPath);
    const QByteArray folder = systemPath.left(slash + 1);
    if (m_fd < 0 || folder != m_folder) {
        if (m_fd >= 0)
            close(m_fd);
        m_folder = folder;
        // Opened only to name it: no read permission is needed, as for a status call.
        m_fd = open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        m_folderError = m_fd < 0 ? errno : 0;
    }
    if (m_fd < 0)
        return m_folderError == ENOENT || m_folderError == ENOTDIR;
    struct stat st;
    if (systemCalls().fstatat(m_fd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        return false;
    return errno == ENOENT || errno == ENOTDIR;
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
    return openAt(encoded(folder));
}

bool FolderReader::openAt(const QByteArray &systemFolder)
{
    m_kindsOnly = false;
    return read(systemFolder, false, nullptr, Order::FileSystem);
}

bool FolderReader::openKindsOnly(const QString &folder)
{
    m_kindsOnly = true;
    return read(encoded(folder), false, nullptr, Order::FileSystem);
}

bool FolderReader::openWithInfo(const QString &folder, const std::function<bool()> &keepGoing, Order order)
{
    m_kindsOnly = false;
    return read(encoded(folder), true, keepGoing, order);
}

bool FolderReader::stat(Item &item)
{
    struct stat st;
    if (systemCalls().fstatat(m_fd, item.raw.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        fillInfo(st, item.info);
        item.state = Item::Read;
        return true;
    }
    // An entry removed since the folder was listed is simply gone; any other failure means
    // this entry could not be read, and the folder may hold more than the reader gives.
    if (errno != ENOENT)
        m_incomplete = true;
    item.state = Item::Gone;
    return false;
}

bool FolderReader::read(const QByteArray &folder, bool withInfo, const std::function<bool()> &keepGoing,
                        Order order)
{
    if (m_fd >= 0)
        close(m_fd);
    m_items.clear();
    m_order.clear();
    m_pos = 0;
    m_incomplete = false;
    m_fd = folder.isEmpty() ? -1 : ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0)
        return false;
    bool stopped = false;
    const int dupFd = dup(m_fd);
    DIR *dir = dupFd >= 0 ? fdopendir(dupFd) : nullptr;
    if (!dir) {
        if (dupFd >= 0)
            close(dupFd);
        close(m_fd);
        m_fd = -1;
        return false;
    }
    for (;;) {
        errno = 0;
        struct dirent *e = readdir(dir);
        if (!e) {
            // The end of the listing, or an error that cut it short.
            if (errno != 0)
                m_incomplete = true;
            break;
        }
        const char *n = e->d_name;
        if (n[0] == '.' && (n[1] == 0 || (n[1] == '.' && n[2] == 0)))
            continue;
        Item item;
        item.raw = QByteArray(n);
        item.kind = e->d_type == DT_UNKNOWN ? 0 : e->d_type;
        item.info.name = decodeSystemName(item.raw);
        m_items.push_back(std::move(item));
        // A large folder's listing alone takes a while: the caller's keepGoing runs in it too.
        if (withInfo && keepGoing && (m_items.size() & 255) == 0 && !keepGoing()) {
            stopped = true;
            break;
        }
    }
    closedir(dir);

    // Reading every entry's information in the order the folder stores them is the
    // fastest order for the disk; the caller may stop the reading after any entry.
    if (withInfo) {
        for (Item &item : m_items) {
            if (stopped) {
                item.state = Item::Gone;
                continue;
            }
            stat(item);
            if (keepGoing && !keepGoing())
                stopped = true;
        }
    }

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
        if (item.state == Item::Unread)
            stat(item);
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
