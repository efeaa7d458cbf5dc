// Faults for tests: a full file system, replaced system calls, work done as an
// unprivileged user, and work done by other processes.
#pragma once

#include "system_calls.h"

#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <optional>

// Replaces entries of the system-call table for as long as it lives; the table in use
// before comes back afterwards.
class ScopedSystemCalls
{
public:
    ScopedSystemCalls();
    ~ScopedSystemCalls();
    ScopedSystemCalls(const ScopedSystemCalls &) = delete;
    ScopedSystemCalls &operator=(const ScopedSystemCalls &) = delete;

    SystemCalls &calls() { return systemCalls(); }

private:
    SystemCalls m_saved;
};

// A folder on a file system with little or no room: a tiny tmpfs mounted in this process's
// own mount namespace where the test may mount one (it vanishes with the process), else an
// ordinary folder in which the write call fails with ENOSPC once the free bytes are used.
class FullFileSystem
{
public:
    FullFileSystem();
    ~FullFileSystem();
    FullFileSystem(const FullFileSystem &) = delete;
    FullFileSystem &operator=(const FullFileSystem &) = delete;

    bool isTmpfs() const { return m_mounted; }
    QString folder() const { return m_dir.path(); }
    // Fills the file system, leaving about this many bytes free (whole pages on a tmpfs).
    void leaveFree(qint64 bytes);

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    std::optional<ScopedSystemCalls> m_calls;
};

// Runs work() as the unprivileged user "nobody" in a child process when this process is
// root, else here, and returns what it returned (a report, "" when all went well). Returns
// nothing when no unprivileged user could be taken. The folder work() uses must be
// prepared with giveToUnprivilegedUser().
std::optional<QString> runUnprivileged(const std::function<QString()> &work);
// Makes a folder and what is in it the unprivileged user's when this process is root.
bool giveToUnprivilegedUser(const QString &path);

// Lets the permission bits of files hold for this process as they hold for any user: a root
// process gives up overriding them (its effective CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH)
// for as long as this lives, in the calling thread. active() is false where that failed.
class ScopedPermissionChecks
{
public:
    ScopedPermissionChecks();
    ~ScopedPermissionChecks();
    ScopedPermissionChecks(const ScopedPermissionChecks &) = delete;
    ScopedPermissionChecks &operator=(const ScopedPermissionChecks &) = delete;

    bool active() const { return m_active; }

private:
    bool m_active = false;
    bool m_dropped = false;
    unsigned m_savedEffective[2] = {0, 0};
};

// Runs work(i) in `count` child processes at once (i = 0 .. count-1) and waits for them;
// returns the reports of those that failed, "" when all went well.
QString runInProcesses(int count, const std::function<QString(int)> &work);
