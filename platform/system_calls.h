// The system calls through which files are written and renamed, gathered in one table so
// tests can act out a full disk or a file system the test machine does not have.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

struct SystemCalls
{
    ssize_t (*write)(int fd, const void *data, size_t size);
    int (*fsync)(int fd);
    int (*lstat)(const char *path, struct stat *info);
    // rename that fails with EEXIST instead of replacing an existing target
    int (*renameNoReplace)(const char *from, const char *to);
    int (*rename)(const char *from, const char *to);
    int (*link)(const char *from, const char *to);
    int (*unlink)(const char *path);
    // the information of a folder's entry (folder listings and probes)
    int (*fstatat)(int dirFd, const char *name, struct stat *info, int flags);
};

// The table in use; the plain system calls unless a test replaced entries.
SystemCalls &systemCalls();
// The plain system calls.
const SystemCalls &realSystemCalls();
