// The table of file system calls, filled with the real calls.
#include "system_calls.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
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

int plainLstat(const char *path, struct stat *info)
{
    return ::lstat(path, info);
}

const SystemCalls kReal = {::write,  ::fsync, plainLstat, renameAt2NoReplace,
                           ::rename, ::link,  ::unlink,   ::fstatat};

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
