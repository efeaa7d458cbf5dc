// The system calls through which files are written and renamed, gathered in one table so
// tests can act out a full disk or a file system the test machine does not have.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

// The flag of renameAt that makes it fail with EEXIST instead of replacing an existing target.
constexpr unsigned kRenameNoReplace = 1;

struct SystemCalls
{
    ssize_t (*write)(int fd, const void *data, size_t size);
    int (*fsync)(int fd);
    int (*lstat)(const char *path, struct stat *info);
    // rename relative to open folders (AT_FDCWD for paths), with flags 0 or kRenameNoReplace
    int (*renameAt)(int fromDir, const char *from, int toDir, const char *to, unsigned flags);
    int (*rename)(const char *from, const char *to);
    int (*linkAt)(int fromDir, const char *from, int toDir, const char *to);
    int (*unlinkAt)(int dir, const char *name, int flags);
    // the information of a folder's entry (folder listings, probes, the rename's failures)
    int (*fstatat)(int dirFd, const char *name, struct stat *info, int flags);
    // the rename journal's records: room taken for them ahead (the error number, 0 on success,
    // as posix_fallocate gives it) and records written at their place
    int (*fallocate)(int fd, off_t offset, off_t length);
    ssize_t (*pwrite)(int fd, const void *data, size_t size, off_t offset);
};

// The table in use; the plain system calls unless a test replaced entries.
SystemCalls &systemCalls();
// The plain system calls.
const SystemCalls &realSystemCalls();

// Gives the memory freed by a large job back to the system (the allocator otherwise keeps it
// for later allocations, which a program that lists a large folder again may not make).
void ReturnFreedMemory();
