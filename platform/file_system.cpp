// Folder listing and path tests over the POSIX calls.
#include "file_system.h"

#include "name_keys.h"
#include "open_folder.h"
#include "status_batch.h"
#include "system_calls.h"
#include "system_text.h"

#include <QDir>
#include <QVarLengthArray>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

QByteArray systemPath(const QString &path)
{
    // exact is cleared when a character stands for no bytes. Either that or an embedded NUL gives
    // an empty array, which every caller here treats as failure.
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
    // An empty array means the path cannot be named to the system, so it counts as not existing.
    const QByteArray bytes = encoded(withoutTrailingSlash(path));
    return !bytes.isEmpty() && entryInfoAt(bytes, info);
}

bool entryInfoAt(const QByteArray &systemPath, EntryInfo &info)
{
    QByteArray p = systemPath;
    // Every trailing "/" is stripped except the root's own. With one left, lstat would follow a
    // final link to a folder instead of describing the link itself.
    while (p.size() > 1 && p.endsWith('/'))
        p.chop(1);
    struct stat st;
    if (p.isEmpty() || p.contains('\0') || lstat(p.constData(), &st) != 0)
        return false;
    // The name is the part after the last "/". For "/" itself that part is empty, so the root is
    // never hidden.
    info.name = decodeSystemName(ExtractFileName(p));
    info.take(st, info.name.startsWith(u'.'));
    return true;
}

bool entryInfoIn(const OpenFolder &folder, QStringView name, EntryInfo &info)
{
    struct stat st;
    if (!folder.statOf(name, st))
        return false;
    info.name = name.toString();
    info.take(st, name.startsWith(u'.'));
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
    // Only ENOENT and ENOTDIR prove absence. EACCES, EIO and every other error leave the item
    // possibly present.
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
    // stat follows links, so a link to a folder counts here. fileExistsAt uses lstat, so there a
    // link to anything counts as a file.
    return !systemPath.isEmpty() && stat(systemPath.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool fileExistsAt(const QByteArray &systemPath)
{
    // A path ending in "/" names a folder or nothing, so it is never a file.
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
    // A dangling link passes through fileExists, which does not follow it.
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
    // access checks write and search permission with the real ids. The folder test after it
    // rejects a writable file of that name.
    return !path.isEmpty() && access(encoded(path).constData(), W_OK | X_OK) == 0 && folderExists(path);
}

namespace {

// The group is the user's own: the user's primary group, named as the user, with no members
// listed besides.
bool privateGroup(gid_t gid)
{
    // A group other than the effective one is never private, whatever its name.
    if (gid != ::getegid())
        return false;
    const struct passwd *user = ::getpwuid(::geteuid());
    const QByteArray userName = user ? QByteArray(user->pw_name) : QByteArray();
    const struct group *group = ::getgrgid(gid);
    // gr_mem lists supplementary members, and any member at all makes the group shared. So does a
    // missing user entry for the effective uid.
    return group && !userName.isEmpty() && userName == group->gr_name &&
           (!group->gr_mem || !group->gr_mem[0]);
}

} // namespace

bool folderClosedToOthers(const QString &path)
{
    struct stat st;
    const QByteArray p = encoded(path);
    if (p.isEmpty() || ::stat(p.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    // The owner must be the effective user or root, since any other owner could change the mode at
    // will.
    if (st.st_uid != ::geteuid() && st.st_uid != 0)
        return false;
    // For example, mode 0775 passes only with a private group, and 0757 never passes.
    return (st.st_mode & S_IWOTH) == 0 && ((st.st_mode & S_IWGRP) == 0 || privateGroup(st.st_gid));
}

bool makePrivateFolder(const QString &path)
{
    const QByteArray p = encoded(path);
    if (p.isEmpty())
        return false;
    ::mkdir(p.constData(), 0700);
    // The mkdir result is not checked, so an existing folder is accepted and the checks below
    // decide.
    struct stat st;
    // lstat keeps a link of that name from being taken as the folder. Only this user's own folder
    // is narrowed, by clearing group and other write bits while keeping set-id and sticky bits:
    // mode 0777 becomes 0755.
    if (::lstat(p.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
        (st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        ::chmod(p.constData(), st.st_mode & 07755);
    // The answer comes from the full check, so a folder this run could not close still gives
    // false.
    return folderClosedToOthers(path);
}

QString workingFolder()
{
    // getcwd with a null buffer and size 0 allocates a buffer as large as needed, which is
    // released with free.
    char *folder = ::getcwd(nullptr, 0);
    if (!folder)
        return QString();
    const QString text = decodeSystemName(QByteArray(folder));
    ::free(folder);
    return text;
}

QString absolutePath(const QString &path)
{
    // cleanPath removes "." and ".." as text, so "a/link/.." gives "a" wherever the link points.
    // An unknown working folder yields the path taken from "/".
    return QDir::cleanPath(path.startsWith(u'/') ? path : workingFolder() + u'/' + path);
}

QString resolvedPath(const QString &path)
{
    const QByteArray p = encoded(path);
    // realpath with a null buffer allocates its result. It fails when any part of the path does
    // not exist.
    char *resolved = p.isEmpty() ? nullptr : ::realpath(p.constData(), nullptr);
    if (!resolved)
        return QString();
    const QString text = decodeSystemName(QByteArray(resolved));
    ::free(resolved);
    return text;
}

GoneCheck::~GoneCheck()
{
    if (m_fd >= 0)
        close(m_fd);
}

bool GoneCheck::gone(const QByteArray &systemPath)
{
    // A path with no folder part, a trailing "/", or a name of "." or ".." is checked on its own
    // with itemGone rather than through the kept handle.
    const QByteArray folder = ExtractFilePath(systemPath);
    const QByteArray name = ExtractFileName(systemPath);
    if (folder.isEmpty() || name.isEmpty() || name == "." || name == "..")
        return itemGone(systemPath);
    // The handle is kept while consecutive paths share a folder. For example, "/a/x", "/a/y",
    // "/b/z" open "/a/" once and "/b/" once, so callers gain most by grouping paths by folder.
    if (m_fd < 0 || folder != m_folder) {
        if (m_fd >= 0)
            close(m_fd);
        m_folder = folder;
        // Opened only to name it: no read permission is needed, as for a status call.
        m_fd = open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        // The open's errno is kept, so later paths in the same unopenable folder get the same
        // answer without another try.
        m_folderError = m_fd < 0 ? errno : 0;
    }
    // A folder that does not exist means every item in it is gone. A folder that merely cannot be
    // opened says nothing.
    if (m_fd < 0)
        return m_folderError == ENOENT || m_folderError == ENOTDIR;
    struct stat st;
    // AT_SYMLINK_NOFOLLOW keeps a dangling link counted as present, as lstat does in itemGone.
    if (systemCalls().fstatat(m_fd, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        return false;
    return errno == ENOENT || errno == ENOTDIR;
}

bool fileSystemNameLess(const QString &a, const QString &b)
{
    // Each UTF-16 unit is upper-cased alone, and a shorter prefix sorts first. For example, "ab"
    // comes before "AC", and "a" before "ab".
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

bool isAscii(QByteArrayView name)
{
    return std::all_of(name.begin(), name.end(), [](char c) { return uchar(c) < 0x80; });
}

uchar upperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? uchar(c - 32) : uchar(c);
}

} // namespace

int compareFolderOrder(QByteArrayView a, QByteArrayView b)
{
    if (isAscii(a) && isAscii(b)) {
        // ASCII names: their bytes upper-cased, then as they are.
        const qsizetype n = std::min(a.size(), b.size());
        for (qsizetype i = 0; i < n; ++i) {
            if (upperAscii(a[i]) != upperAscii(b[i]))
                return upperAscii(a[i]) < upperAscii(b[i]) ? -1 : 1;
        }
        if (a.size() != b.size())
            return a.size() < b.size() ? -1 : 1;
        // The final byte comparison puts "A" before "a" (0x41 < 0x61), matching the exact-unit
        // tie-break of the text branch.
        return a.compare(b);
    }
    // A name that is not ASCII goes through text: upper-cased unit order first, then exact units,
    // then bytes for names that decode alike.
    const QString x = decodeSystemText(a), y = decodeSystemText(b);
    if (fileSystemNameLess(x, y))
        return -1;
    if (fileSystemNameLess(y, x))
        return 1;
    const int units = QStringView(x).compare(QStringView(y), Qt::CaseSensitive);
    return units != 0 ? units : a.compare(b);
}

namespace {

// Appends the key of a name that is not ASCII: its UTF-16 units, each upper-cased by itself
// (the simple mapping), in the code that keeps their order.
void appendUpperKey(std::string &key, QByteArrayView name)
{
    // The buffer gives room for one unit per byte of the name, and count is how many units the
    // decoding wrote.
    QVarLengthArray<char16_t, 256> units(name.size());
    const qsizetype count = decodeSystemText(name, units.data());
    for (qsizetype i = 0; i < count; ++i) {
        const char16_t c = units[i];
        // ASCII letters are upper-cased directly. Other units go through QChar::toUpper one unit
        // at a time, which leaves each surrogate half unchanged.
        appendOrderedUnit(key, c < 0x80 ? ((c >= u'a' && c <= u'z') ? char16_t(c - 32) : c)
                                        : char16_t(QChar::toUpper(char32_t(c))));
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
    // Every open sets this flag again, so next() never keeps the mode of a previous folder.
    m_kindsOnly = false;
    return read(openFolder(systemFolder), false, nullptr);
}

bool FolderReader::openKindsOnly(const QString &folder)
{
    m_kindsOnly = true;
    return read(openFolder(encoded(folder)), false, nullptr);
}

bool FolderReader::openWithInfo(const QString &folder, const std::function<bool()> &keepGoing)
{
    m_kindsOnly = false;
    return read(openFolder(encoded(folder)), true, keepGoing);
}

bool FolderReader::openKindsOnly(const OpenFolder &folder)
{
    m_kindsOnly = true;
    return read(openFolder(folder), false, nullptr);
}

bool FolderReader::openWithInfo(const OpenFolder &folder, const std::function<bool()> &keepGoing)
{
    m_kindsOnly = false;
    return read(openFolder(folder), true, keepGoing);
}

bool FolderReader::stat(const char *name, Item &item, Info &info)
{
    const StatusBatch::Result r = StatusBatch::statusOf(m_fd, name);
    // Only a Read result fills the item. Both other states mark it Gone, so next() skips it and
    // never retries it.
    if (r.state == StatusBatch::Result::Read) {
        item.isFolder = r.isFolder;
        item.isSystem = r.isSystem;
        info.size = r.size;
        info.modifiedSecs = r.modifiedSecs;
        info.modifiedNsecs = r.modifiedNsecs;
        item.state = Item::Read;
        return true;
    }
    // An entry removed since the folder was listed is simply gone; any other failure means
    // this entry could not be read, and the folder may hold more than the reader gives.
    if (r.state == StatusBatch::Result::Failed)
        m_incomplete = true;
    item.state = Item::Gone;
    return false;
}

bool FolderReader::openFolder(const QByteArray &folder)
{
    // A path that cannot be named reaches start as -1, so the previous listing is still cleared.
    return start(folder.isEmpty() ? -1 : ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

bool FolderReader::openFolder(const OpenFolder &folder)
{
    // A handle of its own: a duplicate would share the folder's reading position, and the
    // folder could be listed only once.
    return start(folder.listable() ? ::openat(folder.fd(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1);
}

bool FolderReader::start(int fd)
{
    if (m_fd >= 0)
        close(m_fd);
    // Every open clears the previous listing first, even when the new folder fails to open, so
    // next() then gives nothing.
    m_items.clear();
    m_info.clear();
    m_names.clear();
    m_pos = 0;
    m_sizeHint = 0;
    m_incomplete = false;
    m_fd = fd;
    if (m_fd < 0)
        return false;
    // A folder's size grows with its entries on most file systems (some report none); an
    // entry takes at least about 16 bytes of it. Room reserved but not used costs no memory.
    struct stat st;
    if (::fstat(m_fd, &st) == 0 && st.st_size > 0)
        m_sizeHint = qsizetype(std::min<qint64>(st.st_size, qint64(1) << 26) / 16);
    return true;
}

bool FolderReader::eachName(const std::function<bool(const char *, size_t, unsigned char)> &take)
{
    // readdir works on a duplicate because closedir closes the descriptor it was given. m_fd stays
    // open for the status calls made after the listing.
    const int dupFd = dup(m_fd);
    DIR *dir = dupFd >= 0 ? fdopendir(dupFd) : nullptr;
    if (!dir) {
        if (dupFd >= 0)
            close(dupFd);
        // When the listing cannot start, m_fd is closed too, so next() returns false at once.
        close(m_fd);
        m_fd = -1;
        return false;
    }
    for (;;) {
        // readdir returns null both at the end and on an error, and only errno tells the two
        // apart.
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
        // DT_UNKNOWN becomes 0, the value Item::kind uses for an unreported type. strnlen is
        // bounded by the d_name array.
        if (!take(n, strnlen(n, sizeof e->d_name), e->d_type == DT_UNKNOWN ? 0 : e->d_type))
            break;
    }
    closedir(dir);
    return true;
}

bool FolderReader::read(bool opened, bool withInfo, const std::function<bool()> &keepGoing)
{
    if (!opened)
        return false;
    m_items.reserve(size_t(m_sizeHint));
    m_names.reserve(size_t(m_sizeHint) * 24);
    if (withInfo)
        m_info.reserve(size_t(m_sizeHint));
    const bool listed = eachName([&](const char *name, size_t length, unsigned char kind) {
        // Offsets are 32 bits: a folder whose names take more is read as far as they reach.
        if (m_names.size() + length >= UINT32_MAX) {
            m_incomplete = true;
            return false;
        }
        Item item;
        item.name = quint32(m_names.size());
        // d_name holds at most 256 bytes, so the length fits in 16 bits.
        item.length = quint16(length);
        item.kind = kind;
        // length + 1 copies the terminating NUL too, so m_names.data() + item.name can go straight
        // to a status call.
        m_names.append(name, length + 1);
        // Each entry's information is read as the folder gives the entry, the fastest order
        // for the disk; the caller may stop the reading after any entry.
        if (withInfo) {
            Info info;
            stat(name, item, info);
            m_info.push_back(info);
        }
        m_items.push_back(item);
        // Only openWithInfo's keepGoing can stop the listing early. A stop still counts as listed,
        // so the entries read so far are sorted.
        return !(withInfo && keepGoing && !keepGoing());
    });
    if (listed)
        sortByName();
    return listed;
}

bool FolderReader::readEach(const QString &folder, const std::function<bool(const Entry &)> &take)
{
    m_kindsOnly = false;
    if (!openFolder(encoded(folder)))
        return false;
    // The names come in batches whose status is read at once, then are handed over in the
    // folder's order.
    StatusBatch batch;
    // going carries take's answer out of handOver, so eachName's callback stops the listing as
    // soon as take refuses.
    bool going = true;
    const auto handOver = [&] {
        batch.read(m_fd);
        for (size_t i = 0; going && i < batch.size(); ++i) {
            const StatusBatch::Result &r = batch.result(i);
            // A failure other than the entry having gone leaves the folder's reading incomplete.
            m_incomplete |= r.state == StatusBatch::Result::Failed;
            if (r.state != StatusBatch::Result::Read)
                continue;
            Entry entry;
            // The result's status fields are copied across the common EntryStatus base.
            static_cast<EntryStatus &>(entry) = r;
            entry.name = batch.name(i);
            going = take(entry);
        }
        batch.clear();
    };
    const bool opened = eachName([&](const char *name, size_t length, unsigned char) {
        batch.add(name, length);
        if (batch.full())
            handOver();
        return going;
    });
    // The last, partly filled batch is handed over after the listing. Nothing is handed over once
    // take has stopped.
    if (opened && going)
        handOver();
    return opened;
}

bool FolderReader::scanKinds(const QByteArray &systemFolder,
                             const std::function<bool(QByteArrayView name, bool isFolder)> &take)
{
    if (!openFolder(systemFolder))
        return false;
    return eachName([&](const char *name, size_t length, unsigned char kind) {
        // Only entries without a reported type cost a status call. One that is gone or unreadable
        // is skipped, and the listing goes on.
        if (kind == 0) {
            // No kind in the listing: the entry's own status tells.
            const StatusBatch::Result r = StatusBatch::statusOf(m_fd, name);
            m_incomplete |= r.state == StatusBatch::Result::Failed;
            if (r.state != StatusBatch::Result::Read)
                return true;
            return take(QByteArrayView(name, qsizetype(length)), r.isFolder);
        }
        // A link is not DT_DIR, so a link to a folder counts as no folder here.
        return take(QByteArrayView(name, qsizetype(length)), kind == DT_DIR);
    });
}

void FolderReader::sortByName()
{
    NameKeys keys(NameKeys::Case::Upper, appendUpperKey);
    keys.reserve(m_items.size());
    for (const Item &item : m_items)
        keys.add(nameOf(item));
    // order lists the items by key, and each element's name field is the index of its item in
    // m_items.
    std::vector<NameKeys::Item> order = keys.items();
    // Names equal after upper-casing ("a", "A") keep a fixed order: by their own units, then
    // by their bytes.
    std::sort(order.begin(), order.end(), [&](const NameKeys::Item &a, const NameKeys::Item &b) {
        int c = keys.compare(a, b);
        if (c == 0) {
            const QByteArrayView x = nameOf(m_items[a.name]), y = nameOf(m_items[b.name]);
            c = QStringView(decodeSystemText(x)).compare(QStringView(decodeSystemText(y)), Qt::CaseSensitive);
            if (c == 0)
                c = x.compare(y);
        }
        return c < 0;
    });
    // The items are put in that order in place, cycle by cycle.
    std::vector<bool> placed(m_items.size(), false);
    // order[at].name is the item that belongs at position at. Each cycle shifts items along it and
    // saves the first to fill the last slot: with order 2,0,1, item 2 goes to 0, item 1 to 2, then
    // the saved item 0 to 1.
    for (size_t start = 0; start < m_items.size(); ++start) {
        if (placed[start] || order[start].name == start)
            continue;
        const Item first = m_items[start];
        // m_info is empty unless the folder was read with its information. When it is filled, it
        // moves together with the items.
        const Info firstInfo = m_info.empty() ? Info() : m_info[start];
        size_t at = start;
        while (order[at].name != start) {
            m_items[at] = m_items[order[at].name];
            if (!m_info.empty())
                m_info[at] = m_info[order[at].name];
            placed[at] = true;
            at = order[at].name;
        }
        m_items[at] = first;
        if (!m_info.empty())
            m_info[at] = firstInfo;
        placed[at] = true;
    }
}

bool FolderReader::next(Entry &entry)
{
    while (m_fd >= 0 && m_pos < m_items.size()) {
        const size_t at = m_pos++;
        Item &item = m_items[at];
        Info info = m_info.empty() ? Info() : m_info[at];
        // In kinds-only mode, a type reported by the listing settles the kind without a status
        // call. A link counts as neither folder nor system, as in EntryStatus::take.
        if (item.state == Item::Unread && m_kindsOnly && item.kind != 0) {
            item.isFolder = item.kind == DT_DIR;
            item.isSystem = item.kind != DT_REG && item.kind != DT_DIR && item.kind != DT_LNK;
            item.state = Item::Read;
        }
        // An entry without a reported type, or any entry outside kinds-only mode, has its status
        // read now. A failure makes it Gone, and the loop moves on.
        if (item.state == Item::Unread)
            stat(m_names.data() + item.name, item, info);
        if (item.state != Item::Read)
            continue;
        entry.name = nameOf(item);
        entry.isFolder = item.isFolder;
        entry.isHidden = m_names[item.name] == '.';
        entry.isSystem = item.isSystem;
        entry.size = info.size;
        entry.modifiedSecs = info.modifiedSecs;
        entry.modifiedNsecs = info.modifiedNsecs;
        return true;
    }
    return false;
}

bool FolderReader::next(EntryInfo &entry)
{
    Entry e;
    if (!next(e))
        return false;
    static_cast<EntryStatus &>(entry) = e;
    // Only the name needs decoding; the status part is copied across the common base.
    entry.name = decodeSystemName(e.name);
    return true;
}

QString withTrailingSlash(const QString &folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

QString withoutTrailingSlash(const QString &path)
{
    QString p = path;
    // The loop stops at one character, so "/" and "///" both give "/".
    while (p.size() > 1 && p.endsWith(u'/'))
        p.chop(1);
    return p;
}
