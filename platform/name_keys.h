// Sort keys of many names given as the system's bytes, compared as byte strings, and the code
// of UTF-16 units whose bytes compare as the units do.
#pragma once

#include <QByteArrayView>
#include <QString>

#include <functional>
#include <string>
#include <vector>

// Appends the unit in a code that keeps the order of the units when the bytes are compared one
// by one: a unit below 0x80 as one byte, below 0x4000 as two, any other as three. No unit's
// code is the beginning of another's, so comparing two texts' codes byte by byte gives what
// comparing their units gives, a shorter text before a longer one it begins.
inline void appendOrderedUnit(std::string &bytes, char16_t c)
{
    if (c < 0x80) {
        bytes.push_back(char(c));
    } else if (c < 0x4000) {
        bytes.push_back(char(0x80 + (c >> 8)));
        bytes.push_back(char(c & 0xff));
    } else {
        bytes.push_back(char(0xc0));
        bytes.push_back(char(c >> 8));
        bytes.push_back(char(c & 0xff));
    }
}

// The keys of names in the order they are added. A name of ASCII characters is its own key, its
// letters folded to one case as it is compared; the key of any other name is made once by the
// caller's function, which must write each ASCII character as its own byte, folded the same
// way, so that the two kinds of key compare alike. Each item holds the 8 key bytes after the
// prefix every key shares, so most comparisons end at one number.
class NameKeys
{
public:
    enum class Case { Upper, Lower };
    using MakeKey = std::function<void(std::string &key, QByteArrayView name)>;
    struct Item
    {
        quint64 head = 0;
        const char *key = nullptr;
        quint32 length : 31 = 0;
        quint32 made : 1 = 0;
        quint32 name = 0; // the number of the name, in the order added
    };

    NameKeys(Case letters, MakeKey makeKey) : m_upper(letters == Case::Upper), m_makeKey(std::move(makeKey))
    {
    }
    void reserve(size_t names) { m_items.reserve(names); }
    // The name's bytes must stay where they are until the comparisons are done.
    void add(QByteArrayView name);
    // The items of the names added, in the order they were added.
    std::vector<Item> items();
    // Compares the keys; 0 when they are equal.
    int compare(const Item &a, const Item &b) const
    {
        if (a.head != b.head)
            return a.head < b.head ? -1 : 1;
        // Equal heads: the rest of the keys decide (a key shorter than its head was padded with
        // zero bytes, which a real byte may equal).
        const size_t n = std::min<size_t>(a.length, b.length);
        for (size_t i = m_common + 8; i < n; ++i) {
            const uchar x = byte(a, i), y = byte(b, i);
            if (x != y)
                return x < y ? -1 : 1;
        }
        return a.length == b.length ? 0 : (a.length < b.length ? -1 : 1);
    }

private:
    uchar byte(const Item &item, size_t i) const
    {
        const uchar c = uchar(item.key[i]);
        if (item.made)
            return c;
        if (m_upper)
            return c >= 'a' && c <= 'z' ? uchar(c - 32) : c;
        return c >= 'A' && c <= 'Z' ? uchar(c + 32) : c;
    }

    bool m_upper;
    MakeKey m_makeKey;
    std::vector<Item> m_items;
    std::string m_made;
    std::vector<size_t> m_madeStarts;
    size_t m_common = 0;
};
