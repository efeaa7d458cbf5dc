// The main window's list control.
#include "file_list_view.h"

#include "file_list_model.h"

#include <QHeaderView>
#include <QKeyEvent>

#include <algorithm>

FileListView::FileListView(QWidget *parent) : QTableView(parent)
{
    // Clicks select whole rows, Shift and Ctrl extend the selection, and cells are never edited.
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab and Shift+Tab move the focus on to the window's other controls, as in any list.
    setTabKeyNavigation(false);
    setShowGrid(true);
    setWordWrap(false);
    setSortingEnabled(false);
    // A right-click emits customContextMenuRequested instead of showing a built-in menu.
    setContextMenuPolicy(Qt::CustomContextMenu);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows have a fixed height of the font height plus 6 pixels, and the user cannot resize them.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setStretchLastSection(false);
}

FileListModel *FileListView::listModel() const
{
    // qobject_cast gives null when the set model is not a FileListModel.
    return qobject_cast<FileListModel *>(model());
}

std::vector<int> FileListView::selectedRowNumbers() const
{
    std::vector<int> rows;
    // Before a model is set there is no selection model, and the result is empty.
    if (!selectionModel())
        return rows;
    // A selection can hold several ranges that cover one row, so each range's rows are collected
    // and then sorted and made unique.
    for (const QItemSelectionRange &range : selectionModel()->selection()) {
        for (int r = range.top(); r <= range.bottom(); ++r)
            rows.push_back(r);
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

int FileListView::selectedCount() const
{
    return int(selectedRowNumbers().size());
}

bool FileListView::hasSelectedRows() const
{
    return selectionModel() && selectionModel()->hasSelection();
}

bool FileListView::isRowSelected(int row) const
{
    return selectionModel() && model() && selectionModel()->isRowSelected(row, QModelIndex());
}

int FileListView::firstSelectedRow() const
{
    const std::vector<int> rows = selectedRowNumbers();
    // The list is sorted, so its front is the lowest selected row.
    return rows.empty() ? -1 : rows.front();
}

void FileListView::setRowSelected(int row, bool selected)
{
    // A negative or too large row number is ignored.
    if (!selectionModel() || !model() || row < 0 || row >= model()->rowCount())
        return;
    selectionModel()->select(model()->index(row, 0),
                             (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                                 QItemSelectionModel::Rows);
}

void FileListView::selectAllRows()
{
    if (!selectionModel() || !model() || model()->rowCount() == 0)
        return;
    // One range over column 0 is enough: the Rows flag widens it to whole rows.
    const QItemSelection all(model()->index(0, 0), model()->index(model()->rowCount() - 1, 0));
    selectionModel()->select(all, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void FileListView::keyPressEvent(QKeyEvent *event)
{
    // Ignored first, so a receiver of keyDown shows that it handled the key by accepting the
    // event; only an unaccepted key reaches the table's own handling.
    event->ignore();
    emit keyDown(event);
    if (!event->isAccepted())
        QTableView::keyPressEvent(event);
}

void FileListView::mouseReleaseEvent(QMouseEvent *event)
{
    // The base class runs first so the selection is already updated when clickedAnywhere is
    // emitted.
    QTableView::mouseReleaseEvent(event);
    emit clickedAnywhere();
}

void FileListView::invertSelection()
{
    if (!selectionModel() || !model())
        return;
    const int rows = model()->rowCount();
    const std::vector<int> selected = selectedRowNumbers();
    QItemSelection inverted;
    // Walks the gaps between selected rows; e.g. 6 rows with 1 and 4 selected give the ranges 0–0,
    // 2–3 and 5–5.
    int next = 0;
    auto addRange = [&](int first, int last) {
        if (first <= last)
            inverted.select(model()->index(first, 0), model()->index(last, 0));
    };
    for (int r : selected) {
        addRange(next, r - 1);
        next = r + 1;
    }
    addRange(next, rows - 1);
    // ClearAndSelect replaces the old selection with the gaps.
    selectionModel()->select(inverted, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}
