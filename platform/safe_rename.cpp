// The no-replace rename over renameat2, with fallbacks.
#include "safe_rename.h"

#include "file_system.h"
#include "system_calls.h"

#include <QRandomGenerator>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool sameItem(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Copies a regular file to a new file that must not exist, keeps its mode and times.
bool copyToNewFile(const char *from, const char *to, const struct stat &st)
{
    const SystemCalls &sys = systemCalls();
    const int in = open(from, O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    const int out = open(to, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 07777);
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
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ok = false;
            break;
        }
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = sys.write(out, buffer + done, size_t(n - done));
            if (w < 0 && errno == EINTR)
                continue;
            if (w <= 0) {
                ok = false;
                break;
            }
            done += w;
        }
        if (!ok)
            break;
    }
    if (ok && sys.fsync(out) != 0)
        ok = false;
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    if (ok)
        futimens(out, times);
    close(in);
    if (close(out) != 0)
        ok = false;
    if (!ok)
        unlink(to);
    return ok;
}

bool moveAcrossFileSystems(const char *from, const char *to)
{
    const SystemCalls &sys = systemCalls();
    struct stat st;
    if (sys.lstat(from, &st) != 0 || !S_ISREG(st.st_mode))
        return false; // folders, links and special files stay where they are
    if (!copyToNewFile(from, to, st))
        return false;
    if (sys.unlink(from) != 0) {
        unlink(to); // the source could not be removed: undo the copy, keep the source
        return false;
    }
    return true;
}

// For file systems without the no-replace rename: rename once the target is seen free.
bool renameAfterCheck(const char *from, const char *to)
{
    struct stat st;
    if (systemCalls().lstat(to, &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return systemCalls().rename(from, to) == 0;
}

// Moves an item to a name that is free, by the best means the file system offers.
bool moveToFreeName(const char *from, const char *to, const struct stat &src)
{
    const SystemCalls &sys = systemCalls();
    if (sys.renameNoReplace(from, to) == 0)
        return true;
    const int error = errno;
    if (error == EXDEV)
        return moveAcrossFileSystems(from, to);
    if (error != EINVAL && error != ENOSYS && error != ENOTSUP && error != EOPNOTSUPP)
        return false;

    // The file system has no no-replace rename.
    if (S_ISDIR(src.st_mode))
        return renameAfterCheck(from, to);
    if (sys.link(from, to) == 0) {
        if (sys.unlink(from) == 0)
            return true;
        const int unlinkError = errno;
        sys.unlink(to);
        errno = unlinkError;
        return false;
    }
    if (errno == EXDEV)
        return moveAcrossFileSystems(from, to);
    if (errno == EPERM || errno == ENOTSUP || errno == EOPNOTSUPP || errno == EMLINK)
        return renameAfterCheck(from, to); // no hard links either
    return false;
}

// moveToFreeName with the move told to steps before and after it.
bool observedMove(const QByteArray &from, const QByteArray &to, const struct stat &src, RenameSteps *steps)
{
    if (!steps)
        return moveToFreeName(from.constData(), to.constData(), src);
    steps->moveStarting(from, to);
    const bool moved = moveToFreeName(from.constData(), to.constData(), src);
    const int error = errno;
    steps->moveEnded(moved);
    errno = error;
    return moved;
}

// The two paths name entries of one folder whose names differ only in letter case.
bool caseChangeInOneFolder(const QString &from, const QString &to)
{
    const qsizetype a = from.lastIndexOf(u'/'), b = to.lastIndexOf(u'/');
    if (a != b || QStringView(from).left(a + 1) != QStringView(to).left(b + 1))
        return false;
    const QStringView nameA = QStringView(from).mid(a + 1), nameB = QStringView(to).mid(b + 1);
    return !nameA.isEmpty() && nameA != nameB && nameA.compare(nameB, Qt::CaseInsensitive) == 0;
}

// The folder holds an entry of exactly this name (on a file system that tells names apart
// by letter case, the target is then another name of the item, not its new spelling).
bool folderHoldsName(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folder = slash > 0 ? path.left(slash) : (slash == 0 ? QByteArray("/") : QByteArray("."));
    const QByteArray name = path.mid(slash + 1);
    DIR *dir = opendir(folder.constData());
    if (!dir)
        return true; // cannot tell: treat it as another name
    bool found = false;
    while (const struct dirent *e = readdir(dir)) {
        if (name == e->d_name) {
            found = true;
            break;
        }
    }
    closedir(dir);
    return found;
}

// A free name beside the item: the start of its own name (so a user who finds it after a
// crash knows it) with a short random end, well within the length limit of a name.
QByteArray temporaryName(const QByteArray &from)
{
    const qsizetype slash = from.lastIndexOf('/');
    const QByteArray folder = from.left(slash + 1);
    QByteArray name = from.mid(slash + 1);
    if (name.size() > 200) {
        qsizetype cut = 200;
        while (cut > 0 && (uchar(name.at(cut)) & 0xC0) == 0x80)
            --cut; // not inside a UTF-8 sequence
        name.truncate(cut);
    }
    return folder + name + ".~tv" + QByteArray::number(QRandomGenerator::system()->generate(), 16);
}

// The new spelling of the name already names the item: move it aside, then to the new name.
bool renameThroughTemporaryName(const QByteArray &from, const QByteArray &to, const struct stat &src,
                                RenameSteps *steps)
{
    QByteArray temp;
    for (int attempt = 0;; ++attempt) {
        if (attempt == 20)
            return false;
        temp = temporaryName(from);
        if (observedMove(from, temp, src, steps))
            break;
        if (errno != EEXIST)
            return false;
    }
    if (observedMove(temp, to, src, steps))
        return true;
    const int error = errno;
    observedMove(temp, from, src, steps);
    errno = error;
    return false;
}

} // namespace

bool renameNoReplace(const QString &fromPath, const QString &toPath, RenameSteps *steps)
{
    const QByteArray from = systemPath(fromPath);
    const QByteArray to = systemPath(toPath);
    if (from.isEmpty() || to.isEmpty()) {
        errno = ENOENT;
        return false;
    }
    const SystemCalls &sys = systemCalls();
    struct stat src, dst;
    if (sys.lstat(from.constData(), &src) != 0)
        return false;
    if (sys.lstat(to.constData(), &dst) == 0) {
        errno = EEXIST;
        // Only an item with more than one name (folders have one) can be another entry of
        // the folder; the folder is searched only then, so that changing the case of many
        // names on a file system that ignores case stays quick.
        const bool severalNames = !S_ISDIR(src.st_mode) && src.st_nlink > 1;
        if (!sameItem(src, dst) || from == to || !caseChangeInOneFolder(fromPath, toPath) ||
            (severalNames && folderHoldsName(to)))
            return false; // never replace another item, nor another name of this one
        return renameThroughTemporaryName(from, to, src, steps);
    }
    return observedMove(from, to, src, steps);
}
