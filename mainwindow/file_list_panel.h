// The main window's file list as one piece: the list view and its rows, the check-all box
// over its header, the empty-folder panel, the Delete button that follows the selection, and
// the counts in the status bar's first panel. The main window's handlers call it.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class FileListModel;
class FileListView;
class QAbstractButton;
class QCheckBox;
class QLabel;
class StatusBar;
struct FolderRows;
struct ListRow;

// The item a row stands for, as a command acts on it (see FileListPanel::rowItem).
struct RowItem
{
    // The full path as text: the shown folder + caption in folder mode, the caption in files
    // mode. It names exactly the row's item, also when the name is not valid UTF-8 (see
    // decodeSystemText): what the engine, the hand-over and the undo files, the clipboard
    // and every call that takes a text path need.
    QString path;
    // The same path as the system's bytes: for calls that take them (FolderReader::openAt,
    // entryInfoAt, itemGone, the calls of system_calls.h).
    QByteArray systemPath;
};

class FileListPanel
{
public:
    struct Controls
    {
        FileListView *list;
        QCheckBox *checkAll;
        QLabel *emptyPanel;
        StatusBar *status;
        QAbstractButton *deleteButton;
        // Its caption is the type text of folder rows.
        QAbstractButton *folderButton;
    };
    FileListPanel(const Controls &controls, FileListModel *model);

    FileListModel &model() const { return *m_model; }
    int count() const;
    // The type text of folder rows: the Folder button's caption.
    QString folderType() const;
    // A row's full path as text (RowItem::path): the shown folder + caption in folder mode,
    // the caption in files mode.
    QString rowPath(int row) const;

    // How a command reaches a row's item: its path as text and as bytes (see RowItem). Rows
    // keep every byte of their names, so every row reaches its own item and two rows never
    // reach one item. The row numbers are the model's (FileListModel::count()); the function
    // reads only the row and the shown folder. A command that changes the rows waits for a
    // running listing first (TForm4::WaitForListing), so its row numbers hold while it runs.
    RowItem rowItem(int row) const;

    // Adds the row of a path (see MakeListRow); nothing when the item does not exist.
    void addPath(const QString &path, const QString &date, const QString &size, const QString &type);
    // Adds the row of a folder just made in the shown folder: the bare name, without
    // sub-items and check mark. Returns its row number.
    int addNewFolderRow(const QString &name);
    // Adds rows for the paths that are no row yet (the comparison heeds letter case). With
    // checkFirstRow, the row that makes the list hold exactly one row checks the visible
    // check-all box.
    void addNewPaths(const QStringList &paths, const QString &type, bool checkFirstRow);
    // The same for paths given as the system's bytes.
    void addNewSystemPaths(const QList<QByteArray> &paths, const QString &type);
    // The status text "Select n, total m"; n == -1 counts the checked rows, or without check
    // boxes the selected ones.
    void updateCounts(int n);
    // The status text "m Items".
    void showItemCount();
    // A panel of the status bar: 0 the counts, 1 the result of the last run.
    QString statusText(int panel) const;
    void setStatusText(int panel, const QString &text);
    void clear();

    // A listing's rows replace the list (see AppendFolderRows); the status shows the count
    // while they are added. finishListing shows the empty-folder panel when no row is left;
    // a folder that could not be read fully never shows as empty: status panel 1 says so
    // instead ("This folder can not be read."), and the next listing takes that text away.
    void showListing(FolderRows &rows, const std::function<bool()> &keepGoing);
    void finishListing(bool showEmptyPanel, bool readFully);
    // The files of one folder that are no row yet (see AppendFolderFiles).
    void addFolderFiles(const QString &folder, const std::function<bool()> &keepGoing);
    // Files mode: the rows whose items are gone are removed. keepGoing runs after every row;
    // when it stops the search, no row is removed (false).
    bool dropMissingRows(const std::function<bool()> &keepGoing);

    // The check-box option: the list's check boxes and the check-all box; switched on at OK
    // while the box was hidden, the box comes back checked.
    void showCheckBoxes(bool shown, bool atOk);

    // Whether the check-all box is being set by the program (its handler then runs at once,
    // never after a listing).
    bool settingCheckAllBox() const { return m_settingBox; }

    // Handlers of the list and its commands.
    void rowClicked(bool listingRuns);
    void selectionChanged();
    void checkAllBoxToggled();
    void removeSelectedRows();
    void clearAfterQuestion();
    void selectAll();
    void invertSelection();
    void checkAll();
    void uncheckAll();
    void invertChecks();
    // The selected rows checked (on) or unchecked; the others keep their marks.
    void checkSelected(bool on);
    // The selected rows checked (on) or unchecked, every other row the opposite.
    void checkOnlySelected(bool on);

private:
    // Sets every row's check mark to checked(row, its mark); when headerFollows, the
    // check-all box goes off once some row is unchecked.
    void changeChecks(const std::function<bool(int, bool)> &checked, bool headerFollows);
    void appendRow(ListRow row);
    void setCheckAllBox(bool on);
    void uncheckHeaderWhenNeeded();

    Controls m_c;
    FileListModel *m_model;
    bool m_settingBox = false;
};
