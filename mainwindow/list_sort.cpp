// The file list's sort.
#include "list_sort.h"

#include "file_list_model.h"
#include "file_texts.h"

#include <QLocale>

#include <algorithm>
#include <cstring>
#include <string>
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

// A merge sort that lets keepGoing run every few thousand steps and stops when it says so
// (false). less must be a strict total order (ties broken by row number), so the result is
// that of a stable sort.
template<typename Item, typename Less>
class StoppableSort
{
public:
    StoppableSort(Less less, const std::function<bool()> &keepGoing) : m_less(less), m_keepGoing(keepGoing) {}

    bool sort(std::vector<Item> &items)
    {
        const size_t n = items.size();
        const size_t run = 512;
        for (size_t start = 0; start < n; start += run) {
            std::sort(items.begin() + ptrdiff_t(start), items.begin() + ptrdiff_t(std::min(n, start + run)),
                      m_less);
            if (!step(run * 8))
                return false;
        }
        std::vector<Item> buffer(n);
        for (size_t width = run; width < n; width *= 2) {
            for (size_t left = 0; left < n; left += 2 * width) {
                const size_t mid = std::min(n, left + width);
                const size_t right = std::min(n, left + 2 * width);
                if (!merge(items, buffer, left, mid, right))
                    return false;
            }
            items.swap(buffer);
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

    // Merges items[left, mid) and items[mid, right) into out.
    bool merge(const std::vector<Item> &items, std::vector<Item> &out, size_t left, size_t mid, size_t right)
    {
        size_t a = left, b = mid, o = left;
        while (a < mid && b < right) {
            out[o++] = m_less(items[b], items[a]) ? items[b++] : items[a++];
            if ((o & 1023) == 0 && !step(1024))
                return false;
        }
        std::copy(items.begin() + ptrdiff_t(a), items.begin() + ptrdiff_t(mid), out.begin() + ptrdiff_t(o));
        o += mid - a;
        std::copy(items.begin() + ptrdiff_t(b), items.begin() + ptrdiff_t(right), out.begin() + ptrdiff_t(o));
        return true;
    }

    Less m_less;
    const std::function<bool()> &m_keepGoing;
    size_t m_work = 0;
};

// Text keys made once per row, so a comparison reads a few bytes of one array instead of two
// rows' strings. Each UTF-16 unit, A-Z folded to a-z, is written in a code that keeps the
// order of the units when the bytes are compared one by one (a unit below 0x80 as one byte,
// below 0x4000 as two, any other as three); comparing the bytes of two keys then gives what
// compareAsciiCaseless gives for their texts. head holds the 8 bytes after the prefix that
// every key shares, most significant first, so most comparisons end at one number.
struct TextItem
{
    quint64 head = 0;
    quint64 start = 0;
    quint32 length = 0;
    int row = 0;
    bool folder = false;
};

class TextKeys
{
public:
    void add(const QString &text)
    {
        m_starts.push_back(m_bytes.size());
        for (const QChar ch : text) {
            char16_t c = ch.unicode();
            if (c >= u'A' && c <= u'Z')
                c += 32;
            if (c < 0x80) {
                m_bytes.push_back(char(c));
            } else if (c < 0x4000) {
                m_bytes.push_back(char(0x80 + (c >> 8)));
                m_bytes.push_back(char(c & 0xff));
            } else {
                m_bytes.push_back(char(0xc0));
                m_bytes.push_back(char(c >> 8));
                m_bytes.push_back(char(c & 0xff));
            }
        }
    }

    // The items of the keys added, in the order they were added.
    std::vector<TextItem> items(const FileListModel &model)
    {
        m_starts.push_back(m_bytes.size());
        const size_t n = m_starts.size() - 1;
        // The prefix shared by every key.
        size_t common = n > 0 ? lengthOf(0) : 0;
        for (size_t i = 1; i < n && common > 0; ++i) {
            const size_t limit = std::min(common, lengthOf(i));
            const char *first = m_bytes.data() + m_starts[0];
            const char *key = m_bytes.data() + m_starts[i];
            size_t same = 0;
            while (same < limit && first[same] == key[same])
                ++same;
            common = same;
        }
        m_common = common;
        std::vector<TextItem> result(n);
        for (size_t i = 0; i < n; ++i) {
            TextItem &item = result[i];
            item.start = m_starts[i];
            item.length = quint32(lengthOf(i));
            item.row = int(i);
            item.folder = model.row(int(i)).isFolder;
            const unsigned char *key = reinterpret_cast<const unsigned char *>(m_bytes.data() + m_starts[i]);
            for (size_t b = 0; b < 8; ++b) {
                item.head <<= 8;
                if (common + b < item.length)
                    item.head |= key[common + b];
            }
        }
        return result;
    }

    int compare(const TextItem &a, const TextItem &b) const
    {
        if (a.head != b.head)
            return a.head < b.head ? -1 : 1;
        // Equal heads: the rest of the keys decide (a key shorter than its head was padded
        // with zero bytes, which a real byte may equal).
        const size_t n = std::min(a.length, b.length);
        const int c = std::memcmp(m_bytes.data() + a.start + m_common, m_bytes.data() + b.start + m_common,
                                  n - m_common);
        if (c != 0)
            return c < 0 ? -1 : 1;
        return a.length == b.length ? 0 : (a.length < b.length ? -1 : 1);
    }

    void reserve(size_t keys, size_t bytes)
    {
        m_starts.reserve(keys + 1);
        m_bytes.reserve(bytes);
    }

private:
    size_t lengthOf(size_t i) const { return m_starts[i + 1] - m_starts[i]; }

    std::string m_bytes;
    std::vector<size_t> m_starts;
    size_t m_common = 0;
};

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
    if (!StoppableSort<Item, Less>(less, keepGoing).sort(items))
        return false;
    order.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i)
        order[i] = items[i].row;
    return true;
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

bool SortListRows(FileListModel &model, const SortOrder &order, const std::function<bool()> &keepGoing)
{
    model.flush();
    const int n = model.count();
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
            items[size_t(i)] = {sizeKeyOf(row.size, locale), i, row.isFolder};
            if ((i & 4095) == 4095 && keepGoing && !keepGoing())
                return false;
        }
        const auto less = [ascending](const SizeItem &a, const SizeItem &b) {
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
        keys.reserve(size_t(n), size_t(n) * 24);
        for (int i = 0; i < n; ++i) {
            const ListRow &row = model.row(i);
            switch (order.SortColumn) {
            case 0:
                keys.add(row.caption);
                break;
            case 1:
                keys.add(row.date);
                break;
            case 3:
                keys.add(row.type);
                break;
            default:
                // No column: every key is equal, folders still come first.
                keys.add(QString());
            }
            if ((i & 4095) == 4095 && keepGoing && !keepGoing())
                return false;
        }
        std::vector<TextItem> items = keys.items(model);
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
    model.reorderRows(rows);
    return true;
}
