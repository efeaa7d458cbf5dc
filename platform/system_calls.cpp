// The table of file system calls, filled with the real calls.
#include "system_calls.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <malloc.h>
#include <sys/syscall.h>
#include <unistd.h>

#ifndef RENAME_NOREPLACE
// The kernel's value of this flag, for system headers that lack it; it equals kRenameNoReplace.
#define RENAME_NOREPLACE (1 << 0)
#endif

namespace {

int renameAt2(int fromDir, const char *from, int toDir, const char *to, unsigned flags)
{
    if (flags == 0)
        return ::renameat(fromDir, from, toDir, to);
#ifdef SYS_renameat2
    // Any nonzero flags ask for the no-replace rename, which fails with EEXIST when the target
    // exists.
    return int(syscall(SYS_renameat2, fromDir, from, toDir, to, RENAME_NOREPLACE));
#else
    // Without this call the no-replace rename fails with ENOSYS rather than becoming a plain
    // rename that could replace the target.
    errno = ENOSYS;
    return -1;
#endif
}

int plainLstat(const char *path, struct stat *info)
{
    return ::lstat(path, info);
}

int plainLinkAt(int fromDir, const char *from, int toDir, const char *to)
{
    return ::linkat(fromDir, from, toDir, to, 0);
}

const SystemCalls kReal = {::write,     ::fsync,    plainLstat, renameAt2,         ::rename,
                           plainLinkAt, ::unlinkat, ::fstatat,  ::posix_fallocate, ::pwrite};

} // namespace

const SystemCalls &realSystemCalls()
{
    return kReal;
}

SystemCalls &systemCalls()
{
    static SystemCalls calls = kReal;
    return calls;
}

void ReturnFreedMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}
