// How the program starts: plainly, with paths to show, or as a second instance that edits
// the items a first one handed over; and what the list shows after the first tick.
#pragma once

#include <QString>
#include <QStringList>

enum class StartKind { Plain, Paths, HandOver };

// The hand-over file a second instance finds: in the program folder when the data folder was
// derived in this run, else in the data folder.
QString HandOverFile();

// No argument: a plain start. Arguments: paths to show, unless the hand-over file exists; the
// first argument is then the operation word.
StartKind ChooseStartKind(const QStringList &arguments, const QString &handOverFile);

// A second instance's start: reads the items of the hand-over file into EditItemList and
// removes the file; the first item is the sample. A single item that is an existing folder
// becomes the folder to edit (EditFolder) with its first file as the sample; when it holds no
// entry at all, a box says so, or, for the operations that can rename the folder itself,
// asks whether to (Yes sets EditScope to ThisFolder). False when nothing is left to edit:
// the program then ends.
bool TakeHandOver(const QString &handOverFile);

// What the first tick puts into the list: a folder to list and paths to add as rows.
struct StartRows
{
    QString folder;
    QStringList paths;
};

// From the state of the start: several path arguments are all rows; one path argument is
// listed when it is a folder, else it is a row; a plain start lists lastFolder when the
// option asks for it and the folder exists; a SaveChosen start shows the handed-over items.
// Relative paths are taken from the working folder. Nothing in an editor-only session or
// right after a run.
StartRows ChooseStartRows(bool autoloadFolder, const QString &lastFolder);
