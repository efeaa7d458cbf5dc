// A file system the test machine may not have, acted out over a real folder through the
// system-call table (a file system that ignores letter case, one without the no-replace
// rename, one without hard links), for the rename tests of every layer.
#pragma once

#include "fault_layer.h"

#include <QFile>

#include <cerrno>
#include <dirent.h>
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
        c.renameNoReplace = [](const char *from, const char *to) {
            if (rename != Native) {
                errno = rename == LinkAndUnlink ? EINVAL : ENOSYS;
                return -1;
            }
            if (taken(to)) {
                errno = EEXIST;
                return -1;
            }
            return counted(::rename(find(from).constData(), to));
        };
        c.rename = [](const char *from, const char *to) {
            return counted(::rename(find(from).constData(), find(to).constData()));
        };
        c.link = [](const char *from, const char *to) {
            if (rename == CheckThenRename) {
                errno = EPERM;
                return -1;
            }
            if (taken(to)) {
                errno = EEXIST;
                return -1;
            }
            return counted(::link(find(from).constData(), to));
        };
        c.unlink = [](const char *path) { return ::unlink(find(path).constData()); };
    }
};
