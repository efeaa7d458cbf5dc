// The one "job running" flag: a rename pass, an undo or a save holds it for its whole length,
// and the commands that would start another job do nothing meanwhile.
#pragma once

// Whether a job holds the guard.
bool JobRunning();

// Holds the guard while it lives. A guard made while another one is held is not acquired:
// its owner must not start its job.
class JobGuard
{
public:
    JobGuard();
    ~JobGuard();
    JobGuard(const JobGuard &) = delete;
    JobGuard &operator=(const JobGuard &) = delete;

    bool acquired() const { return m_acquired; }

private:
    bool m_acquired = false;
};
