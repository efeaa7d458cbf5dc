// The start path decisions.
#include "start_path.h"

#include "file_system.h"
#include "folder_probe.h"
#include "language_table.h"
#include "main_state.h"
#include "prompter.h"
#include "system_text.h"
#include "text_file.h"

#include <QFile>
#include <QFileInfo>

// The hand-over file sits in the program folder when the data folder is derived, else in the data
// folder.
QString HandOverFile()
{
    const MainState &s = mainState();
    return (s.DataFolderDerived ? s.ProgramFolder : s.DataFolder) + QStringLiteral("fn000.tmp");
}

// With no first argument the start is plain. With one, an existing hand-over file makes the start
// a hand-over, and otherwise the arguments are taken as paths.
StartKind ChooseStartKind(const QStringList &arguments, const QString &handOverFile)
{
    if (arguments.value(1).isEmpty())
        return StartKind::Plain;
    return QFileInfo::exists(handOverFile) ? StartKind::HandOver : StartKind::Paths;
}

// Returns false when the start should end: nothing was read, or a lone empty folder is refused.
bool TakeHandOver(const QString &handOverFile)
{
    MainState &s = mainState();
    bool ends = false;
    // Line by line into the list, never held whole; a file larger than a hand-over is read as
    // no items.
    s.EditItemList.clear();
    if (!readTextLineBytes(handOverFile, kHandOverFileLimit,
                           [&](QByteArrayView line, bool) { s.EditItemList.append(decodeSystemText(line)); }))
        s.EditItemList.clear();
    // The file goes even when reading failed, so a later start does not see a stale hand-over.
    QFile::remove(handOverFile);
    if (!s.EditItemList.isEmpty())
        s.SampleItemPath = s.EditItemList.at(0);
    else
        ends = true;

    // One folder alone becomes the edit folder, not a row. The probe's result is the sample, and
    // FolderProbeEmpty, read just after, decides whether to ask.
    if (s.EditItemList.size() == 1 && folderExists(s.EditItemList.at(0))) {
        s.EditFolder = s.EditItemList.at(0);
        s.EditItemList.clear();
        s.SampleItemPath = ProbeFolder(s.EditFolder, 1);
        if (s.FolderProbeEmpty) {
            // For these two operations an empty folder gives nothing to do, so the start just
            // ends.
            if (s.CurrentOperation == Operation::SaveFolder || s.CurrentOperation == Operation::Extension) {
                showMessage(QStringLiteral("There is no file in this folder."), GetLangText(295),
                            BoxIcon::Information);
                ends = true;
            } else if (showMessage(
                           QStringLiteral(
                               "There is no file in this folder, do you want to edit this folder name?"),
                           GetLangText(299), BoxIcon::Question, BoxButtons::YesNo,
                           BoxAnswer::Yes) == BoxAnswer::Yes) {
                s.EditScope = EditingScope::ThisFolder;
            } else {
                ends = true;
            }
        }
    }
    return !ends;
}

// A session that is only an editor, or one right after a rename, gets no rows from the arguments
// or the last folder.
StartRows ChooseStartRows(bool autoloadFolder, const QString &lastFolder)
{
    const MainState &s = mainState();
    const QStringList &args = s.Arguments;
    auto absolute = [](const QString &path) { return absolutePath(path); };
    StartRows rows;
    if (!s.EditorOnlySession && !s.RenameJustDone) {
        if (s.StartedWithArguments && !args.value(2).isEmpty()) {
            // Arguments are read up to the first empty one. For example, "prog a b" gives two
            // absolute rows, a and b.
            for (int i = 1; !args.value(i).isEmpty(); ++i)
                rows.paths.append(absolute(args.value(i)));
        } else if (s.StartedWithArguments) {
            const QString path = absolute(args.value(1));
            if (folderExists(path))
                rows.folder = path;
            else
                rows.paths.append(path);
        } else if (autoloadFolder && s.CurrentOperation != Operation::SaveChosen) {
            // The last folder; a start that shows handed-over paths keeps them instead.
            if (folderExists(lastFolder))
                rows.folder = lastFolder;
        }
    }
    // Handed-over items are added for SaveChosen even when the other branches added nothing.
    if (s.CurrentOperation == Operation::SaveChosen)
        rows.paths.append(s.EditItemList);
    return rows;
}
