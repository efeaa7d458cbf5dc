// The progress of a job that runs without the Progress window (a small undo, a one-layer
// names listing): nothing is shown, and pending events run without user input, so the window
// repaints while no click or key can start anything inside the job.
#pragma once

#include "job_progress.h"

#include <QElapsedTimer>

class QuietJobProgress : public JobProgress
{
public:
    explicit QuietJobProgress(int sliceMs = 15);
    void setMaximum(int) override {}
    void setPosition(int) override {}
    void step(int) override {}
    void showNames(const QString &, const QString &) override {}
    void setSearching(bool) override {}
    void pumpEvents() override;

private:
    QElapsedTimer m_clock;
    int m_sliceMs;
};
