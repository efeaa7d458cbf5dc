// The operations the program runs, with the one table of what is looked up by each: its word,
// its place in the menus, its captions and its help page; and the editing scopes.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <span>

// What the editor edits, or that nothing is edited.
enum class Operation {
    Browse,     // nothing: the main window lists
    Remove,     // remove parts of the names
    Replace,    // replace parts of the names
    Insert,     // insert text and numbers
    Change,     // new names
    Extension,  // change the extensions
    SaveFolder, // save a folder's names, through the editor's Save page
    SaveChosen, // save the chosen items' names at once
    Unknown,    // a start word that names none of them
};

// One operation and what the program looks up by it.
struct OperationRow
{
    Operation operation;
    // Its word where it crosses the program's edge: the command line a second program is
    // started with, the file managers' entries and the command line of their helper.
    const char *word;
    // It has a place of its own in the menus: the toolbar, the "another session" items and
    // the file managers' entries, in the table's order. Save has one place for both saves.
    bool inMenus;
    // A file manager may start it: the helper accepts its word.
    bool fromFileManager;
    // The language texts of its button's caption (also its menu items' and its file-manager
    // entries' label) and of its button's hint; -1 where it has no button.
    int caption;
    int hint;
    // The help page F1 opens while the editor shows its page; null where it has no page.
    const char *helpPage;
};

// Every operation that has a word, in menu order.
std::span<const OperationRow> OperationRows();
// The operation's row; Unknown has a row of its own with no word, no captions and no help
// page.
const OperationRow &OperationRowOf(Operation operation);
// The operations of the menus, in their order.
QList<Operation> MenuOperations();

// The operation a word names; Unknown for any other word, the empty one included.
Operation OperationOfWord(QStringView word);
// The word of an operation; "" for Unknown.
QString OperationWord(Operation operation);
// The help page of the operation's editor page; "How to use.htm" where it has none.
QString OperationHelpPage(Operation operation);

// The operation a hand-over of these paths starts: a save names one folder's files
// (SaveFolder) when exactly one path is handed over and it is an existing folder, else the
// chosen items (SaveChosen); every other operation stays.
Operation HandedOverOperation(Operation operation, const QStringList &paths);

// The editing scope: which items of the edited folder a run renames (the editor's scope box
// lists them in this order).
enum class EditingScope {
    AllFiles,     // the folder's files, one layer
    CheckedFiles, // only the checked files of the main list
    FolderNames,  // only the folders
    ThisFolder,   // only the edited folder's own name
};

// The scope at that index of the scope box; AllFiles for no item.
EditingScope ScopeOfBoxIndex(int index);
int BoxIndexOfScope(EditingScope scope);
// The scope renames folders, not files.
bool ScopeNamesFolders(EditingScope scope);
