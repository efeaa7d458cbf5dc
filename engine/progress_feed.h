// Paced updates of the Progress window during a long job.
#pragma once

#include "job_progress.h"
#include "pass_results.h"

#include <QElapsedTimer>
#include <QString>

// Feeds the progress window (and a pass's result sink) their visual updates at most every
// ~15 ms: a window that repainted for every item would cost more than the renames.
class ProgressFeed
{
public:
    explicit ProgressFeed(JobProgress &progress, PassResultSink *results = nullptr)
        : m_progress(progress), m_results(results)
    {
        m_clock.start();
    }
    void step(int by = 1) { m_steps += by; }
    void names(const QString &oldName, const QString &newName)
    {
        m_oldName = oldName;
        m_newName = newName;
        m_namesPending = true;
    }
    void tick()
    {
        if (m_clock.elapsed() >= 15)
            flush();
    }
    void flush()
    {
        if (m_steps) {
            m_progress.step(m_steps);
            m_steps = 0;
        }
        if (m_namesPending) {
            m_progress.showNames(m_oldName, m_newName);
            m_namesPending = false;
        }
        if (m_results)
            m_results->flush();
        m_clock.restart();
    }
    void resetBar(int maximum)
    {
        flush();
        m_progress.setPosition(0);
        m_progress.setMaximum(maximum);
    }

private:
    JobProgress &m_progress;
    PassResultSink *m_results;
    QElapsedTimer m_clock;
    int m_steps = 0;
    QString m_oldName;
    QString m_newName;
    bool m_namesPending = false;
};
