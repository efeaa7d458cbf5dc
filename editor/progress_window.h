// The Progress window: runs one long job (a rename pass, an undo, a names listing) inside its
// own modal loop, shows the bar and the names of the item just handled, and lets the user
// cancel after a question.
#pragma once

#include "event_pump.h"
#include "job_progress.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TForm5;
}

class TForm5 : public QDialog, public JobProgress
{
    Q_OBJECT
public:
    using Job = std::function<void(JobProgress &)>;

    explicit TForm5(QWidget *parent = nullptr);
    ~TForm5() override;

    // Keeps the job, shows the window modally and returns when the job has ended and closed
    // it. The job starts once the window is on screen, from the modal loop; it gets this
    // window as its progress.
    void RunModal(Job job);

    void FormShow();
    // Cancel: asks whether to cancel; Yes sets the engine's CancelRequested, which the job
    // notices after its current item.
    void Button25Click();

    // JobProgress.
    void setMaximum(int maximum) override;
    void setPosition(int position) override;
    void step(int by) override;
    void showNames(const QString &oldName, const QString &newName) override;
    void setSearching(bool searching) override;
    void pumpEvents() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    // Esc: the Cancel question instead of closing.
    void reject() override;

private:
    void runJob();

    std::unique_ptr<Ui::TForm5> ui;
    Job m_job;
    bool m_jobStarted = false;
    bool m_jobRunning = false;
    EventPump m_pump;
};
