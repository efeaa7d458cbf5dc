// The job guard's flag.
#include "job_guard.h"

static bool g_jobRunning = false;

bool JobRunning()
{
    return g_jobRunning;
}

JobGuard::JobGuard()
{
    if (!g_jobRunning) {
        g_jobRunning = true;
        m_acquired = true;
    }
}

JobGuard::~JobGuard()
{
    // Only the guard that set the flag clears it, so a refused guard ending leaves the running job
    // marked.
    if (m_acquired)
        g_jobRunning = false;
}
