// The main window's operation buttons and the launcher of the rename editor, "Rename in
// another session", the deferred step of a second program's start (Timer3) and Undo.
#include "main_window.h"

#include "ui_main_window.h"

#include "editor_scope_group.h"
#include "editor_window.h"
#include "file_list_model.h"
#include "job_guard.h"
#include "language_table.h"
#include "launch.h"
#include "listing_state.h"
#include "main_state.h"
#include "program_windows.h"
#include "prompter.h"
#include "rename_journal.h"
#include "save_failure.h"
#include "undo_job.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

const QString kWaitForListing = QStringLiteral("Please wait for finish load files.");

void inform(const QString &text)
{
    showMessage(text, GetLangText(295), BoxIcon::Information);
}

} // namespace

bool TForm4::listingBusy() const
{
    return listingState().EnumerationRunning || Timer4->isActive();
}

void TForm4::SpeedButton1Click()
{
    launch(Operation::Remove);
}

void TForm4::SpeedButton2Click()
{
    launch(Operation::Replace);
}

void TForm4::SpeedButton6Click()
{
    launch(Operation::Insert);
}

void TForm4::SpeedButton7Click()
{
    launch(Operation::Change);
}

void TForm4::SpeedButton8Click()
{
    launch(Operation::Extension);
}

void TForm4::launch(Operation operation)
{
    mainState().CurrentOperation = operation;
    OpenEditor();
}

void TForm4::SpeedButton9Click()
{
    launch(SaveButtonOperation(mainState().FilesMode));
}

void TForm4::OpenEditor()
{
    MainState &s = mainState();
    TForm1 *editor = forms().Form1;
    if (!editor || JobRunning()) {
        s.CurrentOperation = Operation::Browse;
        return;
    }

    LaunchInput in;
    in.CurrentOperation = s.CurrentOperation;
    in.ListingBusy = listingBusy();
    in.FolderBoxText = m_folderBox->text();
    in.FilesMode = s.FilesMode;
    in.ShownFolder = s.ShownFolder;
    in.CheckBoxesShown = m_list->model().checkBoxesShown();
    in.Scope = editor->Scope().BoxScope();
    const FileListModel &model = m_list->model();
    in.Rows.reserve(size_t(model.count()));
    for (int i = 0; i < model.count(); ++i)
        in.Rows.push_back({model.row(i).caption, model.row(i).checked, false});
    for (const int row : ui->ListView1->selectedRowNumbers())
        in.Rows[size_t(row)].selected = true;

    const LaunchPlan plan = PlanLaunch(in);
    if (!in.ListingBusy) {
        listingState().AbortEnumeration = false;
        m_folderBox->showText(plan.FolderBoxText);
    }
    if (plan.Step == LaunchStep::Refuse) {
        s.CurrentOperation = Operation::Browse;
        inform(plan.Message);
        if (plan.ClearList)
            ClearList();
        return;
    }

    s.EditFolder = plan.EditFolder;
    s.EditItemList = plan.EditItemList;
    s.SampleItemPath = plan.SampleItemPath;
    if (plan.Step == LaunchStep::SaveNamesNow) {
        editor->SaveNamesToTextFile();
        s.CurrentOperation = Operation::Browse;
        return;
    }
    if (plan.ScopeChanged) {
        editor->Scope().SetBoxScope(plan.Scope);
        s.EditScope = plan.Scope;
    }
    if (!s.FilesMode && s.SampleItemPath.isEmpty())
        s.SampleItemPath = editor->Scope().FindSampleItem(); // may say that the scope holds nothing
    s.EditorOnlySession = false;
    s.ProbeCount = 0;
    editor->ShowEditorFace();
    editor->ShowModalEditor();
}

void TForm4::Remove2Click()
{
    RenameInAnotherSession(Operation::Remove);
}

void TForm4::Replace1Click()
{
    RenameInAnotherSession(Operation::Replace);
}

void TForm4::Insert1Click()
{
    RenameInAnotherSession(Operation::Insert);
}

void TForm4::Change1Click()
{
    RenameInAnotherSession(Operation::Change);
}

void TForm4::Extension1Click()
{
    RenameInAnotherSession(Operation::Extension);
}

void TForm4::Save1Click()
{
    RenameInAnotherSession(Operation::SaveFolder);
}

void TForm4::RenameInAnotherSession(Operation operation)
{
    const MainState &s = mainState();
    const std::vector<int> rows = ui->ListView1->selectedRowNumbers();
    if (rows.empty())
        return;
    QStringList paths;
    for (const int row : rows)
        paths.append(m_list->rowPath(row));

    const QString handOver = HandOverFileIn(s.DataFolder);
    QString refused;
    switch (HandOverToSecondProgram(s.ProgramFile, operation, paths, handOver, &refused)) {
    case HandOverResult::Refused:
        inform(QStringLiteral("This name holds a line break and cannot be handed over: ") + refused);
        return;
    case HandOverResult::WriteFailed:
        ShowSaveFailure(handOver);
        return;
    case HandOverResult::StartFailed:
        inform(QStringLiteral("The second program could not be started."));
        return;
    case HandOverResult::Started:
        break;
    }
    // The second program has the rows now; this list forgets them.
    m_list->removeSelectedRows();
    QCoreApplication::processEvents();
    UpdateListCounts(-1);
}

void TForm4::Timer3Timer()
{
    Timer3->stop();
    MainState &s = mainState();
    TForm1 *editor = forms().Form1;
    // Nothing was handed over that can be edited: the program is ending.
    if (Timer1->isActive() || !editor)
        return;
    if (s.CurrentOperation == Operation::SaveChosen) {
        // The options and the chosen items' rows first, so the save reads the user's options
        // and the list shows the items however long the save dialog stays open.
        if (s.FirstTimerTick)
            Timer2Timer();
        editor->SaveNamesToTextFile();
        s.CurrentOperation = Operation::Browse;
        return;
    }
    // Browsing names no editor face and would leave the editor nothing to return to: the main
    // window shows the items instead.
    if (s.CurrentOperation == Operation::Browse) {
        showHandedOverItems();
        return;
    }
    editor->ShowEditorFace();
    editor->ShowModeless();
    // Should the editor not stay open, the main window must not stay out of sight.
    if (editor->isHidden() && !isVisible())
        showHandedOverItems();
}

void TForm4::showHandedOverItems()
{
    MainState &s = mainState();
    m_parked = false;
    show();
    if (s.EditFolder.isEmpty()) {
        s.FilesMode = true;
        for (const QString &path : std::as_const(s.EditItemList))
            AddListItem(path, QString(), QString(), QString());
        m_list->showItemCount();
    } else {
        RequestEnumeration(s.EditFolder, true);
    }
    s.EditItemList.clear();
    s.SampleItemPath.clear();
    s.CurrentOperation = Operation::Browse;
    Timer2->start();
}

void TForm4::updateUndoButton()
{
    ui->SpeedButton10->setEnabled(QFileInfo::exists(UndoFilePath(UndoFolderOf(mainState().DataFolder))));
}

void TForm4::SpeedButton10Click()
{
    MainState &s = mainState();
    TForm1 *editor = forms().Form1;
    if (!editor || JobRunning())
        return;
    if (listingBusy()) {
        inform(kWaitForListing);
        return;
    }
    if (showMessage(GetLangText(29), ui->SpeedButton10->text() + u' ' + GetLangText(299), BoxIcon::Question,
                    BoxButtons::YesNo, BoxAnswer::Yes) != BoxAnswer::Yes)
        return;
    // The editor saves the journal of a run that has just ended and undoes that instead.
    JournalPairs pairs;
    if (renameJournal().isEmpty() &&
        !LoadUndoFile(UndoFilePath(UndoFolderOf(s.DataFolder)), pairs, prompter()))
        return;
    // A folder is listed again right after the undo: its rows need no update one by one.
    if (!editor->RunUndo(pairs, !s.FilesMode))
        return;
    pairs = JournalPairs(); // not held while the list is read again

    // The list again: chosen files keep the rows that still exist; a folder is listed again
    // once no listing runs, without a Back entry.
    if (!s.FilesMode)
        m_folderBox->showText(s.ShownFolder);
    Refresh1Click();
    updateUndoButton();
}
