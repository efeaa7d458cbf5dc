// Sort keys of names held as their bytes, made only for names that are not ASCII.
#include "name_keys.h"

#include <algorithm>

void NameKeys::add(QByteArrayView name)
{
    Item item;
    item.name = quint32(m_items.size());
    const bool ascii = std::all_of(name.begin(), name.end(), [](char c) { return uchar(c) < 0x80; });
    if (ascii) {
        item.key = name.data();
        item.length = quint32(name.size()) & 0x7fffffffu; // a name is far shorter
    } else {
        // The key's place is known once every key is made (the buffer may move till then).
        const size_t start = m_made.size();
        m_makeKey(m_made, name);
        m_madeStarts.push_back(start);
        item.length = quint32(m_made.size() - start) & 0x7fffffffu;
        item.made = 1;
    }
    m_items.push_back(item);
}

std::vector<NameKeys::Item> NameKeys::items()
{
    size_t made = 0;
    for (Item &item : m_items) {
        if (item.made)
            item.key = m_made.data() + m_madeStarts[made++];
    }
    // The prefix every key shares, then each key's head.
    m_common = m_items.empty() ? 0 : size_t(m_items[0].length);
    for (size_t i = 1; i < m_items.size() && m_common > 0; ++i) {
        const size_t limit = std::min<size_t>(m_common, m_items[i].length);
        size_t same = 0;
        while (same < limit && byte(m_items[0], same) == byte(m_items[i], same))
            ++same;
        m_common = same;
    }
    for (Item &item : m_items) {
        for (size_t b = m_common; b < m_common + 8; ++b)
            item.head = (item.head << 8) | (b < item.length ? byte(item, b) : 0);
    }
    return std::move(m_items);
}
