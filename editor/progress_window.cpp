// The Progress window that runs long jobs.
#include "progress_window.h"

#include "ui_progress_window.h"

#include "engine_state.h"
#include "language_table.h"
#include "prompter.h"
#include "system_text.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

namespace {

// Posted to the window when it is first shown: the job starts from the modal loop.
const QEvent::Type kStartJobEvent = QEvent::Type(QEvent::User + 100);

} // namespace

TForm5::TForm5(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::TForm5>())
{
    ui->setupUi(this);
    setFixedSize(390, 145);
    connect(ui->Button25, &QPushButton::clicked, this, &TForm5::Button25Click);
}

TForm5::~TForm5() = default;

void TForm5::RunModal(Job job)
{
    m_job = std::move(job);
    m_jobStarted = false;
    // Each job starts with an empty bar and without the searching notice.
    ui->ProgressBar1->setValue(0);
    ui->Panel15->hide();
    // Centred on the screen.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    setWindowModality(Qt::ApplicationModal);
    exec();
    m_job = nullptr;
}

void TForm5::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TForm5::FormShow()
{
    ui->Label24->setText(GetLangText(304));
    ui->Label25->setText(GetLangText(305));
    ui->Button25->setText(GetLangText(224));
    ui->Label13->setText(GetLangText(302));
    setWindowTitle(GetLangText(303));
    if (!m_jobStarted) {
        m_jobStarted = true;
        QCoreApplication::postEvent(this, new QEvent(kStartJobEvent));
    }
}

bool TForm5::event(QEvent *event)
{
    if (event->type() == kStartJobEvent) {
        runJob();
        return true;
    }
    return QDialog::event(event);
}

void TForm5::runJob()
{
    if (!m_job || m_jobRunning)
        return;
    m_jobRunning = true;
    m_job(*this);
    m_jobRunning = false;
    // The job closes the window; its close is no user's request to cancel.
    done(QDialog::Accepted);
}

void TForm5::Button25Click()
{
    if (showMessage(GetLangText(301), GetLangText(299), BoxIcon::Question, BoxButtons::YesNo,
                    BoxAnswer::Yes) == BoxAnswer::Yes)
        engineState().CancelRequested = true;
}

void TForm5::closeEvent(QCloseEvent *event)
{
    // The close box asks the Cancel question; the job closes the window when it ends.
    event->ignore();
    if (m_jobRunning)
        Button25Click();
}

void TForm5::reject()
{
    if (m_jobRunning)
        Button25Click();
}

void TForm5::setMaximum(int maximum)
{
    ui->ProgressBar1->setMaximum(std::max(maximum, 0));
}

void TForm5::setPosition(int position)
{
    ui->ProgressBar1->setValue(position);
}

void TForm5::step(int by)
{
    QProgressBar *bar = ui->ProgressBar1;
    bar->setValue(std::min(bar->value() + by, bar->maximum()));
}

void TForm5::showNames(const QString &oldName, const QString &newName)
{
    ui->Label26->setText(shownText(oldName));
    ui->Label27->setText(shownText(newName));
}

void TForm5::setSearching(bool searching)
{
    ui->Panel15->setVisible(searching);
}

void TForm5::pumpEvents()
{
    m_pump.pump();
}
