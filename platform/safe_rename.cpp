// The no-replace rename over renameat2, with fallbacks.
#include "safe_rename.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#ifndef RENAME_NOREPLACE
#define RENAME_NOREPLACE (1 << 0)
#endif

namespace {

int renameAt2NoReplace(const char *from, const char *to)
{
#ifdef SYS_renameat2
    return int(syscall(SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE));
#else
    errno = ENOSYS;
    return -1;
#endif
}

bool sameItem(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Copies a regular file to a new file that must not exist, keeps its mode and times.
bool copyToNewFile(const char *from, const char *to, const struct stat &st)
{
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
            const ssize_t w = write(out, buffer + done, size_t(n - done));
            if (w < 0) {
                if (errno == EINTR)
                    continue;
                ok = false;
                break;
            }
            done += w;
        }
        if (!ok)
            break;
    }
    if (ok && fsync(out) != 0)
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
    struct stat st;
    if (lstat(from, &st) != 0 || !S_ISREG(st.st_mode))
        return false; // folders, links and special files stay where they are
    if (!copyToNewFile(from, to, st))
        return false;
    if (unlink(from) != 0) {
        unlink(to); // the source could not be removed: undo the copy, keep the source
        return false;
    }
    return true;
}

} // namespace

bool renameNoReplace(const QString &fromPath, const QString &toPath)
{
    const QByteArray from = QFile::encodeName(fromPath);
    const QByteArray to = QFile::encodeName(toPath);
    struct stat src, dst;
    if (lstat(from.constData(), &src) != 0)
        return false;
    if (lstat(to.constData(), &dst) == 0) {
        if (!sameItem(src, dst) || from == to)
            return false; // never replace another item
        // One item under two spellings: go through a temporary name.
        for (int i = 0; i < 100; ++i) {
            const QByteArray temp =
                from + ".rename-" + QByteArray::number(getpid()) + "-" + QByteArray::number(i);
            if (renameNoReplace(fromPath, QFile::decodeName(temp))) {
                if (renameNoReplace(QFile::decodeName(temp), toPath))
                    return true;
                renameNoReplace(QFile::decodeName(temp), fromPath);
                return false;
            }
        }
        return false;
    }

    if (renameAt2NoReplace(from.constData(), to.constData()) == 0)
        return true;
    const int error = errno;
    if (error == EXDEV)
        return moveAcrossFileSystems(from.constData(), to.constData());
    if (error != EINVAL && error != ENOSYS && error != ENOTSUP)
        return false;

    // The file system has no no-replace rename.
    if (S_ISDIR(src.st_mode)) {
        if (lstat(to.constData(), &dst) == 0)
            return false;
        return ::rename(from.constData(), to.constData()) == 0;
    }
    if (link(from.constData(), to.constData()) == 0) {
        if (unlink(from.constData()) == 0)
            return true;
        unlink(to.constData());
        return false;
    }
    if (errno == EXDEV)
        return moveAcrossFileSystems(from.constData(), to.constData());
    if (errno == EPERM || errno == ENOTSUP || errno == EOPNOTSUPP) {
        // No hard links either: test, then rename.
        if (lstat(to.constData(), &dst) == 0)
            return false;
        return ::rename(from.constData(), to.constData()) == 0;
    }
    return false;
}
