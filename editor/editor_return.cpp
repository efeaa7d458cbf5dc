// The editor's return to the main list after Back or after a run: the session's items, the
// result counts, the history, the re-listing and the reset.
#include "editor_window.h"

#include "ui_editor_window.h"

#include "editor_host.h"
#include "editor_state.h"
#include "engine_state.h"
#include "file_manager.h"
#include "language_table.h"
#include "main_state.h"
#include "preview_window.h"
#include "progress_window.h"
#include "save_failure_batch.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QTimer>

namespace {

// Opens the move target folder (stored with a trailing "/") in the file manager.
void openMoveTarget(const QString &target)
{
    if (target.isEmpty())
        return;
    QString folder = target;
    if (folder.size() > 1)
        folder.chop(1);
    QDesktopServices::openUrl(localFileUrl(folder));
}

} // namespace

void TForm1::ReturnToBrowse()
{
    MainState &s = mainState();
    EditorState &e = editorState();
    if (s.CurrentOperation == QLatin1String("Browsefile") || m_returning)
        return;

    // Nothing deferred of the editor may act from here on; files that cannot be saved on
    // the way are reported once, at the end.
    m_returning = true;
    Timer3->stop();
    Timer4->stop();
    SaveFailureBatch saveFailures;
    const bool afterRun = s.RenameJustDone;
    const QString op = s.CurrentOperation;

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

    if (s.EditorOnlySession && !host().mainWindowMaximized())
        host().showMainWindowAt(s.SavedMainTop);

    if (!afterRun) {
        // Back without a run: an editor-only session hands its items to the main list.
        if (s.EditorOnlySession) {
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
    } else {
        if (!host().displayResultOption())
            host().clearList();
        if (op != QLatin1String("Removpart") && op != QLatin1String("Changexten"))
            AddUsedStringsToHistory();
        // A save renames nothing; the counts would be those of an earlier pass.
        if (op != QLatin1String("Savealls") && op != QLatin1String("Savesomes"))
            host().setStatusText(1, QString::number(engineState().RenamedCount) + u' ' + GetLangText(291) +
                                        QString::number(engineState().FailedCount) + u' ' + GetLangText(292));
    }

    QCoreApplication::processEvents();
    s.EditItemList.clear();

    const QString moveTarget = ui->Button3->toolTip();
    if (!s.EditFolder.isEmpty()) {
        s.FilesMode = false;
        if (afterRun) {
            if (ui->CheckBox34->isChecked()) {
                if (ui->CheckBox35->isChecked())
                    openMoveTarget(moveTarget);
                s.ReturnedFromRun = true;
            } else {
                host().putUsedFolderOnTop(s.EditFolder);
                QCoreApplication::processEvents();
            }
        }
        if (s.EditorOnlySession || afterRun)
            host().listFolderAgain();
    } else {
        if (afterRun && ui->CheckBox34->isChecked() && ui->CheckBox35->isChecked())
            openMoveTarget(moveTarget);
        s.FilesMode = true;
        host().setStatusText(0, QString::number(host().listRowCount()) + u' ' + GetLangText(389));
    }

    // Back to browsing.
    s.CurrentOperation = QStringLiteral("Browsefile");
    ui->RichEdit2->clear();
    s.ProbeCount = 0;
    e.InsertCursorPos = 0;
    e.SaveNamesIndent = QStringLiteral("  ");
    s.SampleItemPath.clear();
    host().restartHousekeeping();
    ui->CheckBox34->setChecked(false);
    ui->CheckBox35->hide();
    ui->Button3->hide();
    ui->Button3->setToolTip(QString());
    m_returning = false;
    endWait();
}
