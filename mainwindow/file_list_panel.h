// The main window's file list as one piece: the list view and its rows, the check-all box
// over its header, the empty-folder panel, the Delete button that follows the selection, and
// the counts in the status bar's first panel. The main window's handlers call it.
#pragma once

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
    // A row's full path: the shown folder + caption in folder mode, the caption in files mode.
    QString rowPath(int row) const;

    // Adds the row of a path (see MakeListRow); nothing when the item does not exist.
    void addPath(const QString &path, const QString &date, const QString &size, const QString &type);
    // Adds rows for the paths that are no row yet (the comparison heeds letter case). With
    // checkFirstRow, the row that makes the list hold exactly one row checks the visible
    // check-all box.
    void addNewPaths(const QStringList &paths, const QString &type, bool checkFirstRow);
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
    // while they are added. finishListing shows the empty-folder panel when no row is left.
    void showListing(FolderRows &rows, const std::function<bool()> &keepGoing);
    void finishListing(bool showEmptyPanel);
    // The files of one folder that are no row yet (see AppendFolderFiles).
    void addFolderFiles(const QString &folder, const std::function<bool()> &keepGoing);
    // Files mode: the rows whose items are gone are removed.
    void dropMissingRows();

    // The check-box option: the list's check boxes and the check-all box; switched on at OK
    // while the box was hidden, the box comes back checked.
    void showCheckBoxes(bool shown, bool atOk);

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
    void uncheckHeaderWhenNeeded();

    Controls m_c;
    FileListModel *m_model;
};
