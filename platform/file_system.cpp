// Folder listing and path tests over the POSIX calls.
#include "file_system.h"

#include "system_calls.h"
#include "system_text.h"
#include "unit_order_code.h"

#include <QDir>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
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

QString decodeSystemName(QByteArrayView bytes)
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

namespace {

// Sort keys of names, one after another in one buffer: each name's UTF-16 units, each
// upper-cased by itself (the simple mapping), written in a code whose bytes compare as the
// units do (see appendOrderedUnit). head
// holds the 8 bytes after the prefix every key shares, most significant first, so most
// comparisons end at one number.
struct NameKey
{
    quint64 head = 0;
    qsizetype start = 0;
    quint32 length = 0;
    quint32 item = 0;
};

// Appends the key of one name given as the system's bytes; units is room for its units.
void appendNameKey(std::string &keys, QByteArrayView name, std::vector<char16_t> &units)
{
    const auto *p = reinterpret_cast<const unsigned char *>(name.data());
    const qsizetype n = name.size();
    qsizetype ascii = 0;
    while (ascii < n && p[ascii] < 0x80)
        ++ascii;
    if (ascii == n) {
        for (qsizetype i = 0; i < n; ++i)
            keys.push_back(char(p[i] >= 'a' && p[i] <= 'z' ? p[i] - 32 : p[i]));
        return;
    }
    units.resize(size_t(n));
    const qsizetype count = decodeSystemText(name, units.data());
    for (qsizetype i = 0; i < count; ++i) {
        const char16_t c = units[size_t(i)];
        if (c < 0x80)
            appendOrderedUnit(keys, (c >= u'a' && c <= u'z') ? char16_t(c - 32) : c);
        else
            appendOrderedUnit(keys, char16_t(QChar::toUpper(char32_t(c))));
    }
}

} // namespace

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
    return read(systemFolder, false, nullptr);
}

bool FolderReader::openKindsOnly(const QString &folder)
{
    m_kindsOnly = true;
    return read(encoded(folder), false, nullptr);
}

bool FolderReader::openWithInfo(const QString &folder, const std::function<bool()> &keepGoing)
{
    m_kindsOnly = false;
    return read(encoded(folder), true, keepGoing);
}

bool FolderReader::stat(const char *name, Item &item)
{
    struct stat st;
    if (systemCalls().fstatat(m_fd, name, &st, AT_SYMLINK_NOFOLLOW) == 0) {
        item.isFolder = S_ISDIR(st.st_mode);
        item.isSystem = !(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode) || S_ISLNK(st.st_mode));
        item.size = item.isFolder ? 0 : qint64(st.st_size);
        item.modifiedSecs = qint64(st.st_mtim.tv_sec);
        item.modifiedNsecs = qint32(st.st_mtim.tv_nsec);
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

bool FolderReader::openFolder(const QByteArray &folder)
{
    if (m_fd >= 0)
        close(m_fd);
    m_items.clear();
    m_names.clear();
    m_order.clear();
    m_pos = 0;
    m_sizeHint = 0;
    m_incomplete = false;
    m_fd = folder.isEmpty() ? -1 : ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0)
        return false;
    // A folder's size grows with its entries on most file systems (some report none); an
    // entry takes at least about 24 bytes of it.
    struct stat st;
    if (::fstat(m_fd, &st) == 0 && st.st_size > 0)
        m_sizeHint = qsizetype(std::min<qint64>(st.st_size, qint64(1) << 26) / 24);
    return true;
}

bool FolderReader::eachName(const std::function<bool(const char *, size_t, unsigned char)> &take)
{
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
        if (!take(n, strnlen(n, sizeof e->d_name), e->d_type == DT_UNKNOWN ? 0 : e->d_type))
            break;
    }
    closedir(dir);
    return true;
}

bool FolderReader::read(const QByteArray &folder, bool withInfo, const std::function<bool()> &keepGoing)
{
    if (!openFolder(folder))
        return false;
    m_items.reserve(size_t(m_sizeHint));
    m_names.reserve(size_t(m_sizeHint) * 24);
    const bool opened = eachName([&](const char *name, size_t length, unsigned char kind) {
        Item item;
        item.name = qsizetype(m_names.size());
        item.length = quint16(length);
        item.kind = kind;
        m_names.append(name, length + 1);
        // Each entry's information is read as the folder gives the entry, the fastest order
        // for the disk; the caller may stop the reading after any entry.
        if (withInfo)
            stat(name, item);
        m_items.push_back(item);
        return !(withInfo && keepGoing && !keepGoing());
    });
    if (opened)
        sortByName();
    return opened;
}

bool FolderReader::readEach(const QString &folder, const std::function<bool(const Entry &)> &take)
{
    m_kindsOnly = false;
    if (!openFolder(encoded(folder)))
        return false;
    return eachName([&](const char *name, size_t length, unsigned char) {
        Item item;
        if (!stat(name, item))
            return true;
        Entry entry;
        entry.name = QByteArrayView(name, qsizetype(length));
        entry.isFolder = item.isFolder;
        entry.isHidden = name[0] == '.';
        entry.isSystem = item.isSystem;
        entry.size = item.size;
        entry.modifiedSecs = item.modifiedSecs;
        entry.modifiedNsecs = item.modifiedNsecs;
        return take(entry);
    });
}

void FolderReader::sortByName()
{
    std::string bytes;
    bytes.reserve(m_names.size());
    std::vector<NameKey> keys(m_items.size());
    std::vector<char16_t> units;
    for (size_t i = 0; i < m_items.size(); ++i) {
        keys[i].start = qsizetype(bytes.size());
        keys[i].item = quint32(i);
        appendNameKey(bytes, nameOf(m_items[i]), units);
        keys[i].length = quint32(qsizetype(bytes.size()) - keys[i].start);
    }
    // The prefix shared by every key, then each key's head.
    size_t common = keys.empty() ? 0 : keys[0].length;
    for (size_t i = 1; i < keys.size() && common > 0; ++i) {
        const size_t limit = std::min<size_t>(common, keys[i].length);
        size_t same = 0;
        while (same < limit && bytes[size_t(keys[0].start) + same] == bytes[size_t(keys[i].start) + same])
            ++same;
        common = same;
    }
    for (NameKey &key : keys) {
        const auto *p = reinterpret_cast<const unsigned char *>(bytes.data() + key.start);
        for (size_t b = common; b < common + 8; ++b)
            key.head = (key.head << 8) | (b < key.length ? p[b] : 0);
    }
    // Names equal after upper-casing ("a", "A") keep a fixed order: by their own units, then
    // by their bytes.
    const char *data = bytes.data();
    std::sort(keys.begin(), keys.end(), [&](const NameKey &a, const NameKey &b) {
        if (a.head != b.head)
            return a.head < b.head;
        const size_t n = std::min(a.length, b.length);
        int c = n > common ? std::memcmp(data + a.start + common, data + b.start + common, n - common) : 0;
        if (c == 0 && a.length != b.length)
            return a.length < b.length;
        if (c == 0) {
            const QByteArrayView x = nameOf(m_items[a.item]), y = nameOf(m_items[b.item]);
            c = QStringView(decodeSystemText(x)).compare(QStringView(decodeSystemText(y)), Qt::CaseSensitive);
            if (c == 0)
                c = x.compare(y);
        }
        return c < 0;
    });
    m_order.resize(keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
        m_order[i] = keys[i].item;
}

bool FolderReader::next(Entry &entry)
{
    while (m_fd >= 0 && m_pos < m_items.size()) {
        Item &item = m_items[m_order.empty() ? m_pos : m_order[m_pos]];
        ++m_pos;
        if (item.state == Item::Unread && m_kindsOnly && item.kind != 0) {
            item.isFolder = item.kind == DT_DIR;
            item.isSystem = item.kind != DT_REG && item.kind != DT_DIR && item.kind != DT_LNK;
            item.state = Item::Read;
        }
        if (item.state == Item::Unread)
            stat(m_names.data() + item.name, item);
        if (item.state != Item::Read)
            continue;
        entry.name = nameOf(item);
        entry.isFolder = item.isFolder;
        entry.isHidden = m_names[size_t(item.name)] == '.';
        entry.isSystem = item.isSystem;
        entry.size = item.size;
        entry.modifiedSecs = item.modifiedSecs;
        entry.modifiedNsecs = item.modifiedNsecs;
        return true;
    }
    return false;
}

bool FolderReader::next(EntryInfo &entry)
{
    Entry e;
    if (!next(e))
        return false;
    entry.name = decodeSystemName(e.name);
    entry.isFolder = e.isFolder;
    entry.isHidden = e.isHidden;
    entry.isSystem = e.isSystem;
    entry.size = e.size;
    entry.modifiedSecs = e.modifiedSecs;
    entry.modifiedNsecs = e.modifiedNsecs;
    return true;
}

QString withTrailingSlash(const QString &folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}
