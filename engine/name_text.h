// String helpers with the exact semantics the naming rules use: blanks are the characters
// with codes up to 32; letter case changes touch only A-Z and a-z; positions are 1-based.
// Also the mark characters the engine uses as placeholders inside names.
#pragma once

#include <QChar>
#include <QString>

// Removes characters with codes up to 32 at both ends.
QString trimBlanks(const QString &s);
// Removes them at the start only.
QString trimLeftBlanks(const QString &s);
// Removes them at the end only.
QString trimRightBlanks(const QString &s);

// The characters of s from position i (1-based), at most n of them. Empty when i is beyond
// the end or n is below 1; an i below 1 counts as 1 and n is not reduced for it.
QString substring(const QString &s, qsizetype i, qsizetype n);
// t put into s before position i; an i below 1 inserts at the start, beyond the end appends.
QString insertText(const QString &s, const QString &t, qsizetype i);
// Position (1-based) of the first occurrence of t in s; 0 when absent or t is empty.
qsizetype positionOf(const QString &t, const QString &s);

enum ReplaceFlag : unsigned {
    ReplaceFirst = 0,
    ReplaceAll = 1,        // every occurrence instead of the leftmost only
    ReplaceIgnoreCase = 2, // A-Z and a-z match each other; nothing else is folded
};
// Whether t (not empty) occurs in s, comparing A-Z with a-z when foldCase.
bool containsText(const QString &s, const QString &t, bool foldCase);
// Left-to-right, non-overlapping replacement of oldText by newText. An empty oldText
// leaves s as it is.
QString replaceText(const QString &s, const QString &oldText, const QString &newText, unsigned flags);

// Letter case of A-Z / a-z only; every other character stays.
QString lowerAscii(const QString &s);
QString upperAscii(const QString &s);
inline bool isAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}
inline bool isAsciiDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// Replaces every double space by one until none is left.
QString collapseSpaces(const QString &s);

// Placeholders the engine puts into a text or name while it works on it. They are Unicode
// noncharacters, which no accepted input holds (the input checks refuse them) and which an
// item's name must not hold for it to be renamed, so a placeholder never meets a character
// that came from the user or the disk.
inline constexpr QChar MarkDollar{char16_t(0xFDD0)};  // "@$@": a literal "$"
inline constexpr QChar MarkPercent{char16_t(0xFDD1)}; // a "%" that stays as written
inline constexpr QChar MarkFolder{char16_t(0xFDD2)};  // "%%": the folder name, put in last
inline constexpr QChar MarkKeep1{char16_t(0xFDD0)};   // KEEP strings: String 1
inline constexpr QChar MarkKeep2{char16_t(0xFDD1)};   // KEEP strings: String 2
inline constexpr QChar MarkErased{char16_t(0xFDD0)};  // clean symbols: an erased character
// The characters reserved as marks: the noncharacters U+FDD0 to U+FDEF.
inline bool isMarkCharacter(QChar c)
{
    return c.unicode() >= 0xFDD0 && c.unicode() <= 0xFDEF;
}
bool containsMarkCharacter(const QString &s);
