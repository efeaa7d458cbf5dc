// Sorting many texts fast: each text's key made once, and a merge sort that lets events run.
#pragma once

#include "name_keys.h"

#include <QString>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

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

// Text keys made once per text, so a comparison reads a few bytes of one array instead of two
// strings. Each UTF-16 unit, A-Z folded to a-z, is written in a code that keeps the
// order of the units when the bytes are compared one by one (a unit below 0x80 as one byte,
// below 0x4000 as two, any other as three); comparing the bytes of two keys then gives what
// comparing the texts' units (A-Z folded) gives. head holds the 8 bytes after the prefix that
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
    void add(QStringView text)
    {
        m_starts.push_back(m_bytes.size());
        append(m_bytes, text);
    }
    // Appends the key of a text to bytes.
    static void append(std::string &bytes, QStringView text)
    {
        for (const QChar ch : text) {
            const char16_t c = ch.unicode();
            appendOrderedUnit(bytes, c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c);
        }
    }

    // The items of the keys added, in the order they were added (row = the number of the key,
    // folder false).
    std::vector<TextItem> items()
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
