// Reading a folder into the file list's rows, and making the row of one path.
#pragma once

#include "file_list_model.h"

#include <functional>
#include <string>
#include <vector>

// Which entries a listing shows besides the ordinary ones.
struct ListingFilter
{
    bool showHidden = false;
    bool showSystem = false;
};

// One entry found by a listing: what its row is made of. The name stays the system's bytes
// (in FolderRows::names) until the row is made, since a listing holds every entry of the
// folder while the old rows are still shown.
struct FoundEntry
{
    qint64 bytes = 0;
    qint64 modifiedSecs = 0;
    qsizetype name = 0; // where the name starts in FolderRows::names
    int nameLength = 0;
    bool isFolder = false;
};

struct FolderRows
{
    // The folder could be searched.
    bool opened = false;
    // Every entry was read (keepGoing never asked to stop).
    bool complete = false;
    // Nothing failed while reading: no entry was left out for no permission or an I/O error.
    // A folder that could not be read fully may hold more than its rows, and is never taken
    // for an empty one.
    bool readFully = false;
    // The entries by name, without regard to case.
    std::vector<FoundEntry> folders;
    std::vector<FoundEntry> files;
    // The entries' names as the system's bytes, one after another.
    std::string names;
    // The files that passed the filter, also when the reading stopped early.
    int fileCount = 0;

    QByteArrayView nameOf(const FoundEntry &entry) const
    {
        return QByteArrayView(names.data() + entry.name, entry.nameLength);
    }
};

// Reads the entries of folder (ending in "/") in the order the folder stores them, keeps
// those the filter lets through, and, when every entry was read, puts each group in name
// order. keepGoing runs after every entry, and every few thousand entries while they are put
// in order; it stops the reading when it returns false.
FolderRows ReadFolderRows(const QString &folder, const ListingFilter &filter,
                          const std::function<bool()> &keepGoing);

// The folder box's text as the folder to list, made absolute from the working folder when it
// is relative. Only a text the user typed is trimmed (blanks, codes up to 32, at either end):
// a folder the program put there is used exactly as it is, since a name may end in a blank.
QString FolderToList(const QString &boxText, bool typedByUser);

// Appends the listing's rows to the model, folders first, in one batch: bare names as
// captions, folderType as the type of folders (whose size column stays empty), the extension
// as the type of files; rows of one type share its text. keepGoing runs before every row and
// stops the adding when it returns false; progress(rows) runs after every 256th row of the
// files. The entries are used up: rows holds none afterwards.
void AppendFolderRows(FileListModel &model, FolderRows &rows, const QString &folderType,
                      const std::function<bool()> &keepGoing, const std::function<void(int)> &progress);

// Appends a row for each file of one folder (one layer, hidden files included, in the order
// the file system returns them) that is not a row yet; keepGoing runs before each entry and
// stops the adding when it returns false. Returns the number of rows added.
int AppendFolderFiles(FileListModel &model, const QString &folder, const std::function<bool()> &keepGoing);

// The row of one path as the list's other sources add it: without a date, the date, size and
// folder mark are read from the item (false when it does not exist); a type "" means the
// folder type or the extension, "ft" the extension, any other text is taken as it is.
bool MakeListRow(const QString &path, const QString &date, const QString &size, const QString &type,
                 const QString &folderType, ListRow &row);
// The row of a path given as the system's bytes (a full path, files mode): the caption is the
// path as text. The date, size and folder mark are read from the item; false when it does not
// exist.
bool MakeListRowAt(const QByteArray &systemPath, const QString &type, const QString &folderType,
                   ListRow &row);

// Whether a folder's whole tree holds no item but empty folders, every folder and entry of it
// read (links and special files count as items). ProbeCount keeps its value.
bool TreeHoldsNoItem(const QString &folder);

// The exact bytes of a row's item: folder (the shown folder; "" in files mode, where the
// caption is the full path) followed by the caption.
QByteArray RowSystemPath(const QString &folder, const ListRow &row);

// The rows of chosen files (files mode) whose items are gone, from the last row up. An item
// that cannot be looked at (no permission, an I/O error) is not gone. keepGoing runs after
// every row; when it returns false the search stops and gives false (gone is then empty).
bool RowsOfMissingItems(const FileListModel &model, const std::function<bool()> &keepGoing,
                        std::vector<int> &gone);
