// The sample item of an editing scope.
#include "sample_item.h"

#include "file_system.h"
#include "folder_probe.h"
#include "language_table.h"
#include "prompter.h"

namespace {

// Shows the Information box for message text `text` under caption text 295 and returns "", so each
// failing case can return its result directly.
QString nothingFound(Prompter &boxes, int text)
{
    showMessage(boxes, GetLangText(text), GetLangText(295), BoxIcon::Information);
    return QString();
}

// The first row from the top that is checked (when check boxes show) and whose item fits.
template<typename Fits>
QString firstRow(const SampleScope &scope, Fits fits)
{
    for (const SampleRow &row : scope.Rows) {
        // Without check boxes every row counts; with them, unchecked rows are skipped.
        if (scope.CheckBoxesShown && !row.checked)
            continue;
        // EditFolder ends in "/", so the caption makes a full path; the first non-empty result
        // from fits ends the scan.
        const QString found = fits(scope.EditFolder + row.caption);
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

} // namespace

QString FindSampleItem(const SampleScope &scope, Prompter &boxes)
{
    const QString &folder = scope.EditFolder;
    switch (scope.EditScope) {
    case EditingScope::ThisFolder:
        return folderExists(folder) ? folder : nothingFound(boxes, 133);
    case EditingScope::CheckedFiles: {
        const QString file =
            firstRow(scope, [](const QString &path) { return fileExists(path) ? path : QString(); });
        // A checked file wins; when none is found and subfolders are left out, "" comes back with
        // no message box.
        if (!file.isEmpty() || !scope.IncludeSubfolders)
            return file;
        return firstRow(scope, [](const QString &path) {
            return isFolderEntry(path) ? ProbeFolder(path, 1) : QString();
        });
    }
    case EditingScope::FolderNames: {
        const QString sub = ProbeFolder(folder, 2);
        return sub.isEmpty() ? nothingFound(boxes, 132) : sub;
    }
    // AllFiles leaves the switch and takes the steps below.
    case EditingScope::AllFiles:
        break;
    }
    const QString file = ProbeFolder(folder, 1);
    if (!file.isEmpty())
        return file;
    // Only SaveFolder goes on when this probe finds nothing; every other operation reports text
    // 130.
    if (scope.CurrentOperation != Operation::SaveFolder)
        return nothingFound(boxes, 130);
    if (!scope.IncludeSubfolders)
        return QString();
    const QString deeper = ProbeFolder(folder, 3);
    return deeper.isEmpty() ? nothingFound(boxes, 131) : deeper;
}
