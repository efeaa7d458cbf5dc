// The job guard's flag.
#include "job_guard.h"

static bool g_jobRunning = false;

bool JobRunning()
{
    return g_jobRunning;
}

JobGuard::JobGuard() : m_acquired(!g_jobRunning)
{
    if (m_acquired)
        g_jobRunning = true;
}

JobGuard::~JobGuard()
{
    if (m_acquired)
        g_jobRunning = false;
}
