// The editor's operation page for the current operation word: which page shows, the target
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

namespace {

bool is(const QString &word, const char *literal)
{
    return word == QLatin1String(literal);
}

} // namespace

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
    if (is(s.CurrentOperation, "Savealls")) {
        ui->GroupBox16->hide();
    } else {
        ui->GroupBox16->show();
        placePages(ui->GroupBox16->y() + ui->GroupBox16->height() + 3);
    }
    if (s.EditScope != 3) {
        ui->NameRow->showSample(s.SampleItemPath);
    } else {
        // The folder's path without its trailing "/", as the scope box shows it.
        QString path = s.EditFolder;
        if (path.size() > 1 && path.endsWith(u'/'))
            path.chop(1);
        ui->NameRow->showName(ExtractBaseName(s.EditFolder), path);
        ui->GroupBox16->SetScopeBoxIndex(3);
    }
}

void TForm1::placePages(int top)
{
    for (QWidget *page :
         std::initializer_list<QWidget *>{ui->Panel2, ui->Panel3, ui->Panel4, ui->Panel6, ui->Panel7})
        page->move(page->x(), top);
}

void TForm1::showOperationPage(const QString &op)
{
    const MainState &s = mainState();
    ui->Panel4->setVisible(is(op, "Removpart"));
    ui->Panel6->setVisible(is(op, "Replapart"));
    ui->Panel2->setVisible(is(op, "Addnewnum"));
    ui->Panel7->setVisible(is(op, "Changnew"));

    if (is(op, "Changexten")) {
        // The old extension without its dot; the type filter does not apply to extensions.
        ui->Panel3->setOldExtension(ExtractExtension(s.SampleItemPath).mid(1));
        ui->Panel3->show();
        ui->GroupBox16->showTypeFilter(false);
        ui->NameRow->showNameText(ExtractFileName(s.SampleItemPath));
    } else {
        ui->Panel3->hide();
    }

    const bool save = is(op, "Savealls");
    ui->Panel8->setVisible(save);
    if (save)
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
        m_preview->FollowEditor(this,
                                realtimeOn() && mainState().CurrentOperation != QLatin1String("Savealls"));
    startTimerIfInactive(Timer3);
}

void TForm1::UpdateEditorCaptions()
{
    const QString name = host().buttonCaption(OperationButton(mainState().CurrentOperation));
    setWindowTitle(name + QStringLiteral(" - Torvane "));
    if (m_preview)
        m_preview->setWindowTitle(ui->SpeedButton21->text() + QStringLiteral(" - ") + name);
}

void TForm1::switchOperation(const QString &word)
{
    if (JobRunning())
        return;
    MainState &s = mainState();
    if (s.CurrentOperation == word)
        return;
    s.CurrentOperation = word;
    PrepareOperationPage();
    UpdateEditorCaptions();
}

void TForm1::SpeedButton2Click()
{
    switchOperation(QStringLiteral("Removpart"));
}

void TForm1::SpeedButton3Click()
{
    switchOperation(QStringLiteral("Replapart"));
}

void TForm1::SpeedButton6Click()
{
    switchOperation(QStringLiteral("Addnewnum"));
}

void TForm1::SpeedButton7Click()
{
    switchOperation(QStringLiteral("Changnew"));
}

void TForm1::SpeedButton8Click()
{
    if (JobRunning())
        return;
    // Folder names have no extension.
    const int scope = ui->GroupBox16->ScopeBoxIndex();
    if (scope == 2 || scope == 3) {
        showMessage(GetLangText(212), GetLangText(295), BoxIcon::Information);
        return;
    }
    switchOperation(QStringLiteral("Changexten"));
}
