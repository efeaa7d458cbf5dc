// The file list's sort.
#include "list_sort.h"

#include "file_list_model.h"
#include "file_texts.h"
#include "sort_keys.h"

#include <QLocale>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Compares without regard to the case of A-Z; other characters by their code.
int compareAsciiCaseless(const QString &a, const QString &b)
{
    // Compares UTF-16 code units up to the shorter length. Only A-Z are folded, by adding 32, so
    // 'A' ties with 'a', but 'Ä' (0xC4) and 'ä' (0xE4) stay apart.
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
    // On a common prefix the shorter text comes first, so "ab" sorts before "abc".
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// A size text as CompareSizeText orders it, made once per row rather than at every
// comparison: texts without a blank first, then by unit (B below every other unit, G above
// every other one, the others by their letter), then by number.
struct SizeKey
{
    int unit = -1;
    double number = 0;
};

SizeKey sizeKeyOf(const QString &text, const QLocale &locale)
{
    SizeKey key;
    // The number ends at the first blank. A text with no blank keeps unit -1 and sorts before
    // every text that has one.
    const qsizetype blank = text.indexOf(u' ');
    if (blank < 0)
        return key;
    const char16_t unit = blank + 1 < text.size() ? text.at(blank + 1).unicode() : 0;
    // "12 KB" gives unit 1 + 'K' = 76 and number 12. "3 B" gives unit 0, and "1 GB" gives 0x20000,
    // which is above any 16-bit letter plus one. A blank at the very end gives unit 1.
    key.unit = unit == u'B' ? 0 : unit == u'G' ? 0x20000 : 1 + int(unit);
    // Read with the system locale, so the decimal separator is the one the locale writes; text
    // QLocale cannot read gives 0.
    key.number = locale.toDouble(text.left(blank));
    return key;
}

int compareSizeKeys(const SizeKey &a, const SizeKey &b)
{
    if (a.unit != b.unit)
        return a.unit < b.unit ? -1 : 1;
    // Two texts without a blank tie whatever their numbers.
    if (a.unit < 0 || a.number == b.number)
        return 0;
    return a.number < b.number ? -1 : 1;
}

struct SizeItem
{
    SizeKey key;
    int row = 0;
    bool folder = false;
};

template<typename Item, typename Less>
bool sortItems(std::vector<Item> &items, Less less, const std::function<bool()> &keepGoing,
               std::vector<int> &order)
{
    // When StoppableSort is stopped, order is left untouched and false goes back, so the caller
    // leaves the model's rows as they were.
    if (!StoppableSort<Item, Less>(less, keepGoing).sort(items))
        return false;
    // order[i] is the old row number of the item that now stands at position i.
    order.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        order[i] = items[i].row;
    return true;
}

} // namespace

void SortOrder::ColumnClicked(int column)
{
    // Clicking the sorted column again flips the direction: name ascending becomes name
    // descending, then ascending again.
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
    // A listing arrives in name-ascending order, so only name ascending and "no column" (-1) skip
    // the new sort.
    return SortColumn > 0 || (SortColumn == 0 && !SortAscending);
}

int CompareListRows(const ListRow &a, const ListRow &b, const SortOrder &order)
{
    int result = 0;
    // An unknown column returns 0 before any negation, so it ties in both directions.
    switch (order.SortColumn) {
    case 0:
        result = compareAsciiCaseless(a.caption, b.caption);
        break;
    case 1:
        result = compareAsciiCaseless(a.dateText(), b.dateText());
        break;
    case 2:
        result = CompareSizeText(a.sizeText(), b.sizeText());
        break;
    case 3:
        result = compareAsciiCaseless(a.typeText(), b.typeText());
        break;
    default:
        return 0;
    }
    return order.SortAscending ? result : -result;
}

bool SortListRows(FileListModel &model, const SortOrder &order, const std::function<bool()> &keepGoing)
{
    model.flush();
    const int n = model.count();
    // With zero or one row there is nothing to order, and this counts as finished.
    if (n < 2)
        return true;
    // The keys are made once per row, a few thousand between two calls of keepGoing.
    const bool ascending = order.SortAscending;
    std::vector<int> rows;
    if (order.SortColumn == 2) {
        const QLocale locale = QLocale::system();
        std::vector<SizeItem> items(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            const ListRow &row = model.row(i);
            items[size_t(i)] = {sizeKeyOf(row.sizeText(), locale), i, row.isFolder};
            // (i & 4095) == 4095 holds at i = 4095, 8191 and so on, once every 4096 rows. Stopping
            // here returns before the model is touched.
            if ((i & 4095) == 4095 && keepGoing && !keepGoing())
                return false;
        }
        const auto less = [ascending](const SizeItem &a, const SizeItem &b) {
            // Folders come first in both directions. Only the key result is negated; the folder
            // test and the row tie-break are not, so equal rows keep their old order.
            if (a.folder != b.folder)
                return a.folder;
            const int c = compareSizeKeys(a.key, b.key);
            if (c != 0)
                return (ascending ? c : -c) < 0;
            return a.row < b.row;
        };
        if (!sortItems(items, less, keepGoing, rows))
            return false;
    } else {
        TextKeys keys;
        // One key per row, and the second figure assumes 24 per row on average for the text store.
        keys.reserve(size_t(n), size_t(n) * 24);
        for (int i = 0; i < n; ++i) {
            const ListRow &row = model.row(i);
            switch (order.SortColumn) {
            case 0:
                keys.add(row.caption);
                break;
            case 1:
                keys.add(row.dateText());
                break;
            case 3:
                keys.add(row.typeText());
                break;
            default:
                // No column: every key is equal, folders still come first.
                keys.add(QString());
            }
            if ((i & 4095) == 4095 && keepGoing && !keepGoing())
                return false;
        }
        // items() pairs each key with its row. The folder flag is copied in afterwards from the
        // model, so the comparator needs no model lookups.
        std::vector<TextItem> items = keys.items();
        for (TextItem &item : items)
            item.folder = model.row(item.row).isFolder;
        const auto less = [ascending, &keys](const TextItem &a, const TextItem &b) {
            if (a.folder != b.folder)
                return a.folder;
            const int c = keys.compare(a, b);
            if (c != 0)
                return (ascending ? c : -c) < 0;
            return a.row < b.row;
        };
        if (!sortItems(items, less, keepGoing, rows))
            return false;
    }
    // Reached only when nothing stopped the sort. rows holds the old row numbers in their new
    // order.
    model.reorderRows(rows);
    return true;
}
