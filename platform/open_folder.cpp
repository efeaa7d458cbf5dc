// Folders held open by a handle, entered level by level without following links.
#include "open_folder.h"

#include "file_system.h"
#include "system_text.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

NameBytes::NameBytes(QStringView name)
{
    m_bytes.resize(maxSystemTextSize(name.size()) + 1);
    bool exact = true;
    char *end = appendSystemText(m_bytes.data(), name, &exact);
    *end = 0;
    m_size = exact && !name.contains(QChar(0)) ? end - m_bytes.data() : 0;
}

namespace {

// Opens a folder relative to dir: for listing where it may be read, else only to work in it
// (a folder that grants passage but no reading). flags adds O_NOFOLLOW where a link must not
// be followed. The handle always names a folder.
int openFolderAt(int dir, const char *name, int flags, bool &listable)
{
    int fd = ::openat(dir, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC | flags);
    listable = fd >= 0;
    if (fd < 0 && errno == EACCES) {
        fd = ::openat(dir, name, O_PATH | O_DIRECTORY | O_CLOEXEC | flags);
        struct stat st;
        if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode))) {
            ::close(fd);
            fd = -1;
            errno = ENOTDIR;
        }
    }
    return fd;
}

// A name that names the folder itself or its parent, or holds a "/": never one level below.
bool oneLevelName(QByteArrayView name)
{
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/');
}

// Opens a path too long for one call a level at a time, each level as the path names it.
int openLongPath(const QByteArray &path, bool &listable)
{
    int fd = ::open(path.startsWith('/') ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    listable = false;
    qsizetype from = 0;
    while (fd >= 0) {
        while (from < path.size() && path.at(from) == '/')
            ++from;
        if (from >= path.size())
            break;
        qsizetype end = path.indexOf('/', from);
        if (end < 0)
            end = path.size();
        const QByteArray level = path.mid(from, end - from);
        const int next = openFolderAt(fd, level.constData(), 0, listable);
        const int error = errno;
        ::close(fd);
        errno = error;
        fd = next;
        from = end;
    }
    return fd;
}

} // namespace

bool statEntry(const QByteArray &path, struct stat &info)
{
    if (path.isEmpty() || path.contains('\0')) {
        errno = ENOENT;
        return false;
    }
    // Without its trailing "/", which would have a final link followed.
    QByteArray p = path;
    while (p.size() > 1 && p.endsWith('/'))
        p.chop(1);
    if (p.size() < PATH_MAX)
        return ::lstat(p.constData(), &info) == 0;
    const qsizetype cut = p.lastIndexOf('/');
    bool listable = false;
    const int fd = openLongPath(p.left(cut + 1), listable);
    if (fd < 0)
        return false;
    const int done = ::fstatat(fd, p.mid(cut + 1).constData(), &info, AT_SYMLINK_NOFOLLOW);
    const int error = errno;
    ::close(fd);
    errno = error;
    return done == 0;
}

OpenFolder::OpenFolder(int fd, QString path, QByteArray bytes, bool listable)
    : m_fd(fd), m_path(std::move(path)), m_bytes(std::move(bytes)), m_listable(listable)
{
}

OpenFolder::~OpenFolder()
{
    const int error = errno;
    ::close(m_fd);
    errno = error;
}

FolderHandle OpenFolder::open(const QString &pathIn)
{
    // An empty path is the working folder, whose items are named by their names alone.
    const bool working = pathIn.isEmpty();
    const QString path = working ? QString() : withTrailingSlash(pathIn);
    const QByteArray bytes = working ? QByteArray() : systemPath(path);
    if (!working && bytes.isEmpty()) {
        errno = ENOENT;
        return {};
    }
    bool listable = false;
    const int fd = working                   ? openFolderAt(AT_FDCWD, ".", 0, listable)
                   : bytes.size() < PATH_MAX ? openFolderAt(AT_FDCWD, bytes.constData(), 0, listable)
                                             : openLongPath(bytes, listable);
    if (fd < 0)
        return {};
    return FolderHandle(new OpenFolder(fd, path, bytes, listable));
}

FolderHandle OpenFolder::child(QStringView name) const
{
    const NameBytes bytes(name);
    if (!oneLevelName(bytes.view())) {
        errno = ENOENT;
        return {};
    }
    bool listable = false;
    const int fd = openFolderAt(m_fd, bytes.data(), O_NOFOLLOW, listable);
    if (fd < 0) {
        // A link met where a folder was expected is no folder here.
        if (errno == ELOOP)
            errno = ENOTDIR;
        return {};
    }
    QString path = m_path;
    path.append(name).append(u'/');
    QByteArray pathBytes = m_bytes;
    pathBytes.append(bytes.view()).append('/');
    return FolderHandle(new OpenFolder(fd, std::move(path), std::move(pathBytes), listable));
}

FolderHandle OpenFolder::below(QStringView relative) const
{
    FolderHandle at;
    for (const QStringView level : relative.tokenize(u'/', Qt::SkipEmptyParts)) {
        at = at ? at->child(level) : child(level);
        if (!at)
            return {};
    }
    if (at)
        return at;
    // Nothing below: this folder itself, held anew.
    const int fd = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
    return fd < 0 ? FolderHandle() : FolderHandle(new OpenFolder(fd, m_path, m_bytes, m_listable));
}

bool OpenFolder::statOf(QStringView name, struct stat &info) const
{
    const NameBytes bytes(name);
    if (bytes.view().isEmpty()) {
        errno = ENOENT;
        return false;
    }
    return ::fstatat(m_fd, bytes.data(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

bool OpenFolder::makeChild(QStringView name) const
{
    const NameBytes bytes(name);
    if (!oneLevelName(bytes.view())) {
        errno = ENOENT;
        return false;
    }
    return ::mkdirat(m_fd, bytes.data(), 0777) == 0;
}

void FolderPaths::setBases(const QStringList &bases)
{
    m_bases.clear();
    for (const QString &base : bases)
        m_bases.append(withTrailingSlash(base));
    forgetBelow(QStringView(), QStringView());
}

FolderHandle FolderPaths::open(const QString &folder)
{
    for (const Slot &slot : m_slots) {
        if (slot.handle && (slot.path.constData() == folder.constData() || slot.path == folder))
            return slot.handle;
    }
    FolderHandle handle = opened(folder);
    if (handle)
        keep(folder, handle);
    return handle;
}

FolderHandle FolderPaths::opened(const QString &folder)
{
    const QString *base = nullptr;
    for (const QString &b : m_bases) {
        if (folder.startsWith(b) && (!base || b.size() > base->size()))
            base = &b;
    }
    if (!base || base->size() == folder.size())
        return OpenFolder::open(folder);
    // From the deepest folder held open on the way down from the base.
    FolderHandle start;
    qsizetype from = 0;
    for (const Slot &slot : m_slots) {
        if (slot.handle && slot.path.size() >= base->size() && slot.path.size() > from &&
            folder.startsWith(slot.path)) {
            start = slot.handle;
            from = slot.path.size();
        }
    }
    if (!start) {
        start = OpenFolder::open(*base);
        if (!start)
            return {};
        keep(*base, start);
        from = base->size();
    }
    return start->below(QStringView(folder).mid(from));
}

void FolderPaths::keep(const QString &folder, const FolderHandle &handle)
{
    Slot &slot = m_slots[m_next];
    m_next = (m_next + 1) % int(std::size(m_slots));
    slot = {folder, handle};
}

void FolderPaths::forgetBelow(QStringView folder, QStringView name)
{
    const qsizetype end = folder.size() + name.size();
    for (Slot &slot : m_slots) {
        // A kept path ends in "/": the item's path, then "/", starts it.
        if (slot.handle && slot.path.startsWith(folder) &&
            QStringView(slot.path).mid(folder.size()).startsWith(name) &&
            (end == 0 || (slot.path.size() > end && slot.path.at(end) == u'/')))
            slot = Slot();
    }
}

void FolderPaths::forgetBelow(QStringView folder, QByteArrayView name)
{
    for (const Slot &slot : m_slots) {
        if (slot.handle && slot.path.size() > folder.size() && slot.path.startsWith(folder)) {
            forgetBelow(folder, QStringView(decodeSystemText(name)));
            return;
        }
    }
}
