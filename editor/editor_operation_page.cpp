// The editor's operation page for the current operation: which page shows, the target
// and current-name texts, the page places, the placement beside the Preview window, the
// captions and switching operations with the editor's own buttons.
#include "editor_window.h"

#include "ui_editor_window.h"

#include "editor_host.h"
#include "file_system.h"
#include "file_texts.h"
#include "job_guard.h"
#include "language_table.h"
#include "main_state.h"
#include "preview_window.h"
#include "prompter.h"
#include "system_text.h"
#include "timer_util.h"

void TForm1::PrepareOperationPage()
{
    const MainState &s = mainState();
    if (s.EditFolder.isEmpty())
        showFilesTarget();
    else
        showFolderTarget();
    showOperationPage(s.CurrentOperation);
    placeWindows();
}

void TForm1::showFilesTarget()
{
    // Chosen files: their count, no scope group, the pages move up into its place.
    const MainState &s = mainState();
    ui->Label2->setText(GetLangText(276));
    if (!s.EditorOnlySession && host().listShowsCheckBoxes())
        ui->Label1->setText(host().statusText(0));
    else
        ui->Label1->setText(GetLangText(293) + u' ' + QString::number(s.EditItemList.size()) + u' ' +
                            GetLangText(389));
    ui->NameRow->showSample(s.SampleItemPath);
    ui->Label1->setToolTip(QString());
    ui->GroupBox16->hide();
    placePages(ui->GroupBox16->y() + 3);
    ui->Panel7->move(ui->Panel7->x(), ui->GroupBox16->y() + 6);
}

void TForm1::showFolderTarget()
{
    // A folder: its path (long ones shortened in the middle), the scope group.
    const MainState &s = mainState();
    QString text = s.EditFolder;
    if (text.size() >= 84)
        text = text.left(38) + QStringLiteral(" ... ") + text.mid(text.size() - 46, 26);
    ui->Label2->setText(GetLangText(37));
    ui->Label1->setText(shownText(text));
    ui->Label1->setToolTip(shownText(s.EditFolder));
    ui->GroupBox16->showTypeFilter(true);
    if (s.CurrentOperation == Operation::SaveFolder) {
        ui->GroupBox16->hide();
    } else {
        ui->GroupBox16->show();
        placePages(ui->GroupBox16->y() + ui->GroupBox16->height() + 3);
    }
    if (s.EditScope != EditingScope::ThisFolder) {
        ui->NameRow->showSample(s.SampleItemPath);
    } else {
        // The folder's path without its trailing "/", as the scope box shows it.
        ui->NameRow->showName(ExtractBaseName(s.EditFolder), withoutTrailingSlash(s.EditFolder));
        ui->GroupBox16->SetBoxScope(EditingScope::ThisFolder);
    }
}

void TForm1::placePages(int top)
{
    for (QWidget *page :
         std::initializer_list<QWidget *>{ui->Panel2, ui->Panel3, ui->Panel4, ui->Panel6, ui->Panel7})
        page->move(page->x(), top);
}

void TForm1::showOperationPage(Operation op)
{
    const MainState &s = mainState();
    if (op == Operation::Extension) {
        // The old extension without its dot; the type filter does not apply to extensions.
        ui->Panel3->setOldExtension(ExtractExtension(s.SampleItemPath).mid(1));
        ui->GroupBox16->showTypeFilter(false);
    }
    // The operation's own page shows, every other one hides.
    for (EditorPage *page : pages())
        page->setVisible(page->operation() == op);

    const bool save = op == Operation::SaveFolder;
    if (op == Operation::Extension || save)
        ui->NameRow->showNameText(ExtractFileName(s.SampleItemPath));
    ui->SpeedButton21->setEnabled(!save);
    ui->SpeedButton9->setVisible(save);
    ui->SpeedButton15->setVisible(!save);
    ui->MoveRow->showCheckBox(!save);
}

void TForm1::placeWindows()
{
    // With realtime preview the two windows stand side by side; a save shows no preview.
    if (m_preview)
        m_preview->FollowEditor(this, realtimeOn() && mainState().CurrentOperation != Operation::SaveFolder);
    startTimerIfInactive(Timer3);
}

void TForm1::UpdateEditorCaptions()
{
    const QString name = host().buttonCaption(mainState().CurrentOperation);
    setWindowTitle(name + QStringLiteral(" - Torvane "));
    if (m_preview)
        m_preview->setWindowTitle(ui->SpeedButton21->text() + QStringLiteral(" - ") + name);
}

void TForm1::switchOperation(Operation operation)
{
    if (JobRunning())
        return;
    MainState &s = mainState();
    if (s.CurrentOperation == operation)
        return;
    s.CurrentOperation = operation;
    PrepareOperationPage();
    UpdateEditorCaptions();
}

void TForm1::SpeedButton2Click()
{
    switchOperation(Operation::Remove);
}

void TForm1::SpeedButton3Click()
{
    switchOperation(Operation::Replace);
}

void TForm1::SpeedButton6Click()
{
    switchOperation(Operation::Insert);
}

void TForm1::SpeedButton7Click()
{
    switchOperation(Operation::Change);
}

void TForm1::SpeedButton8Click()
{
    if (JobRunning())
        return;
    // Folder names have no extension.
    if (ScopeNamesFolders(ui->GroupBox16->BoxScope())) {
        showMessage(GetLangText(212), GetLangText(295), BoxIcon::Information);
        return;
    }
    switchOperation(Operation::Extension);
}
