// The file list panel.
#include "file_list_panel.h"

#include "file_list_model.h"
#include "file_list_view.h"
#include "file_system.h"
#include "folder_listing.h"
#include "language_table.h"
#include "main_state.h"
#include "prompter.h"
#include "status_bar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>

#include <utility>

namespace {

// The text that finishListing puts into status panel 1 for a folder not read fully; showListing
// compares panel 1 with this same constant to take it away again, so both must use it.
const QString kCannotBeRead = QStringLiteral("This folder can not be read.");

} // namespace

// Stores the control pointers and the model pointer; every method uses them without a null check,
// so all of them must be set.
FileListPanel::FileListPanel(const Controls &controls, FileListModel *model) : m_c(controls), m_model(model)
{
}

int FileListPanel::count() const
{
    return m_model->count();
}

QString FileListPanel::folderType() const
{
    return m_c.folderButton->text();
}

QString FileListPanel::rowPath(int row) const
{
    const MainState &s = mainState();
    const QString &caption = m_model->row(row).caption;
    // In files mode the caption already is the full path; in folder mode the two are joined with
    // no separator added, so the shown folder must already end in '/', e.g. "/home/a/" + "x.txt".
    return s.FilesMode ? caption : s.ShownFolder + caption;
}

void FileListPanel::setCheckAllBox(bool on)
{
    // The box's handler runs as for a click, but knows the program set it.
    const bool before = std::exchange(m_settingBox, true);
    // setChecked emits toggled at once, and only when the state changes, so the box's handler runs
    // inside this call and sees m_settingBox set.
    m_c.checkAll->setChecked(on);
    // Restoring the earlier value rather than false keeps a nested call correct: if the handler
    // sets the box again, the flag stays on until the outer call returns.
    m_settingBox = before;
}

RowItem FileListPanel::rowItem(int row) const
{
    RowItem item;
    item.path = rowPath(row);
    item.systemPath = systemPath(item.path);
    return item;
}

void FileListPanel::appendRow(ListRow row)
{
    // Any added row means the list is no longer empty, so the empty-folder panel goes away with
    // the first one.
    if (!m_c.emptyPanel->isHidden())
        m_c.emptyPanel->hide();
    m_model->append(std::move(row));
}

void FileListPanel::addPath(const QString &path, const QString &date, const QString &size,
                            const QString &type)
{
    ListRow row;
    // MakeListRow fills the row and returns false when the item does not exist; then nothing is
    // added.
    if (MakeListRow(path, date, size, type, folderType(), row))
        appendRow(std::move(row));
}

int FileListPanel::addNewFolderRow(const QString &name)
{
    ListRow row;
    row.caption = name;
    row.hasSubItems = false;
    row.checked = false;
    row.isFolder = true;
    appendRow(std::move(row));
    // The new row is appended last, so its number is count - 1; e.g. with 4 rows before, it is row
    // 4.
    return m_model->count() - 1;
}

void FileListPanel::addNewSystemPaths(const QList<QByteArray> &paths, const QString &type)
{
    // The set of existing keys grows with each added row, so a path given twice in the list adds
    // only one row.
    QSet<QString> keys = m_model->rowKeys();
    for (const QByteArray &path : paths) {
        ListRow row;
        if (!MakeListRowAt(path, type, folderType(), row))
            continue;
        // The check uses the built caption, not the raw bytes, so two byte paths that give one
        // caption add one row.
        if (keys.contains(row.caption))
            continue;
        keys.insert(row.caption);
        appendRow(std::move(row));
    }
}

void FileListPanel::addNewPaths(const QStringList &paths, const QString &type, bool checkFirstRow)
{
    QSet<QString> keys = m_model->rowKeys();
    for (const QString &path : paths) {
        // Here the raw path text is the key; it is inserted even when addPath adds nothing, so a
        // missing item listed twice is tried once.
        if (keys.contains(path))
            continue;
        addPath(path, QString(), QString(), type);
        keys.insert(path);
        // The row count is 1 only after the first row that lands in an empty list; e.g. three new
        // paths into an empty list check the visible box once, after the first.
        if (checkFirstRow && m_model->count() == 1 && !m_c.checkAll->isHidden())
            setCheckAllBox(true);
    }
}

void FileListPanel::updateCounts(int n)
{
    // -1 asks for the checked rows; without check boxes the selected rows are counted
    // instead, so the status never reads "Select -1".
    if (n == -1)
        n = m_model->checkBoxesShown() ? m_model->checkedCount() : m_c.list->selectedCount();
    // Builds the header's "Select n, total m" text from two language texts, n and the model's row
    // count.
    m_c.status->setPanelText(0, GetLangText(36) + u' ' + QString::number(n) + QStringLiteral(", ") +
                                    GetLangText(293) + u' ' + QString::number(m_model->count()));
}

void FileListPanel::showItemCount()
{
    m_c.status->setPanelText(0, QString::number(m_model->count()) + u' ' + GetLangText(389));
}

QString FileListPanel::statusText(int panel) const
{
    return m_c.status->panelText(panel);
}

void FileListPanel::setStatusText(int panel, const QString &text)
{
    m_c.status->setPanelText(panel, text);
}

void FileListPanel::clear()
{
    m_model->clear();
}

void FileListPanel::showListing(FolderRows &rows, const std::function<bool()> &keepGoing)
{
    // The model is cleared and told how many rows are coming; keepGoing lets a long clear be
    // stopped.
    m_model->clearFor(rows.folders.size() + rows.files.size(), keepGoing);
    // Only the can't-read notice is removed; any other result text in panel 1 stays.
    if (m_c.status->panelText(1) == kCannotBeRead)
        m_c.status->setPanelText(1, QString());
    // Each listing starts with the header box checked, set through setCheckAllBox so its handler
    // knows the program did it.
    setCheckAllBox(true);
    if (!rows.folders.empty() || !rows.files.empty())
        m_c.emptyPanel->hide();
    // The " Items" suffix is built once; the callback then writes "n Items" each time
    // AppendFolderRows reports progress.
    const QString items = u' ' + GetLangText(389);
    AppendFolderRows(*m_model, rows, folderType(), keepGoing,
                     [&](int n) { m_c.status->setPanelText(0, QString::number(n) + items); });
}

void FileListPanel::finishListing(bool showEmptyPanel, bool readFully)
{
    // A folder read only partly never shows the empty panel, even with no rows: panel 1 gets the
    // notice instead.
    if (!readFully) {
        m_c.emptyPanel->hide();
        m_c.status->setPanelText(1, kCannotBeRead);
    } else if (m_model->count() == 0 && showEmptyPanel) {
        // The empty-folder text comes from the language table like the panel's other texts.
        m_c.emptyPanel->setText(GetLangText(91));
        m_c.emptyPanel->show();
    }
    // The final count replaces the last progress text.
    showItemCount();
}

void FileListPanel::addFolderFiles(const QString &folder, const std::function<bool()> &keepGoing)
{
    // AppendFolderFiles returns how many rows it added; the empty panel is hidden only when that
    // is more than zero.
    if (AppendFolderFiles(*m_model, folder, keepGoing) > 0)
        m_c.emptyPanel->hide();
}

bool FileListPanel::dropMissingRows(const std::function<bool()> &keepGoing)
{
    // The wait cursor covers the whole search and is restored before the counts are redrawn.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::vector<int> gone;
    const bool done = RowsOfMissingItems(*m_model, keepGoing, gone);
    // All missing rows are removed in one call after the search, not while it runs.
    m_model->removeRowsAt(std::move(gone));
    QApplication::restoreOverrideCursor();
    updateCounts(-1);
    return done;
}

void FileListPanel::showCheckBoxes(bool shown, bool atOk)
{
    m_model->setCheckBoxesShown(shown);
    // Read before setVisible changes it, so the hidden-to-shown case can be told apart.
    const bool wasHidden = m_c.checkAll->isHidden();
    m_c.checkAll->setVisible(shown);
    // Only at OK and only when the box goes from hidden to shown does it come back checked;
    // otherwise its state is kept.
    if (atOk && shown && wasHidden)
        setCheckAllBox(true);
}

void FileListPanel::rowClicked(bool listingRuns)
{
    const int selected = m_c.list->selectedCount();
    // Only disabling happens here; selectionChanged turns the button back on.
    if (selected == 0)
        m_c.deleteButton->setEnabled(false);
    // Without check boxes the counts show the selection, and the header box plays no part.
    if (!m_model->checkBoxesShown()) {
        updateCounts(selected);
        return;
    }
    // While a listing runs, the header box and the counts are left to the listing.
    if (listingRuns)
        return;
    uncheckHeaderWhenNeeded();
    updateCounts(m_model->checkedCount());
}

void FileListPanel::selectionChanged()
{
    if (m_c.list->hasSelectedRows())
        m_c.deleteButton->setEnabled(true);
}

void FileListPanel::checkAllBoxToggled()
{
    // SuppressCheckAll is a one-shot flag: std::exchange reads and clears it, so only the next
    // toggle is skipped.
    if (std::exchange(mainState().SuppressCheckAll, false))
        return;
    const bool on = m_c.checkAll->isChecked();
    m_model->setAllChecked(on);
    // After toggling, either every row is checked or none, so the count is the total or zero.
    updateCounts(on ? m_model->count() : 0);
}

void FileListPanel::uncheckHeaderWhenNeeded()
{
    // Once some row is unchecked the header box no longer claims "all"; its handler must not
    // uncheck the other rows.
    if (m_model->checkedCount() < m_model->count() && m_c.checkAll->isChecked()) {
        // The flag must be set before the box changes, because its handler runs inside setChecked
        // and would otherwise uncheck every row.
        mainState().SuppressCheckAll = true;
        setCheckAllBox(false);
    }
}

void FileListPanel::removeSelectedRows()
{
    // The view gives the selected rows sorted and without repeats.
    m_model->removeRowsAt(m_c.list->selectedRowNumbers());
    m_c.deleteButton->setEnabled(false);
    updateCounts(-1);
}

void FileListPanel::clearAfterQuestion()
{
    if (m_model->count() == 0)
        return;
    // Cancel or closing the box keeps the rows; only OK clears them.
    if (showMessage(GetLangText(231), GetLangText(299), BoxIcon::Question, BoxButtons::OkCancel) !=
        BoxAnswer::Ok)
        return;
    clear();
    m_c.deleteButton->setEnabled(false);
    updateCounts(0);
}

void FileListPanel::selectAll()
{
    m_c.list->selectAllRows();
    // With every row selected, the selected count is the row count.
    updateCounts(m_model->count());
}

void FileListPanel::invertSelection()
{
    m_c.list->invertSelection();
    updateCounts(m_c.list->selectedCount());
}

void FileListPanel::checkAll()
{
    // Checking the header box checks every row through its handler.
    if (!m_c.checkAll->isChecked())
        setCheckAllBox(true);
    else
        m_model->setAllChecked(true);
    // When the box is already checked, setChecked(true) would not toggle it, so the rows are
    // checked directly; either way every row ends checked.
    updateCounts(m_model->count());
}

void FileListPanel::uncheckAll()
{
    // Mirrors checkAll: unchecking the box clears the rows through its handler; a box already off
    // needs the rows cleared directly.
    if (m_c.checkAll->isChecked())
        setCheckAllBox(false);
    else
        m_model->setAllChecked(false);
    updateCounts(0);
}

void FileListPanel::changeChecks(const std::function<bool(int, bool)> &checked, bool headerFollows)
{
    // The function gets each row's number and current mark and returns its new mark.
    m_model->setCheckedWhere(checked);
    if (headerFollows)
        uncheckHeaderWhenNeeded();
    updateCounts(m_model->checkedCount());
}

void FileListPanel::invertChecks()
{
    // Every mark is flipped; the header box is left as it is.
    changeChecks([](int, bool checked) { return !checked; }, false);
}

void FileListPanel::checkSelected(bool on)
{
    // E.g. rows 0 to 3 with rows 1 and 2 selected: on true checks 1 and 2, rows 0 and 3 keep their
    // marks.
    changeChecks([this, on](int i, bool checked) { return m_c.list->isRowSelected(i) ? on : checked; }, true);
}

void FileListPanel::checkOnlySelected(bool on)
{
    // With on true the selected rows end checked and the others unchecked; with on false it is the
    // reverse.
    changeChecks([this, on](int i, bool) { return m_c.list->isRowSelected(i) == on; }, true);
}
