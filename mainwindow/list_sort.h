// The file list's sort: the chosen column and direction, the column rule, and the sort that
// keeps folders before files.
#pragma once

#include <functional>

struct ListRow;
class FileListModel;

struct SortOrder
{
    // -1 until a column is chosen; 0 name, 1 date, 2 size, 3 type.
    int SortColumn = -1;
    bool SortAscending = true;

    // A click on a column header: the same column again turns the direction, another column
    // sorts ascending.
    void ColumnClicked(int column);
    // "Sort by name": name column, ascending.
    void ByName();
    // Whether a new listing must be sorted again: the listing's own order is name ascending.
    bool AppliesAfterListing() const;
};

// The column rule: -1, 0 or 1, negated for a descending sort. Names, dates and types compare
// without regard to the case of A-Z, sizes by unit then number; 0 when no column is chosen.
int CompareListRows(const ListRow &a, const ListRow &b, const SortOrder &order);

// Sorts the model's rows by the rule, folders before files whatever the column and
// direction; rows that compare equal keep their order. Each row's key is made once, then
// the keys are sorted. keepGoing, when given, runs every few thousand keys or comparisons (a
// large list lets events run while it is sorted); when it returns
// false the sort stops and the rows keep their order (false).
bool SortListRows(FileListModel &model, const SortOrder &order,
                  const std::function<bool()> &keepGoing = nullptr);
