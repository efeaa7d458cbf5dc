// The list's order of names: ranks for plain ASCII names, collation keys for the others.
#include "name_collation.h"

#include "sort_keys.h"
#include "system_text.h"

#include <QHash>
#include <QMutex>

#include <algorithm>

namespace {

// The name as text, case-folded, for the name order.
QString foldedName(QByteArrayView name)
{
    return decodeSystemText(name).toCaseFolded();
}

// The characters a plain name may hold: printable ASCII, A-Z taken as a-z.
constexpr char kFirstPlain = 0x20, kLastPlain = 0x7e;

QString folded(char c)
{
    return QString(QChar(c >= 'A' && c <= 'Z' ? c + 32 : c));
}

int rankCompare(const std::array<quint8, 128> &rank, QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const quint8 x = rank[a[i].unicode()], y = rank[b[i].unicode()];
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Texts on which a collation that joins characters (a contraction such as "ch" or "dzs"),
// passes over some (punctuation ignored) or weighs them otherwise than one by one would
// order otherwise than the ranks: every two plain characters, every three letters, and three
// of a few letters, digits and marks.
QStringList probeTexts(const QStringList &characters)
{
    QStringList texts = characters;
    for (const QString &a : characters) {
        for (const QString &b : characters)
            texts.append(a + b);
    }
    for (char a = 'a'; a <= 'z'; ++a) {
        for (char b = 'a'; b <= 'z'; ++b) {
            for (char c = 'a'; c <= 'z'; ++c)
                texts.append(QString(QLatin1Char(a)) + QLatin1Char(b) + QLatin1Char(c));
        }
    }
    const QString few = QStringLiteral("ab01 -_.'");
    for (const QChar a : few) {
        for (const QChar b : few) {
            for (const QChar c : few)
                texts.append(QString(a) + b + c);
        }
    }
    texts.removeDuplicates();
    return texts;
}

// The ranks of the plain characters in the collation; false when names of them cannot be
// ordered by their ranks (two characters the collation does not tell apart, or a probe text
// the ranks order otherwise than the collation).
bool rankPlainCharacters(const QCollator &collator, std::array<quint8, 128> &rank)
{
    QStringList characters;
    for (char c = kFirstPlain; c <= kLastPlain; ++c) {
        if (!(c >= 'A' && c <= 'Z'))
            characters.append(folded(c));
    }
    std::stable_sort(characters.begin(), characters.end(),
                     [&](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
    for (qsizetype i = 0; i < characters.size(); ++i) {
        if (i > 0 && collator.compare(characters[i - 1], characters[i]) == 0)
            return false;
        rank[characters[i][0].unicode()] = quint8(i + 1);
    }
    for (char c = 'A'; c <= 'Z'; ++c)
        rank[uchar(c)] = rank[uchar(c + 32)];
    // Sorted by the ranks, each text must come strictly before the next in the collation too.
    QStringList texts = probeTexts(characters);
    std::sort(texts.begin(), texts.end(),
              [&](const QString &a, const QString &b) { return rankCompare(rank, a, b) < 0; });
    for (qsizetype i = 1; i < texts.size(); ++i) {
        if (collator.compare(texts[i - 1], texts[i]) >= 0)
            return false;
    }
    return true;
}

// The ranks of a locale's collation, found once per locale: the rank of each printable ASCII
// character, A-Z as a-z; 0 for the others (a name holding one is no plain name).
bool cachedRanks(const QCollator &collator, std::array<quint8, 128> &rank)
{
    struct Ranks
    {
        std::array<quint8, 128> rank{};
        bool usable = false;
    };
    static QMutex mutex;
    static QHash<QString, Ranks> found;
    const QMutexLocker lock(&mutex);
    const QString name = collator.locale().name();
    auto it = found.find(name);
    if (it == found.end()) {
        Ranks ranks;
        ranks.usable = rankPlainCharacters(collator, ranks.rank);
        it = found.insert(name, ranks);
    }
    rank = it->rank;
    return it->usable;
}

// One name in the sort: a plain name by the ranks of its characters after the prefix every
// plain name shares (its first 8 in head), any other by its collation key.
struct OrderItem
{
    quint64 head = 0;
    const char *name = nullptr;
    quint32 length = 0;
    quint32 entry = 0;
    qint32 key = -1; // the collation key's number; -1 for a plain name
};

// Finds the prefix every plain name shares (the same characters, A-Z as a-z) and gives each
// plain name the ranks of its next 8 characters as its head; returns the prefix's length.
size_t headPlainNames(std::vector<OrderItem> &items, const std::array<quint8, 128> &rank)
{
    size_t common = SIZE_MAX;
    const OrderItem *first = nullptr;
    for (const OrderItem &item : items) {
        if (item.key >= 0)
            continue;
        if (!first) {
            first = &item;
            common = item.length;
            continue;
        }
        size_t same = 0;
        const size_t limit = std::min<size_t>(common, item.length);
        while (same < limit && rank[uchar(first->name[same])] == rank[uchar(item.name[same])])
            ++same;
        common = same;
    }
    for (OrderItem &item : items) {
        for (size_t b = 0; item.key < 0 && b < 8; ++b)
            item.head =
                (item.head << 8) | (common + b < item.length ? rank[uchar(item.name[common + b])] : 0);
    }
    return common == SIZE_MAX ? 0 : common;
}

} // namespace

NameCollation::NameCollation(const QLocale &locale)
    : m_cLocale(locale.language() == QLocale::C), m_collator(locale)
{
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
}

bool NameCollation::ranksPlainNames() const
{
    std::array<quint8, 128> rank{};
    return !m_cLocale && cachedRanks(m_collator, rank);
}

bool NameCollation::order(size_t count, const std::function<QByteArrayView(size_t)> &nameAt,
                          const std::function<bool()> &keepGoing, std::vector<quint32> &order) const
{
    order.resize(count);
    if (m_cLocale)
        return orderInC(count, nameAt, keepGoing, order);
    return orderByCollation(count, nameAt, keepGoing, order);
}

bool NameCollation::orderInC(size_t count, const std::function<QByteArrayView(size_t)> &nameAt,
                             const std::function<bool()> &keepGoing, std::vector<quint32> &order) const
{
    // The folded names' units in the code of TextKeys; an ASCII name is its own key.
    NameKeys keys(NameKeys::Case::Lower,
                  [](std::string &key, QByteArrayView name) { TextKeys::append(key, foldedName(name)); });
    keys.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        keys.add(nameAt(i));
        if ((i & 4095) == 4095 && !keepGoing())
            return false;
    }
    std::vector<NameKeys::Item> items = keys.items();
    const auto less = [&keys](const NameKeys::Item &a, const NameKeys::Item &b) {
        const int c = keys.compare(a, b);
        return c != 0 ? c < 0 : a.name < b.name;
    };
    if (!StoppableSort<NameKeys::Item, decltype(less)>(less, keepGoing).sort(items))
        return false;
    for (size_t i = 0; i < items.size(); ++i)
        order[i] = items[i].name;
    return true;
}

bool NameCollation::orderByCollation(size_t count, const std::function<QByteArrayView(size_t)> &nameAt,
                                     const std::function<bool()> &keepGoing,
                                     std::vector<quint32> &order) const
{
    // Small folders take no time to key; the ranks are looked for once a folder is large.
    std::array<quint8, 128> rank{};
    const bool ranked = count >= 256 && cachedRanks(m_collator, rank);
    const auto plain = [&](QByteArrayView name) {
        return ranked && std::all_of(name.begin(), name.end(),
                                     [](char c) { return c >= kFirstPlain && c <= kLastPlain; });
    };
    std::vector<OrderItem> items(count);
    std::vector<QCollatorSortKey> keys;
    for (size_t i = 0; i < count; ++i) {
        const QByteArrayView name = nameAt(i);
        OrderItem &item = items[i];
        item = {0, name.data(), quint32(name.size()), quint32(i), -1};
        if (!plain(name)) {
            item.key = qint32(keys.size());
            keys.push_back(m_collator.sortKey(foldedName(name)));
        }
        if ((i & 1023) == 1023 && !keepGoing())
            return false;
    }
    // A plain name compared with a keyed one goes through the collation itself; where keyed
    // names are more than a few, the plain ones are keyed too (the keys order them alike).
    if (keys.size() * 64 > count) {
        for (OrderItem &item : items) {
            if (item.key < 0) {
                item.key = qint32(keys.size());
                keys.push_back(m_collator.sortKey(foldedName(QByteArrayView(item.name, item.length))));
            }
        }
    }
    const size_t common = headPlainNames(items, rank);
    const auto compare = [&](const OrderItem &a, const OrderItem &b) {
        if (a.key >= 0 && b.key >= 0)
            return keys[size_t(a.key)].compare(keys[size_t(b.key)]);
        // A plain name and a keyed one: the collation itself (few keyed names, each meets a few).
        if (a.key >= 0 || b.key >= 0)
            return m_collator.compare(foldedName(QByteArrayView(a.name, a.length)),
                                      foldedName(QByteArrayView(b.name, b.length)));
        if (a.head != b.head)
            return a.head < b.head ? -1 : 1;
        const size_t n = std::min(a.length, b.length);
        for (size_t i = common + 8; i < n; ++i) {
            const quint8 x = rank[uchar(a.name[i])], y = rank[uchar(b.name[i])];
            if (x != y)
                return x < y ? -1 : 1;
        }
        return a.length == b.length ? 0 : (a.length < b.length ? -1 : 1);
    };
    const auto less = [&](const OrderItem &a, const OrderItem &b) {
        const int c = compare(a, b);
        return c != 0 ? c < 0 : a.entry < b.entry;
    };
    if (!StoppableSort<OrderItem, decltype(less)>(less, keepGoing).sort(items))
        return false;
    for (size_t i = 0; i < count; ++i)
        order[i] = items[i].entry;
    return true;
}
