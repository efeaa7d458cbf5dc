// Paced updates of the Progress window during a long job.
#pragma once

#include "job_progress.h"
#include "pass_results.h"

#include <QElapsedTimer>
#include <QString>

#include <algorithm>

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
    // Whether the next tick updates the window: texts that cost making may be given then only.
    bool due() const { return m_clock.elapsed() >= 15; }
    void tick()
    {
        if (due())
            flush();
    }
    void flush()
    {
        if (m_barReset) {
            // The bar of the batch begun since: its maximum, then the steps taken in it.
            m_progress.setMaximum(m_maximum);
            m_progress.setPosition(std::min(m_steps, m_maximum));
            m_barReset = false;
            m_steps = 0;
        } else if (m_steps) {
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
    // A batch begins with an empty bar of that maximum. The bar is set with the next paced
    // update, as its every change repaints it at once: a walk of many small folders would
    // otherwise repaint it twice per folder.
    void resetBar(int maximum)
    {
        m_barReset = true;
        m_maximum = std::max(maximum, 0);
        m_steps = 0;
    }

private:
    JobProgress &m_progress;
    PassResultSink *m_results;
    QElapsedTimer m_clock;
    int m_steps = 0;
    bool m_barReset = false;
    int m_maximum = 0;
    QString m_oldName;
    QString m_newName;
    bool m_namesPending = false;
};
