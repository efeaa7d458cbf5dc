// Readable failure messages for Qt strings, string lists and byte arrays. Every test file that
// compares these types includes this header, so all of a test program prints them alike.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << '{';
    for (qsizetype i = 0; i < list.size(); ++i)
        *os << (i ? ", \"" : "\"") << list.at(i).toStdString() << '"';
    *os << '}';
}

// Letters, digits and common punctuation as they are, every other byte (CR, LF, non-ASCII) as %XX.
inline void PrintTo(const QByteArray &bytes, std::ostream *os)
{
    *os << '"' << bytes.toPercentEncoding(" =[];,.-_/\\").toStdString() << '"';
}
