// A file system the test machine may not have, acted out over a real folder through the
// system-call table (a file system that ignores letter case, one without the no-replace
// rename, one without hard links), for the rename tests of every layer.
#pragma once

#include "fault_layer.h"

#include <QFile>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A file system the test machine may not have, acted out over a real folder through the
// system-call table: one that ignores letter case but keeps it (as FAT does), one without
// the rename that refuses an existing target, one without hard links. Every new name given
// to an item is counted.
struct ActedFileSystem
{
    enum Rename { Native, LinkAndUnlink, CheckThenRename };
    static inline bool caseless = false;
    static inline Rename rename = Native;
    static inline int namesGiven = 0;

    // The path of a name relative to an open folder.
    static QByteArray atPath(int dir, const char *name)
    {
        if (dir == AT_FDCWD || name[0] == '/')
            return name;
        char folder[4096];
        const ssize_t n =
            readlink(("/proc/self/fd/" + QByteArray::number(dir)).constData(), folder, sizeof folder - 1);
        return n > 0 ? QByteArray(folder, int(n)) + '/' + name : QByteArray(name);
    }
    static QByteArray find(const QByteArray &path) { return find(path.constData()); }
    static bool taken(const QByteArray &path) { return taken(path.constData()); }

    // The entry a path finds: on a caseless file system, the one whose name equals the
    // path's but for letter case.
    static QByteArray find(const char *path)
    {
        struct stat st;
        if (!caseless || ::lstat(path, &st) == 0)
            return path;
        const QByteArray p(path);
        const qsizetype slash = p.lastIndexOf('/');
        const QByteArray folder = p.left(slash);
        const QString name = QFile::decodeName(p.mid(slash + 1));
        QByteArray found = p;
        if (DIR *dir = opendir(folder.constData())) {
            while (const struct dirent *e = readdir(dir)) {
                if (QFile::decodeName(e->d_name).compare(name, Qt::CaseInsensitive) == 0)
                    found = folder + '/' + e->d_name;
            }
            closedir(dir);
        }
        return found;
    }
    static bool taken(const char *path)
    {
        struct stat st;
        return ::lstat(find(path).constData(), &st) == 0;
    }
    static int counted(int result)
    {
        if (result == 0)
            ++namesGiven;
        return result;
    }

    ScopedSystemCalls calls;

    ActedFileSystem(bool ignoreCase, Rename how)
    {
        caseless = ignoreCase;
        rename = how;
        namesGiven = 0;
        SystemCalls &c = calls.calls();
        c.lstat = [](const char *path, struct stat *st) { return ::lstat(find(path).constData(), st); };
        c.fstatat = [](int dir, const char *name, struct stat *st, int flags) {
            const QByteArray path = find(atPath(dir, name));
            return (flags & AT_SYMLINK_NOFOLLOW) ? ::lstat(path.constData(), st)
                                                 : ::stat(path.constData(), st);
        };
        c.renameAt = [](int fromDir, const char *fromName, int toDir, const char *toName, unsigned flags) {
            const QByteArray from = atPath(fromDir, fromName), to = atPath(toDir, toName);
            if (flags == 0)
                return counted(::rename(find(from).constData(), find(to).constData()));
            if (rename != Native) {
                errno = rename == LinkAndUnlink ? EINVAL : ENOSYS;
                return -1;
            }
            if (taken(to)) {
                errno = EEXIST;
                return -1;
            }
            return counted(::rename(find(from).constData(), to.constData()));
        };
        c.linkAt = [](int fromDir, const char *fromName, int toDir, const char *toName) {
            const QByteArray from = atPath(fromDir, fromName), to = atPath(toDir, toName);
            if (rename == CheckThenRename) {
                errno = EPERM;
                return -1;
            }
            if (taken(to)) {
                errno = EEXIST;
                return -1;
            }
            return counted(::link(find(from).constData(), to.constData()));
        };
        c.unlinkAt = [](int dir, const char *name, int flags) {
            return ::unlinkat(AT_FDCWD, find(atPath(dir, name)).constData(), flags);
        };
    }
};
