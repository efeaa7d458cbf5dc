// The test fault layer: a tmpfs that is full, a failing write, child processes.
#include "fault_layer.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <grp.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The user and group id that runUnprivileged switches a root child to and that
// giveToUnprivilegedUser gives files to; the two must match, or the child cannot reach the
// prepared folder.
constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

// The free bytes of the stand-in full file system.
qint64 g_freeBytes = 0;

// Takes the place of the write call when no tmpfs could be mounted. It shortens each write to the
// bytes still free and subtracts what was written: with 4 bytes free, a 10-byte write writes 4,
// and the next write fails with ENOSPC.
ssize_t limitedWrite(int fd, const void *data, size_t size)
{
    if (g_freeBytes <= 0) {
        errno = ENOSPC;
        return -1;
    }
    const size_t n = std::min(size, size_t(g_freeBytes));
    // Calls through the real table, because while FullFileSystem lives, the table entry that
    // systemCalls() holds is this function itself.
    const ssize_t written = realSystemCalls().write(fd, data, n);
    // Only bytes actually written are subtracted, so a failed or zero-length write leaves the
    // count as it was.
    if (written > 0)
        g_freeBytes -= written;
    return written;
}

// A mount namespace of this process's own, in which mounts do not reach the system.
bool privateMounts()
{
    // The static runs the unshare and the remount once per process, and later calls return that
    // first result. Marking "/" recursively private keeps a later tmpfs mount from spreading
    // outside the new namespace.
    static const bool done =
        unshare(CLONE_NEWNS) == 0 && mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return done;
}

// Reads until end of file, retrying reads that a signal interrupted. A read error ends the loop
// and keeps what had arrived so far.
QByteArray readAllFrom(int fd)
{
    QByteArray bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        bytes.append(buffer, int(n));
    }
    return bytes;
}

// Runs work() in a forked child after prepare(); the child's report comes back through a
// pipe. Started children are collected with waitChild().
struct Child
{
    // -1 marks a child that could not be started, which waitChild turns into "\x02".
    pid_t pid = -1;
    int pipe = -1;
};

Child forkChild(const std::function<bool()> &prepare, const std::function<QString()> &work)
{
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        // A prepare that fails sends "\x01" instead of running work; the loop writes in pieces
        // until the whole report is out or a write fails.
        const QByteArray report = prepare() ? work().toUtf8() : QByteArray("\x01");
        for (qsizetype done = 0; done < report.size();) {
            const ssize_t n = write(fds[1], report.constData() + done, size_t(report.size() - done));
            if (n <= 0)
                break;
            done += n;
        }
        // _exit skips the destructors and atexit handlers of the parent's copied state.
        _exit(0);
    }
    // The parent drops its write end so that readAllFrom sees end of file once the child exits.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return {};
    }
    return {pid, fds[0]};
}

// The child's report; "\x01" when it could not prepare, "\x02" when it did not end well.
QByteArray waitChild(const Child &child)
{
    if (child.pid < 0)
        return QByteArray("\x02");
    // The report is drained before waitpid, so a child writing more than the pipe holds is not
    // left blocked while the parent waits for it.
    const QByteArray report = readAllFrom(child.pipe);
    close(child.pipe);
    int status = 0;
    while (waitpid(child.pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A child killed by a signal or exiting non-zero gives "\x02", even if it wrote part of a
    // report.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QByteArray("\x02");
    return report;
}

} // namespace

// Copies the whole table as it is now, and the destructor writes that copy back, so nested scopes
// restore in the reverse order of their creation.
ScopedSystemCalls::ScopedSystemCalls() : m_saved(systemCalls()) {}

ScopedSystemCalls::~ScopedSystemCalls()
{
    systemCalls() = m_saved;
}

FullFileSystem::FullFileSystem()
{
    // Mounting needs root and a private namespace. If either is missing or the mount fails,
    // m_mounted stays false and the write call is replaced instead.
    if (geteuid() == 0 && privateMounts())
        m_mounted = mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0,
                          "size=256k,mode=0700") == 0;
    if (!m_mounted) {
        m_calls.emplace();
        // Starts with 1<<30 bytes (1073741824) free, so writes succeed until leaveFree lowers the
        // count.
        g_freeBytes = 1 << 30;
        m_calls->calls().write = limitedWrite;
    }
}

FullFileSystem::~FullFileSystem()
{
    // MNT_DETACH unmounts even while files inside are still open. It runs before m_dir is
    // destroyed, so the folder beneath is removed afterwards.
    if (m_mounted)
        umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

void FullFileSystem::leaveFree(qint64 bytes)
{
    if (!m_mounted) {
        g_freeBytes = bytes;
        return;
    }
    // Write until the file system is full, then give back the bytes asked for.
    const QByteArray filler = QFile::encodeName(m_dir.filePath(QStringLiteral("filler")));
    const int fd = open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    const QByteArray block(4096, 'f');
    off_t size = 0;
    // Writes 4096-byte blocks until the tmpfs refuses one, counting in size the bytes that fit.
    for (;;) {
        const ssize_t n = write(fd, block.constData(), size_t(block.size()));
        if (n <= 0)
            break;
        size += n;
    }
    const off_t page = 4096;
    // Rounds the request up to whole pages and shrinks the filler by that much. Asking for 5000
    // bytes frees 8192, so 262144 written keeps 253952; a request larger than what was written
    // empties the filler.
    const off_t keep = std::max<off_t>(0, size - ((bytes + page - 1) / page) * page);
    const int truncated = ftruncate(fd, keep);
    Q_UNUSED(truncated);
    close(fd);
}

bool giveToUnprivilegedUser(const QString &path)
{
    if (geteuid() != 0)
        return true;
    // The folder itself uses chown, while entries use lchown so that symbolic links change
    // themselves rather than their targets; the first failure returns false.
    if (chown(QFile::encodeName(path).constData(), kNobody, kNoGroup) != 0)
        return false;
    QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        if (lchown(QFile::encodeName(it.next()).constData(), kNobody, kNoGroup) != 0)
            return false;
    }
    return true;
}

std::optional<QString> runUnprivileged(const std::function<QString()> &work)
{
    if (geteuid() != 0)
        return work();
    const Child child = forkChild(
        [] { return setgroups(0, nullptr) == 0 && setgid(kNoGroup) == 0 && setuid(kNobody) == 0; }, work);
    const QByteArray report = waitChild(child);
    if (report == "\x01")
        return std::nullopt;
    if (report == "\x02")
        return QStringLiteral("the unprivileged process did not end well");
    return QString::fromUtf8(report);
}

namespace {

// The version 3 header takes two data structs, capabilities 0 to 31 in data[0] and 32 to 63 in
// data[1]; pid 0 means the calling thread.
bool capabilities(__user_cap_data_struct (&data)[2], bool set)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(set ? SYS_capset : SYS_capget, &header, data) == 0;
}

} // namespace

ScopedPermissionChecks::ScopedPermissionChecks()
{
    if (geteuid() != 0) {
        m_active = true;
        return;
    }
    __user_cap_data_struct data[2];
    if (!capabilities(data, false))
        return;
    m_savedEffective[0] = data[0].effective;
    m_savedEffective[1] = data[1].effective;
    // Both capabilities are below 32, so only data[0] changes. Only the effective set is cleared,
    // and the permitted set is kept so the destructor can raise them again.
    data[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    m_dropped = m_active = capabilities(data, true);
}

ScopedPermissionChecks::~ScopedPermissionChecks()
{
    __user_cap_data_struct data[2];
    // Current sets are read first, so only the effective sets are written back and the rest stays
    // as it is.
    if (!m_dropped || !capabilities(data, false))
        return;
    data[0].effective = m_savedEffective[0];
    data[1].effective = m_savedEffective[1];
    capabilities(data, true);
}

QString runInProcesses(int count, const std::function<QString(int)> &work)
{
    std::vector<Child> children;
    // Every child is forked before any is waited for, so all the work runs at once; each lambda
    // captures its own i.
    for (int i = 0; i < count; ++i)
        children.push_back(forkChild([] { return true; }, [&work, i] { return work(i); }));
    QString reports;
    for (size_t i = 0; i < children.size(); ++i) {
        const QByteArray report = waitChild(children[i]);
        // An empty report counts as success. Failures are listed by index, one per line, as
        // "process 2: …".
        if (!report.isEmpty())
            reports += QStringLiteral("process %1: %2\n").arg(i).arg(QString::fromUtf8(report));
    }
    return reports;
}
