// The one conversion between the system's bytes (names, paths, the lines of UTF-8 files) and
// the program's text, lossless for any bytes, and the form such text takes when shown.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Bytes as text: valid UTF-8 is decoded; every byte that is not part of valid UTF-8 (a stray
// continuation byte, a cut or overlong sequence, an encoded surrogate, 0xF5 to 0xFF) becomes
// the lone code point U+DC00 + byte (U+DC80 to U+DCFF), one per byte, so the text encodes
// back to exactly these bytes.
QString decodeSystemText(QByteArrayView bytes);
// The same written at out, which has room for bytes.size() units; returns the number of units
// written.
qsizetype decodeSystemText(QByteArrayView bytes, char16_t *out);

// Text as bytes: UTF-8, each lone U+DC80 to U+DCFF as its byte. Any other lone surrogate has
// no bytes: it is written as "?". exact, when given, tells whether no such surrogate was met.
QByteArray encodeSystemText(QStringView text, bool *exact = nullptr);
// The same written at out, which has room for maxSystemTextSize(text.size()) bytes; returns
// the end of what was written. exact, when given, is only ever set to false.
char *appendSystemText(char *out, QStringView text, bool *exact = nullptr);
// The most bytes the text of that many UTF-16 units encodes to.
constexpr qsizetype maxSystemTextSize(qsizetype units)
{
    return 3 * units;
}

// Whether c is in the range that stands for one byte that is not valid UTF-8 (U+DC80 to
// U+DCFF). Only a lone one stands for a byte: after a high surrogate it is the second half
// of a character.
inline bool isByteEscape(QChar c)
{
    return c.unicode() >= 0xDC80 && c.unicode() <= 0xDCFF;
}

// Text as it is shown to the user: each byte that is not valid UTF-8 as U+FFFD. The length
// and the positions of the characters stay as they are. Only for showing: what is renamed,
// copied or written keeps the text itself.
QString shownText(const QString &text);
