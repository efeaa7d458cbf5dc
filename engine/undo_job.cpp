// The undo job over the pairs of the undo file.
#include "undo_job.h"

#include "engine_state.h"
#include "file_system.h"
#include "language_table.h"
#include "prompter.h"
#include "rename_journal.h"
#include "safe_rename.h"
#include "save_failure.h"
#include "text_file.h"

#include <QFile>

#include <unistd.h>
#include <vector>

namespace {

QString fileNamePart(const QString &path)
{
    return path.mid(path.lastIndexOf(u'/') + 1);
}

QString folderPart(const QString &path)
{
    return path.left(path.lastIndexOf(u'/') + 1);
}

void showFileError(const QString &text, const QString &path)
{
    showMessage(text + path, GetLangText(296), BoxIcon::Error);
}

bool deleteUndoFile(const QString &undoFile)
{
    const QByteArray path = systemPath(undoFile);
    if (::access(path.constData(), F_OK) != 0)
        return true;
    setFileReadOnly(undoFile, false);
    return ::unlink(path.constData()) == 0;
}

void updateRow(const QString &renamed, const QString &old, const UndoSettings &settings, UndoListView &list)
{
    if (settings.FilesMode) {
        const int row = list.lastRowWithCaption(renamed);
        if (row >= 0)
            list.setRowCaption(row, old);
        return;
    }
    if (settings.ShownFolder.isEmpty() || !renamed.startsWith(settings.ShownFolder))
        return;
    const QString caption = renamed.mid(settings.ShownFolder.size());
    if (caption.isEmpty() || caption.contains(u'/'))
        return; // no row of the listed folder shows it
    const int row = list.lastRowWithCaption(caption);
    if (row >= 0)
        list.setRowCaption(row, fileNamePart(old));
}

} // namespace

bool LoadUndoFile(const QString &undoFile, QStringList &lines)
{
    if (!readTextLines(undoFile, lines)) {
        showFileError(QStringLiteral("Could not read the file: "), undoFile);
        return false;
    }
    // Every line of the file ends in a line end; a last line without one was cut short and
    // may name a wrong path.
    QFile file(undoFile);
    if (!lines.isEmpty() && file.open(QIODevice::ReadOnly) && file.size() >= 2) {
        const QByteArray head = file.read(2);
        char last = 0;
        const bool utf16 = head == "\xff\xfe" || head == "\xfe\xff";
        if (!utf16 && file.seek(file.size() - 1) && file.getChar(&last) && last != '\n' && last != '\r')
            lines.removeLast();
    }
    return true;
}

int UndoJobCode(qsizetype lineCount)
{
    return lineCount <= 60 ? 1 : 2;
}

UndoResult RunUndoJob(int jobCode, const QStringList &lines, const QString &undoFile,
                      const UndoSettings &settings, UndoListView &list, JobProgress &progress,
                      EngineState &state)
{
    UndoResult result;
    if (state.JobCode != 0 && state.JobCode != jobCode)
        return result;
    state.JobCode = jobCode;

    const qsizetype pairs = lines.size() / 2;
    progress.setPosition(0);
    if (jobCode == 2)
        progress.setMaximum(int(pairs * 2));

    std::vector<char> restored(size_t(pairs), 0);
    bool cancelled = false;
    QString knownFolder; // a folder seen to exist since the last folder came back
    for (qsizetype k = pairs - 1; k >= 0; --k) {
        if (state.CancelRequested) {
            cancelled = true;
            break;
        }
        const QString &renamed = lines.at(2 * k);
        const QString &old = lines.at(2 * k + 1);
        EntryInfo info;
        if (!entryInfo(renamed, info)) {
            const BoxAnswer answer =
                showMessage(QStringLiteral("The renamed file do not exist, continue?"), GetLangText(299),
                            BoxIcon::Question, BoxButtons::OkCancel, BoxAnswer::Ok);
            if (answer != BoxAnswer::Ok) {
                state.CancelRequested = true;
                cancelled = true;
                break;
            }
            progress.pumpEvents();
            continue; // nothing to rename back; the pair stays in the undo file
        }

        // A name the pass left as it was (renamed onto itself) is already in place.
        bool back = renamed == old;
        if (!back) {
            const QString folder = folderPart(old);
            if (folder != knownFolder) {
                if (!folderExists(folder))
                    makeFolder(folder);
                knownFolder = folderExists(folder) ? folder : QString();
            }
            back = renameNoReplace(renamed, old);
            if (back && info.isFolder)
                knownFolder.clear(); // folders below it have moved
        }
        if (back) {
            restored[size_t(k)] = 1;
            ++result.Restored;
            updateRow(renamed, old, settings, list);
            if (jobCode == 2) {
                progress.showNames(fileNamePart(renamed), fileNamePart(old));
                progress.step(2);
            }
        }
        progress.pumpEvents();
    }

    // The pairs still to be restored, in their order in the file.
    QStringList remaining;
    for (qsizetype k = 0; k < pairs; ++k) {
        if (!restored[size_t(k)]) {
            remaining.append(lines.at(2 * k));
            remaining.append(lines.at(2 * k + 1));
        }
    }
    result.NotRestored = int(remaining.size() / 2);

    if (pairs == 0) {
        result.Ending = UndoEnding::NothingToUndo;
        list.setStatusText(QStringLiteral("The undo file holds nothing to restore."));
        if (!deleteUndoFile(undoFile)) {
            result.FileError = true;
            showFileError(QStringLiteral("Could not delete the file: "), undoFile);
        }
    } else if (cancelled) {
        result.Ending = UndoEnding::Cancelled;
        list.setStatusText(QStringLiteral("Undo is cancelled."));
        if (result.Restored > 0 && !writeUndoFile(undoFile, remaining)) {
            result.FileError = true;
            ShowSaveFailure(undoFile);
        }
    } else if (remaining.isEmpty()) {
        result.Ending = UndoEnding::Completed;
        if (!deleteUndoFile(undoFile)) {
            result.FileError = true;
            showFileError(QStringLiteral("Could not delete the file: "), undoFile);
        }
        list.setStatusText(GetLangText(30));
        if (!settings.DisplayResultAfterRename)
            list.clearList();
    } else {
        result.Ending = UndoEnding::Partial;
        if (result.Restored > 0 && !writeUndoFile(undoFile, remaining)) {
            result.FileError = true;
            ShowSaveFailure(undoFile);
        }
        list.setStatusText(QString::number(result.NotRestored) +
                           QStringLiteral(" items could not be restored; Undo will try them again."));
        if (!settings.DisplayResultAfterRename)
            list.clearList();
    }

    state.JobCode = 0;
    state.CancelRequested = false;
    return result;
}
