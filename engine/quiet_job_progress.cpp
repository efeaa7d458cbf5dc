// Event pumping without user input for jobs that run without the Progress window.
#include "quiet_job_progress.h"

#include <QCoreApplication>

QuietJobProgress::QuietJobProgress(int sliceMs) : m_sliceMs(sliceMs)
{
    m_clock.start();
}

void QuietJobProgress::pumpEvents()
{
    if (m_clock.elapsed() < m_sliceMs)
        return;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_clock.restart();
}
