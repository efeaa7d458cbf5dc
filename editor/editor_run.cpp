// The editor's run: Rename, Save and Preview through the run driver, the rename and preview
// passes (under the Progress window when large), the end of a run with its journal timer and
// ending sound, the undo, and the names file.
#include "editor_window.h"

#include "ui_editor_window.h"

#include "editor_host.h"
#include "editor_state.h"
#include "engine_state.h"
#include "job_guard.h"
#include "language_table.h"
#include "main_state.h"
#include "names_listing.h"
#include "options.h"
#include "preview_triggers.h"
#include "preview_window.h"
#include "progress_window.h"
#include "prompter.h"
#include "quiet_job_progress.h"
#include "rename_journal.h"
#include "run_driver.h"
#include "run_results.h"
#include "save_failure.h"
#include "undo_job.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

void TForm1::SpeedButton15Click()
{
    if (JobRunning())
        return;
    // A run starts: nothing deferred of the editor may act inside it.
    Timer3->stop();
    Timer4->stop();
    engineState().PreviewOnly = false;
    RunCurrentOperation();
}

void TForm1::SpeedButton21Click()
{
    if (m_preview)
        PreviewButtonClick(*m_preview);
}

void TForm1::RealtimePreview()
{
    if (m_preview)
        ::RealtimePreview(*m_preview);
}

void TForm1::ClearPreviewList()
{
    if (m_preview)
        m_preview->ClearRows();
}

void TForm1::RunCurrentOperation()
{
    if (JobRunning())
        return;
    const RunSettings controls = ReadRunSettings();
    mainState().EditScope = controls.Scope.EditScope; // the scope the checks read is the program's
    const DriverOutcome out = CheckCurrentOperation(controls, engineState(), prompter(), [this] {
        ui->GroupBox16->FindSampleItem();
        return mainState().ProbeCount;
    });
    WriteDriverChanges(out.Writes);
    FocusControl(out.Focus);
    switch (out.Action) {
    case DriverAction::StartRun:
        StartRun(out.Settings);
        break;
    case DriverAction::SaveNames:
        saveNames(out.Settings);
        break;
    case DriverAction::None:
        break;
    }
}

PassItems TForm1::collectPassItems(const RunSettings &settings) const
{
    PassItems items;
    items.CheckBoxes = host().listShowsCheckBoxes();
    // A walk of the folder needs no copy of the list (a realtime preview runs at nearly every
    // keystroke).
    if (PassTakesListRows(settings, items.CheckBoxes)) {
        const std::vector<SampleRow> rows = host().listRows();
        items.Rows.reserve(rows.size());
        for (const SampleRow &row : rows)
            items.Rows.push_back({row.caption, row.checked});
    }
    items.EditItemList = mainState().EditItemList;
    return items;
}

bool TForm1::savePendingJournal()
{
    // The timer's save is done here, now.
    Timer2->stop();
    if (SavePendingRenameJournal())
        return true;
    ShowSaveFailure(renameJournal().undoFilePath());
    return false;
}

void TForm1::StartRun(const RunSettings &settings)
{
    EngineState &st = engineState();
    if (st.PreviewOnly) {
        runPreviewPass(settings);
        st.CancelRequested = false;
        return;
    }
    // The previous run's renames become the undo file before this run records its own. When
    // they cannot be saved they stay in the journal with this run's, so none is lost.
    savePendingJournal();
    {
        const JobGuard guard;
        if (!guard.acquired())
            return;
        const MainState &s = mainState();
        m_job.Settings = settings;
        m_job.Items = collectPassItems(settings);
        if (m_progress && IsLargeRun(settings, s.EditItemList.size())) {
            if (!s.EditorOnlySession) {
                hide();
                if (m_preview)
                    m_preview->hide();
            }
            st.JobCode = JobKind::RenamePass;
            m_progress->RunModal([this](JobProgress &progress) { RunProgressJob(progress); });
        } else {
            const WaitCursor wait;
            QuietJobProgress quiet;
            runRenamePass(quiet);
        }
        m_job = PendingJob();
    }
    QCoreApplication::processEvents();
    FinishRun();
    st.CancelRequested = false;
}

void TForm1::runRenamePass(JobProgress &progress)
{
    EditorPassResults results(host(), m_preview, m_renameError);
    RunRenamePass(m_job.Settings, m_job.Items, engineState(), {prompter(), m_listings}, progress,
                  renameJournal(), results);
}

void TForm1::runPreviewPass(const RunSettings &settings)
{
    const JobGuard guard;
    if (!guard.acquired() || !m_preview)
        return;
    EngineState &st = engineState();
    const WaitCursor wait;
    st.PreviewRowCount = 0;
    m_preview->show();
    const PassItems items = collectPassItems(settings);
    EditorPassResults results(host(), m_preview, m_renameError);
    QuietJobProgress quiet;
    RunPreviewPass(settings, items, st, {prompter(), m_listings}, quiet, results);
    m_preview->ApplyWindowState();
    if (realtimeOn() && m_preview->isHidden())
        m_preview->show();
}

void TForm1::FinishRun()
{
    MainState &s = mainState();
    // A pass the journal stopped has said why in its own box.
    const bool journalStopped = !renameJournal().recordFailure().isEmpty();
    if (engineState().RenamedCount == 0) {
        // Nothing changed: the editor comes back for another try.
        show();
        if (!journalStopped)
            showMessage(GetLangText(129), GetLangText(295), BoxIcon::Information);
        return;
    }
    QCoreApplication::processEvents();
    if (programOptions().Options1) {
        // "Exit automatically after one operation": the journal is saved now, then the
        // program ends.
        if (!SaveRenameJournal())
            ShowSaveFailure(renameJournal().undoFilePath());
        host().closeMainWindow();
    } else {
        Timer2->start();
        s.RenameJustDone = true;
        closeAfterJob();
    }
    playEndingSound();
}

void TForm1::closeAfterJob()
{
    m_backClosing = true;
    close();
    m_backClosing = false;
    ReturnToBrowse();
}

void TForm1::Timer2Timer()
{
    Timer2->stop();
    // Where the journal could not keep its records, its box has named the data folder already;
    // the pairs stay, and the next save or the next start makes them the undo file.
    if (!SaveRenameJournal() && renameJournal().recordFailure().isEmpty())
        ShowSaveFailure(renameJournal().undoFilePath());
}

void TForm1::RunProgressJob(JobProgress &progress)
{
    EngineState &st = engineState();
    {
        const WaitCursor wait;
        progress.setPosition(0);
        switch (st.JobCode) {
        case JobKind::UndoDirect:
        case JobKind::UndoUnderProgress:
            if (m_job.Undo)
                m_job.Undo(progress);
            break;
        case JobKind::RenamePass:
            runRenamePass(progress);
            break;
        case JobKind::NamesWalk:
            if (m_job.Listing)
                m_job.Listing(progress);
            break;
        case JobKind::None:
            break;
        }
    }
    st.JobCode = JobKind::None;
    st.CancelRequested = false;
}

bool TForm1::RunUndo(const QStringList &lines)
{
    JournalPairs pairs = PairsOfLines(lines);
    return RunUndo(pairs);
}

bool TForm1::RunUndo(JournalPairs &pairs, bool listReadAfter)
{
    if (JobRunning())
        return false;
    const QString undoFile = renameJournal().undoFilePath();
    // Renames still waiting for the journal timer are the last run: they become the undo file,
    // and the undo takes that file. When they cannot be saved nothing is undone, as the file
    // holds an earlier run.
    if (!renameJournal().isEmpty() && (!savePendingJournal() || !LoadUndoFile(undoFile, pairs, prompter())))
        return false;

    const JobGuard guard;
    if (!guard.acquired())
        return false;
    EngineState &st = engineState();
    MainState &s = mainState();
    const JobKind code = UndoJobCode(2 * pairs.size());
    st.JobCode = code;
    const UndoSettings settings{s.FilesMode, s.ShownFolder, host().displayResultOption(), listReadAfter};
    EditorUndoList list(host());
    m_job.Undo = [&](JobProgress &progress) {
        RunUndoJob(code, pairs, undoFile, settings, list, progress, prompter(), st);
    };
    if (code == JobKind::UndoUnderProgress && m_progress) {
        m_progress->RunModal([this](JobProgress &progress) { RunProgressJob(progress); });
    } else {
        QuietJobProgress quiet;
        RunProgressJob(quiet);
    }
    m_job = PendingJob();
    s.EditItemList.clear();
    playEndingSound();
    return true;
}

void TForm1::SaveNamesToTextFile()
{
    if (JobRunning())
        return;
    saveNames(ReadRunSettings());
}

void TForm1::saveNames(const RunSettings &settings)
{
    MainState &s = mainState();
    const QString chosen = ui->Panel8->ExecuteSaveDialog1();
    if (chosen.isEmpty() || !editorState().OverwriteConfirmed)
        return;
    // A pending journal is the last run's undo file; the listing never touches it.
    savePendingJournal();
    // The listing reads the folders afresh: the preview's listings are not held meanwhile.
    m_listings.forget();

    SaveNamesRequest request;
    request.ChosenPath = chosen;
    request.OverwriteConfirmed = true;
    request.EditFolder = s.EditFolder;
    request.ChosenItems = s.EditItemList;
    request.CurrentOperation = s.CurrentOperation;
    request.Settings = settings.SaveNames;
    request.FallbackFolder = QDir::homePath();
    {
        const JobGuard guard;
        if (!guard.acquired())
            return;
        DesktopFileOpener opener;
        QuietJobProgress quiet;
        const ProgressWindowRunner underProgress = [this](const std::function<void(JobProgress &)> &job) {
            if (!m_progress) {
                QuietJobProgress direct;
                job(direct);
                return;
            }
            m_job.Listing = job;
            m_progress->RunModal([this](JobProgress &progress) { RunProgressJob(progress); });
            m_job.Listing = nullptr;
        };
        // The direct listing shows the hourglass; the Progress window sets its own.
        std::optional<WaitCursor> wait;
        if (settings.SaveNames.Layers != SaveNamesSettings::Content::AllLayers || s.EditFolder.isEmpty())
            wait.emplace();
        ::SaveNamesToTextFile(request, quiet, underProgress, opener, prompter(), engineState());
    }
    if (programOptions().Options1) {
        host().closeMainWindow();
        return;
    }
    s.RenameJustDone = true;
    closeAfterJob();
}
