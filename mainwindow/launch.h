// Launching an operation from the main window: what the launcher hands to the rename editor
// (folder, chosen paths, sample, scope) or why it refuses, and the hand-over of rows to a
// second program through the hand-over file.
#pragma once

#include "operations.h"

#include <QString>
#include <QStringList>

#include <vector>

// One row of the main list as the launcher sees it.
struct LaunchRow
{
    QString caption; // files mode: the full path; folder mode: the bare name
    bool checked = true;
    bool selected = false;
};

// The main window's state when an operation button is pressed.
struct LaunchInput
{
    Operation CurrentOperation = Operation::Browse;
    bool ListingBusy = false; // a folder listing runs or waits to run
    QString FolderBoxText;    // as it stands in the box
    bool FilesMode = true;
    QString ShownFolder; // the listed folder, ending in "/"
    bool CheckBoxesShown = true;
    std::vector<LaunchRow> Rows; // top to bottom
    // The editor's scope box.
    EditingScope Scope = EditingScope::AllFiles;
};

enum class LaunchStep { Refuse, SaveNamesNow, OpenEditor };

struct LaunchPlan
{
    LaunchStep Step = LaunchStep::Refuse;
    QString Message;        // the Information box of a refusal
    bool ClearList = false; // refused because the listed folder is gone
    // The folder box's text afterwards: trimmed; in folder mode the listed folder, so text
    // typed without Enter never decides what is edited.
    QString FolderBoxText;
    QString EditFolder; // folder mode: the listed folder; files mode: ""
    QStringList EditItemList;
    // The sample; in folder mode "" when the selected row gives none (the scope's search
    // decides then).
    QString SampleItemPath;
    // The scope box afterwards; ScopeChanged: set to CheckedFiles (EditScope follows).
    EditingScope Scope = EditingScope::AllFiles;
    bool ScopeChanged = false;
};

// Decides the launch, looking only at the file system for the listed folder and the
// selected row's item:
// - a listing runs or waits: refused, "Please wait for finish load files.";
// - nothing chosen (no folder and no row; files mode without a row, or with check boxes and
//   no row checked): refused, text 27;
// - files mode: the rows' paths (only the checked ones when check boxes show); the sample is
//   the first checked and selected row, else the first path; SaveChosen saves the names at
//   once instead of opening the editor;
// - folder mode: the listed folder must exist (else text 28 and the list is cleared); with
//   check boxes, scope AllFiles and some row unchecked, the scope becomes CheckedFiles; the
//   first selected row, when checked, is the sample if it is a file (scopes of files) or a
//   folder (scopes of folder names).
LaunchPlan PlanLaunch(const LaunchInput &in);

// The operation of the Save button: the chosen files' names are saved at once, a folder's
// names through the editor's Save page.
Operation SaveButtonOperation(bool filesMode);

// The hand-over file the second program reads: the data folder's "fn000.tmp".
QString HandOverFileIn(const QString &dataFolder);

enum class HandOverResult { Started, Refused, WriteFailed, StartFailed };

// "Rename in another session": hands the paths to a second program: refuses (writing nothing)
// when a path holds a line break, which the line-based file cannot carry; writes the file
// whole (one path per line, UTF-8, CR LF after every line) and starts the program detached
// with the word of the operation the hand-over starts (HandedOverOperation: Save saves one
// folder's names or the chosen items') as its one argument. When the program cannot be
// started the file is removed again, so no later start mistakes it for a hand-over.
// refusedPath receives the path that was refused.
HandOverResult HandOverToSecondProgram(const QString &program, Operation operation, const QStringList &paths,
                                       const QString &handOverFile, QString *refusedPath = nullptr);
