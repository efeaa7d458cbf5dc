// The one table of the operations, and the words and scopes read into typed values.
#include "operations.h"

#include "file_system.h"

namespace {

// Row order is menu order, and OperationRows and MenuOperations both follow it. Both saves share
// caption 5 and hint 261, but only SaveFolder has inMenus set, so Save keeps one menu place.
// SaveChosen has no help page and cannot come from a file manager's entry list; it still accepts
// its word from the helper.
const OperationRow kOperations[] = {
    {Operation::Browse, "Browsefile", false, false, -1, -1, nullptr},
    {Operation::Remove, "Removpart", true, true, 0, 256, "Remove.htm"},
    {Operation::Replace, "Replapart", true, true, 1, 257, "Replace.htm"},
    {Operation::Insert, "Addnewnum", true, true, 2, 258, "Insert.htm"},
    {Operation::Change, "Changnew", true, true, 3, 259, "Change.htm"},
    {Operation::Extension, "Changexten", true, true, 4, 260, "Change ext.htm"},
    {Operation::SaveFolder, "Savealls", true, true, 5, 261, "Save.htm"},
    {Operation::SaveChosen, "Savesomes", false, true, 5, 261, nullptr},
};

// OperationRowOf returns this row for Operation::Unknown, the one value missing from kOperations.
// Callers then get an empty word, -1 captions and a null help page instead of a missing row.
const OperationRow kUnknown{Operation::Unknown, "", false, false, -1, -1, nullptr};

} // namespace

std::span<const OperationRow> OperationRows()
{
    return kOperations;
}

const OperationRow &OperationRowOf(Operation operation)
{
    // This is a linear search over eight rows, and the first row whose operation matches wins.
    for (const OperationRow &row : kOperations) {
        if (row.operation == operation)
            return row;
    }
    return kUnknown;
}

QList<Operation> MenuOperations()
{
    QList<Operation> operations;
    for (const OperationRow &row : kOperations) {
        if (row.inMenus)
            operations.append(row.operation);
    }
    return operations;
}

Operation OperationOfWord(QStringView word)
{
    for (const OperationRow &row : kOperations) {
        // The comparison is exact and case-sensitive. Every row's word is non-empty, so the empty
        // word falls through to Unknown.
        if (word == QLatin1String(row.word))
            return row.operation;
    }
    return Operation::Unknown;
}

QString OperationWord(Operation operation)
{
    return QString::fromLatin1(OperationRowOf(operation).word);
}

QString OperationHelpPage(Operation operation)
{
    const char *page = OperationRowOf(operation).helpPage;
    // Browse, SaveChosen and Unknown have null pages, so each of them falls back to "How to
    // use.htm".
    return QString::fromLatin1(page ? page : "How to use.htm");
}

Operation HandedOverOperation(Operation operation, const QStringList &paths)
{
    if (operation != Operation::SaveFolder && operation != Operation::SaveChosen)
        return operation;
    // One existing folder gives SaveFolder. One file, a missing path, two folders or no paths all
    // give SaveChosen.
    return paths.size() == 1 && folderExists(paths.first()) ? Operation::SaveFolder : Operation::SaveChosen;
}

EditingScope ScopeOfBoxIndex(int index)
{
    // Indices 1 to 3 map to the scopes in enum order. Index 0, the -1 of no selected item and any
    // other value give AllFiles.
    switch (index) {
    case 1:
        return EditingScope::CheckedFiles;
    case 2:
        return EditingScope::FolderNames;
    case 3:
        return EditingScope::ThisFolder;
    default:
        return EditingScope::AllFiles;
    }
}

int BoxIndexOfScope(EditingScope scope)
{
    // This relies on the enum values matching the box order (AllFiles 0 to ThisFolder 3), which
    // makes it the inverse of ScopeOfBoxIndex.
    return int(scope);
}

bool ScopeNamesFolders(EditingScope scope)
{
    return scope == EditingScope::FolderNames || scope == EditingScope::ThisFolder;
}
