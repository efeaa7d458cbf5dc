// The file list's sort.
#include "list_sort.h"

#include "file_list_model.h"
#include "file_texts.h"

#include <algorithm>

namespace {

// Compares without regard to the case of A-Z; other characters by their code.
int compareAsciiCaseless(const QString &a, const QString &b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t ca = a.at(i).unicode();
        char16_t cb = b.at(i).unicode();
        if (ca >= u'A' && ca <= u'Z')
            ca += 32;
        if (cb >= u'A' && cb <= u'Z')
            cb += 32;
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace

void SortOrder::ColumnClicked(int column)
{
    if (column == SortColumn) {
        SortAscending = !SortAscending;
    } else {
        SortColumn = column;
        SortAscending = true;
    }
}

void SortOrder::ByName()
{
    SortColumn = 0;
    SortAscending = true;
}

bool SortOrder::AppliesAfterListing() const
{
    return SortColumn > 0 || (SortColumn == 0 && !SortAscending);
}

int CompareListRows(const ListRow &a, const ListRow &b, const SortOrder &order)
{
    int result = 0;
    switch (order.SortColumn) {
    case 0:
        result = compareAsciiCaseless(a.caption, b.caption);
        break;
    case 1:
        result = compareAsciiCaseless(a.date, b.date);
        break;
    case 2:
        result = CompareSizeText(a.size, b.size);
        break;
    case 3:
        result = compareAsciiCaseless(a.type, b.type);
        break;
    default:
        return 0;
    }
    return order.SortAscending ? result : -result;
}

void SortListRows(FileListModel &model, const SortOrder &order)
{
    model.sortRows([&](int a, int b) {
        const ListRow &ra = model.row(a);
        const ListRow &rb = model.row(b);
        if (ra.isFolder != rb.isFolder)
            return ra.isFolder;
        return CompareListRows(ra, rb, order) < 0;
    });
}
