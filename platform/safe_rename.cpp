// The no-replace rename over renameat2 relative to open folders, with fallbacks.
#include "safe_rename.h"

#include "file_system.h"
#include "system_calls.h"
#include "system_text.h"

#include <QRandomGenerator>
#include <QVarLengthArray>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An entry named relative to an open folder: its name's bytes, ending in NUL.
struct Entry
{
    int dir;
    QByteArrayView name;
    QByteArrayView folder; // the folder's path, ending in "/" ("" for the working folder)

    SystemPathParts parts() const { return {folder, name}; }
};

bool sameItem(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool statAt(const Entry &e, struct stat &st)
{
    return systemCalls().fstatat(e.dir, e.name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

bool unsupported(int error)
{
    return error == EINVAL || error == ENOSYS || error == ENOTSUP || error == EOPNOTSUPP;
}

// Writes all of the buffer; false on a write error.
bool writeAll(int fd, const char *data, ssize_t size)
{
    for (ssize_t done = 0; done < size;) {
        const ssize_t w = systemCalls().write(fd, data + done, size_t(size - done));
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return false;
        done += w;
    }
    return true;
}

// Copies a regular file to a new file that must not exist, keeps its mode and times.
bool copyToNewFile(const Entry &from, const Entry &to, const struct stat &st)
{
    const int in = openat(from.dir, from.name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (in < 0)
        return false;
    const int out =
        openat(to.dir, to.name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 07777);
    if (out < 0) {
        close(in);
        return false;
    }
    char buffer[1 << 16];
    bool ok = true;
    for (;;) {
        const ssize_t n = read(in, buffer, sizeof buffer);
        if (n == 0)
            break;
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 || !writeAll(out, buffer, n)) {
            ok = false;
            break;
        }
    }
    if (ok && systemCalls().fsync(out) != 0)
        ok = false;
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    if (ok)
        futimens(out, times);
    close(in);
    if (close(out) != 0)
        ok = false;
    if (!ok)
        unlinkat(to.dir, to.name.constData(), 0);
    return ok;
}

bool moveAcrossFileSystems(const Entry &from, const Entry &to)
{
    struct stat st;
    if (!statAt(from, st) || !S_ISREG(st.st_mode))
        return false; // folders, links and special files stay where they are
    if (!copyToNewFile(from, to, st))
        return false;
    if (systemCalls().unlinkAt(from.dir, from.name.constData(), 0) != 0) {
        unlinkat(to.dir, to.name.constData(), 0); // the source stays: undo the copy
        return false;
    }
    return true;
}

// For file systems without the no-replace rename: rename once the target is seen free.
bool renameAfterCheck(const Entry &from, const Entry &to)
{
    struct stat st;
    if (statAt(to, st)) {
        errno = EEXIST;
        return false;
    }
    return systemCalls().renameAt(from.dir, from.name.constData(), to.dir, to.name.constData(), 0) == 0;
}

// The file system has no no-replace rename: files are linked and unlinked, what cannot be
// linked is renamed after a check.
bool moveWithoutNoReplace(const Entry &from, const Entry &to)
{
    const SystemCalls &sys = systemCalls();
    struct stat src;
    if (!statAt(from, src))
        return false;
    if (S_ISDIR(src.st_mode))
        return renameAfterCheck(from, to);
    if (sys.linkAt(from.dir, from.name.constData(), to.dir, to.name.constData()) == 0) {
        if (sys.unlinkAt(from.dir, from.name.constData(), 0) == 0)
            return true;
        const int unlinkError = errno;
        sys.unlinkAt(to.dir, to.name.constData(), 0);
        errno = unlinkError;
        return false;
    }
    if (errno == EXDEV)
        return moveAcrossFileSystems(from, to);
    if (errno == EPERM || errno == ENOTSUP || errno == EOPNOTSUPP || errno == EMLINK)
        return renameAfterCheck(from, to); // no hard links either
    return false;
}

// Moves an item to a name that is free, by the best means the file system offers.
bool moveToFreeName(const Entry &from, const Entry &to)
{
    if (systemCalls().renameAt(from.dir, from.name.constData(), to.dir, to.name.constData(),
                               kRenameNoReplace) == 0)
        return true;
    const int error = errno;
    if (error == EXDEV)
        return moveAcrossFileSystems(from, to);
    if (unsupported(error))
        return moveWithoutNoReplace(from, to);
    return false;
}

// moveToFreeName with the move told to steps before and after it. A move whose record cannot
// be kept is not made, unless it takes an item back to where it was.
bool observedMove(const Entry &from, const Entry &to, RenameSteps *steps, bool goingBack = false)
{
    if (!steps)
        return moveToFreeName(from, to);
    if (!steps->moveStarting(from.parts(), to.parts()) && !goingBack)
        return false;
    const bool moved = moveToFreeName(from, to);
    const int error = errno;
    steps->moveEnded(moved);
    errno = error;
    return moved;
}

// The two names differ only in letter case.
bool caseChangeOnly(const QString &a, const QString &b)
{
    return !a.isEmpty() && a != b && a.compare(b, Qt::CaseInsensitive) == 0;
}

// The folder holds an entry of exactly this name (on a file system that tells names apart
// by letter case, the target is then another name of the item, not its new spelling).
bool folderHoldsName(const Entry &e)
{
    const int fd = openat(e.dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR *dir = fd >= 0 ? fdopendir(fd) : nullptr;
    if (!dir) {
        if (fd >= 0)
            close(fd);
        return true; // cannot tell: treat it as another name
    }
    bool found = false;
    while (const struct dirent *d = readdir(dir)) {
        if (e.name == QByteArrayView(d->d_name)) {
            found = true;
            break;
        }
    }
    closedir(dir);
    return found;
}

// A free name beside the item: the start of its own name (so a user who finds it after a
// crash knows it) with a short random end, well within the length limit of a name.
QByteArray temporaryName(const QByteArray &name)
{
    QByteArray start = name;
    if (start.size() > 200) {
        qsizetype cut = 200;
        while (cut > 0 && (uchar(start.at(cut)) & 0xC0) == 0x80)
            --cut; // not inside a UTF-8 sequence
        start.truncate(cut);
    }
    return start + ".~tv" + QByteArray::number(QRandomGenerator::system()->generate(), 16);
}

// The new spelling of the name already names the item: move it aside, then to the new name.
bool renameThroughTemporaryName(const Entry &from, const Entry &to, RenameSteps *steps)
{
    Entry temp{from.dir, QByteArrayView(), from.folder};
    QByteArray tempName;
    for (int attempt = 0;; ++attempt) {
        if (attempt == 20)
            return false;
        tempName = temporaryName(from.name.toByteArray());
        temp.name = QByteArrayView(tempName.constData(), tempName.size());
        if (observedMove(from, temp, steps))
            break;
        if (errno != EEXIST)
            return false;
    }
    if (observedMove(temp, to, steps))
        return true;
    const int error = errno;
    observedMove(temp, from, steps, true);
    errno = error;
    return false;
}

// After the rename found the new name taken: a change of letter case in one folder whose new
// spelling names the item itself goes through a temporary name; anything else is refused.
bool renameOntoOwnName(const Entry &from, const Entry &to, bool sameFolder, const QString &fromName,
                       const QString &toName, RenameSteps *steps)
{
    struct stat src, dst;
    if (!sameFolder || !caseChangeOnly(fromName, toName) || !statAt(from, src) || !statAt(to, dst) ||
        !sameItem(src, dst)) {
        errno = EEXIST;
        return false;
    }
    // Only an item with more than one name (folders have one) can be another entry of the
    // folder; the folder is searched only then, so that changing the case of many names on a
    // file system that ignores case stays quick.
    if (!S_ISDIR(src.st_mode) && src.st_nlink > 1 && folderHoldsName(to)) {
        errno = EEXIST;
        return false; // never replace another name of the item
    }
    return renameThroughTemporaryName(from, to, steps);
}

} // namespace

namespace {

// The folder text of a path, reusing last when it is the same.
const QString &folderText(QString &last, QStringView folder)
{
    if (last != folder)
        last = folder.toString();
    return last;
}

} // namespace

bool NoReplaceRenamer::rename(const QString &fromPath, const QString &toPath, RenameSteps *steps)
{
    const qsizetype a = FileNameStart(fromPath), b = FileNameStart(toPath);
    const QString &fromFolder = folderText(m_lastFrom, QStringView(fromPath).left(a));
    const QString &toFolder = folderText(m_lastTo, QStringView(toPath).left(b));
    return rename(fromFolder, QStringView(fromPath).mid(a), toFolder, QStringView(toPath).mid(b), steps);
}

bool NoReplaceRenamer::rename(const QString &fromFolder, QStringView fromName, const QString &toFolder,
                              QStringView toName, RenameSteps *steps)
{
    const bool sameFolder = fromFolder.constData() == toFolder.constData() || fromFolder == toFolder;
    const FolderHandle source = m_folders.open(fromFolder);
    if (!source)
        return false;
    const FolderHandle target = sameFolder ? source : m_folders.open(toFolder);
    if (!target)
        return false;
    return rename(*source, fromName, *target, toName, steps);
}

bool NoReplaceRenamer::rename(const OpenFolder &source, QStringView fromName, const OpenFolder &target,
                              QStringView toName, RenameSteps *steps)
{
    const NameBytes fromBytes(fromName), toBytes(toName);
    return renameNames(source, fromBytes.view(), target, toBytes.view(), steps);
}

bool NoReplaceRenamer::rename(const OpenFolder &source, QByteArrayView fromName, const OpenFolder &target,
                              QByteArrayView toName, RenameSteps *steps)
{
    // The calls take names that end in a NUL; a name holding one cannot be named at all.
    QVarLengthArray<char, 512> from(fromName.size() + 1), to(toName.size() + 1);
    std::copy(fromName.begin(), fromName.end(), from.begin());
    std::copy(toName.begin(), toName.end(), to.begin());
    from[fromName.size()] = 0;
    to[toName.size()] = 0;
    const bool named = !fromName.contains('\0') && !toName.contains('\0');
    return renameNames(source, named ? QByteArrayView(from.data(), fromName.size()) : QByteArrayView(),
                       target, named ? QByteArrayView(to.data(), toName.size()) : QByteArrayView(), steps);
}

bool NoReplaceRenamer::renameNames(const OpenFolder &source, QByteArrayView fromName,
                                   const OpenFolder &target, QByteArrayView toName, RenameSteps *steps)
{
    if (fromName.isEmpty() || toName.isEmpty()) {
        errno = ENOENT;
        return false;
    }
    const bool sameFolder = &source == &target || source.path() == target.path();
    const Entry from{source.fd(), fromName, QByteArrayView(source.pathBytes())};
    const Entry to{target.fd(), toName, QByteArrayView(target.pathBytes())};

    bool moved = observedMove(from, to, steps);
    if (!moved && errno == EEXIST && !(sameFolder && fromName == toName))
        moved = renameOntoOwnName(from, to, sameFolder, decodeSystemText(fromName), decodeSystemText(toName),
                                  steps);
    if (moved)
        m_folders.forgetBelow(source.path(), fromName); // the item may be a folder held open
    return moved;
}

bool renameNoReplace(const QString &from, const QString &to, RenameSteps *steps)
{
    NoReplaceRenamer renamer;
    return renamer.rename(from, to, steps);
}
