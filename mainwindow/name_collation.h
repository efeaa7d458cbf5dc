// The order of a folder's names in the list: the user's locale's collation, without regard to
// case, fast for names of printable ASCII characters.
#pragma once

#include <QByteArrayView>
#include <QCollator>
#include <QLocale>

#include <array>
#include <functional>
#include <vector>

// Names in the list's order: locale-aware and without regard to case. The names are
// case-folded first, since not every locale's collation leaves case out by itself; in the C
// locale the order is that of the folded names' characters. Names that compare equal keep
// their order.
//
// Where the locale's collation orders the printable ASCII characters one by one (no rule
// joins two of them, none is passed over: the usual case, checked once per locale), a name of
// such characters only is ordered by a rank per character, with no collation key: only the
// other names get one, and a name of each kind is compared by the collation itself.
class NameCollation
{
public:
    explicit NameCollation(const QLocale &locale = QLocale::system());

    // The order of count names given as the system's bytes (order[i] = the name that comes
    // i-th); the bytes stay where they are until it returns. keepGoing runs every few thousand
    // names or comparisons; false when it stopped the ordering.
    bool order(size_t count, const std::function<QByteArrayView(size_t)> &nameAt,
               const std::function<bool()> &keepGoing, std::vector<quint32> &order) const;

    // Whether names of printable ASCII characters are ordered by their ranks (in a folder of
    // some hundred names or more).
    bool ranksPlainNames() const;

private:
    bool orderInC(size_t count, const std::function<QByteArrayView(size_t)> &nameAt,
                  const std::function<bool()> &keepGoing, std::vector<quint32> &order) const;
    bool orderByCollation(size_t count, const std::function<QByteArrayView(size_t)> &nameAt,
                          const std::function<bool()> &keepGoing, std::vector<quint32> &order) const;

    bool m_cLocale = false;
    QCollator m_collator;
};
