// The file list's sort.
#include "list_sort.h"

#include "file_list_model.h"
#include "file_texts.h"

#include <QLocale>

#include <algorithm>
#include <numeric>
#include <vector>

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
    const qsizetype blank = text.indexOf(u' ');
    if (blank < 0)
        return key;
    const char16_t unit = blank + 1 < text.size() ? text.at(blank + 1).unicode() : 0;
    key.unit = unit == u'B' ? 0 : unit == u'G' ? 0x20000 : 1 + int(unit);
    key.number = locale.toDouble(text.left(blank));
    return key;
}

int compareSizeKeys(const SizeKey &a, const SizeKey &b)
{
    if (a.unit != b.unit)
        return a.unit < b.unit ? -1 : 1;
    if (a.unit < 0 || a.number == b.number)
        return 0;
    return a.number < b.number ? -1 : 1;
}

// A stable merge sort of row numbers that lets keepGoing run every few thousand steps and
// stops when it says so (false).
class StoppableSort
{
public:
    StoppableSort(const std::function<bool(int, int)> &less, const std::function<bool()> &keepGoing)
        : m_less(less), m_keepGoing(keepGoing)
    {
    }

    bool sort(std::vector<int> &order)
    {
        const size_t n = order.size();
        const size_t run = 1024;
        for (size_t start = 0; start < n; start += run) {
            std::stable_sort(order.begin() + ptrdiff_t(start),
                             order.begin() + ptrdiff_t(std::min(n, start + run)), m_less);
            if (!step(run))
                return false;
        }
        std::vector<int> buffer(n);
        for (size_t width = run; width < n; width *= 2) {
            for (size_t left = 0; left < n; left += 2 * width) {
                const size_t mid = std::min(n, left + width);
                const size_t right = std::min(n, left + 2 * width);
                if (!merge(order, buffer, left, mid, right))
                    return false;
            }
            order.swap(buffer);
        }
        return true;
    }

private:
    bool step(size_t work)
    {
        m_work += work;
        if (m_work < 4096 || !m_keepGoing)
            return true;
        m_work = 0;
        return m_keepGoing();
    }

    // Merges order[left, mid) and order[mid, right) into out; equal rows keep their order.
    bool merge(const std::vector<int> &order, std::vector<int> &out, size_t left, size_t mid, size_t right)
    {
        size_t a = left, b = mid, o = left;
        while (a < mid && b < right) {
            out[o++] = m_less(order[b], order[a]) ? order[b++] : order[a++];
            if ((o & 1023) == 0 && !step(1024))
                return false;
        }
        std::copy(order.begin() + ptrdiff_t(a), order.begin() + ptrdiff_t(mid), out.begin() + ptrdiff_t(o));
        o += mid - a;
        std::copy(order.begin() + ptrdiff_t(b), order.begin() + ptrdiff_t(right), out.begin() + ptrdiff_t(o));
        return true;
    }

    const std::function<bool(int, int)> &m_less;
    const std::function<bool()> &m_keepGoing;
    size_t m_work = 0;
};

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

bool SortListRows(FileListModel &model, const SortOrder &order, const std::function<bool()> &keepGoing)
{
    model.flush();
    const int n = model.count();
    if (n < 2)
        return true;
    std::function<bool(int, int)> less;
    std::vector<SizeKey> sizes;
    if (order.SortColumn == 2) {
        const QLocale locale = QLocale::system();
        sizes.reserve(size_t(n));
        for (int i = 0; i < n; ++i)
            sizes.push_back(sizeKeyOf(model.row(i).size, locale));
        less = [&](int a, int b) {
            const ListRow &ra = model.row(a);
            const ListRow &rb = model.row(b);
            if (ra.isFolder != rb.isFolder)
                return ra.isFolder;
            const int c = compareSizeKeys(sizes[size_t(a)], sizes[size_t(b)]);
            return (order.SortAscending ? c : -c) < 0;
        };
    } else {
        less = [&](int a, int b) {
            const ListRow &ra = model.row(a);
            const ListRow &rb = model.row(b);
            if (ra.isFolder != rb.isFolder)
                return ra.isFolder;
            return CompareListRows(ra, rb, order) < 0;
        };
    }
    std::vector<int> rows(static_cast<size_t>(n));
    std::iota(rows.begin(), rows.end(), 0);
    if (!StoppableSort(less, keepGoing).sort(rows))
        return false;
    model.reorderRows(rows);
    return true;
}
