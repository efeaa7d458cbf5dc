// The one job guard: a rename or preview pass, an undo or a save holds it for its whole
// length, so no second job starts inside a running one (their loops let events run).
#pragma once

// Whether a job holds the guard.
bool JobRunning();

// Holds the guard from construction to destruction when it was free. A guard made while
// another job holds it is not acquired and releases nothing; its caller refuses to start:
//
//     JobGuard guard;
//     if (!guard.acquired())
//         return;
class JobGuard
{
public:
    JobGuard();
    ~JobGuard();
    JobGuard(const JobGuard &) = delete;
    JobGuard &operator=(const JobGuard &) = delete;

    bool acquired() const { return m_acquired; }

private:
    bool m_acquired;
};
