// The editor's return to the main list after Back or after a run: the session's items, the
// result counts, the history, the re-listing and the reset.
#include "editor_window.h"

#include "ui_editor_window.h"

#include "editor_host.h"
#include "editor_state.h"
#include "engine_state.h"
#include "language_table.h"
#include "main_state.h"
#include "preview_window.h"
#include "progress_window.h"
#include "save_failure_batch.h"

#include <QCoreApplication>
#include <QTimer>

void TForm1::ReturnToBrowse()
{
    MainState &s = mainState();
    if (s.CurrentOperation == Operation::Browse || m_returning)
        return;

    // Nothing deferred of the editor may act from here on; files that cannot be saved on
    // the way are reported once, at the end.
    m_returning = true;
    Timer3->stop();
    Timer4->stop();
    SaveFailureBatch saveFailures;
    const bool afterRun = s.RenameJustDone;
    const Operation op = s.CurrentOperation;
    hideForReturn();
    if (s.EditorOnlySession && !host().mainWindowMaximized())
        host().showMainWindowAt(s.SavedMainTop);
    if (!afterRun)
        handItemsToList();
    else
        reportRun(op);
    QCoreApplication::processEvents();
    s.EditItemList.clear();
    listAfterReturn(afterRun);
    resetAfterReturn();
    m_returning = false;
    endWait();
}

void TForm1::hideForReturn()
{
    hide();
    if (m_progress)
        m_progress->close();
    if (m_preview) {
        m_preview->close();
        // The rows belong to this session's folder and inputs; the next session must not
        // show them beside its own editor as if they were its names.
        m_preview->ClearRows();
    }
    QCoreApplication::processEvents();
}

void TForm1::handItemsToList()
{
    // Back without a run: an editor-only session hands its items to the main list.
    MainState &s = mainState();
    if (!s.EditorOnlySession)
        return;
    if (s.EditFolder.isEmpty()) {
        s.FilesMode = true;
        const QStringList items = s.EditItemList;
        for (const QString &path : items) {
            QCoreApplication::processEvents();
            host().addListItem(path);
        }
    } else {
        s.FilesMode = false;
        host().setFolderBoxText(s.EditFolder);
    }
}

void TForm1::reportRun(Operation op)
{
    if (!host().displayResultOption())
        host().clearList();
    if (op != Operation::Remove && op != Operation::Extension)
        AddUsedStringsToHistory();
    // A save renames nothing; the counts would be those of an earlier pass.
    if (op != Operation::SaveFolder && op != Operation::SaveChosen)
        host().setStatusText(1, QString::number(engineState().RenamedCount) + u' ' + GetLangText(291) +
                                    QString::number(engineState().FailedCount) + u' ' + GetLangText(292));
}

void TForm1::listAfterReturn(bool afterRun)
{
    MainState &s = mainState();
    if (!s.EditFolder.isEmpty()) {
        s.FilesMode = false;
        if (afterRun) {
            if (ui->MoveRow->moveChosen()) {
                ui->MoveRow->openTargetIfWanted();
                s.ReturnedFromRun = true;
            } else {
                host().putUsedFolderOnTop(s.EditFolder);
                QCoreApplication::processEvents();
            }
        }
        if (s.EditorOnlySession || afterRun)
            host().listFolderAgain();
    } else {
        if (afterRun && ui->MoveRow->moveChosen())
            ui->MoveRow->openTargetIfWanted();
        s.FilesMode = true;
        host().setStatusText(0, QString::number(host().listRowCount()) + u' ' + GetLangText(389));
    }
}

void TForm1::resetAfterReturn()
{
    // Back to browsing.
    MainState &s = mainState();
    EditorState &e = editorState();
    s.CurrentOperation = Operation::Browse;
    ui->NameRow->clear();
    s.ProbeCount = 0;
    e.InsertCursorPos = 0;
    e.SaveNamesIndent = QStringLiteral("  ");
    s.SampleItemPath.clear();
    host().restartHousekeeping();
    ui->MoveRow->reset();
    m_listings.forget();
}
