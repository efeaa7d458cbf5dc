// The lossless UTF-8 conversion of names and lines, and their shown form.
#include "system_text.h"

namespace {

// The length of the valid UTF-8 sequence at p (n bytes left) and its code point; 0 when
// the sequence is not valid (only shortest forms, no surrogates, at most U+10FFFF).
int validSequence(const unsigned char *p, qsizetype n, char32_t &cp)
{
    const unsigned char lead = p[0];
    int len;
    // Leads 0xC0 and 0xC1 could only begin overlong two-byte forms, and 0xF5 upward would pass
    // U+10FFFF, so they are invalid leads, as are the continuation bytes 0x80 to 0xBF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        len = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        len = 3;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        len = 4;
        cp = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut short by the end of the bytes is invalid, so the caller escapes its bytes one
    // by one.
    if (n < len)
        return 0;
    for (int k = 1; k < len; ++k) {
        if ((p[k] & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (p[k] & 0x3F);
    }
    // Overlong three-byte forms and encoded surrogates fail: E0 80 80 gives 0 and ED A0 80 gives
    // U+D800, and each becomes three escaped bytes.
    if (len == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)))
        return 0;
    if (len == 4 && (cp < 0x10000 || cp > 0x10FFFF))
        return 0;
    return len;
}

bool isLoneEscapeAt(QStringView text, qsizetype i)
{
    return isByteEscape(text[i]) && (i == 0 || !text[i - 1].isHighSurrogate());
}

} // namespace

qsizetype decodeSystemText(QByteArrayView bytes, char16_t *out)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    char16_t *const begin = out;
    qsizetype i = 0;
    while (i < n) {
        if (p[i] < 0x80) {
            *out++ = p[i++];
            continue;
        }
        char32_t cp = 0;
        const int len = validSequence(p + i, n - i, cp);
        // Only the one failing byte is escaped and decoding resumes at the next, so a valid
        // character right after a stray byte still decodes: FF 41 gives U+DCFF, then A.
        if (len == 0) {
            *out++ = char16_t(0xDC00 + p[i++]);
        } else if (cp >= 0x10000) {
            *out++ = QChar::highSurrogate(cp);
            *out++ = QChar::lowSurrogate(cp);
            i += len;
        } else {
            *out++ = char16_t(cp);
            i += len;
        }
    }
    return out - begin;
}

QString decodeSystemText(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n && p[i] < 0x80)
        ++i;
    // All ASCII: Latin-1 decoding gives the same units without the sequence checks.
    if (i == n)
        return QString::fromLatin1(bytes);
    // Every byte gives at most one UTF-16 unit (four bytes give two).
    QString text(n, Qt::Uninitialized);
    text.truncate(decodeSystemText(bytes, reinterpret_cast<char16_t *>(text.data())));
    return text;
}

char *appendSystemText(char *out, QStringView text, bool *exact)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text[i].unicode();
        if (u < 0x80) {
            *out++ = char(u);
        } else if (u < 0x800) {
            *out++ = char(0xC0 | (u >> 6));
            *out++ = char(0x80 | (u & 0x3F));
        } else if (QChar::isHighSurrogate(u) && i + 1 < n && text[i + 1].isLowSurrogate()) {
            // A proper pair is encoded as one character before the byte-escape test, so a low half
            // in U+DC80 to U+DCFF is never taken for a byte.
            const char32_t cp = QChar::surrogateToUcs4(u, text[++i].unicode());
            *out++ = char(0xF0 | (cp >> 18));
            *out++ = char(0x80 | ((cp >> 12) & 0x3F));
            *out++ = char(0x80 | ((cp >> 6) & 0x3F));
            *out++ = char(0x80 | (cp & 0x3F));
        } else if (isByteEscape(QChar(u))) {
            *out++ = char(u - 0xDC00);
        } else if (QChar::isSurrogate(u)) {
            *out++ = '?';
            if (exact)
                *exact = false;
        } else {
            *out++ = char(0xE0 | (u >> 12));
            *out++ = char(0x80 | ((u >> 6) & 0x3F));
            *out++ = char(0x80 | (u & 0x3F));
        }
    }
    return out;
}

QByteArray encodeSystemText(QStringView text, bool *exact)
{
    // Set here once, so the appending only ever has to clear it.
    if (exact)
        *exact = true;
    // Three bytes per unit covers every case: a surrogate pair is two units and four bytes.
    QByteArray bytes(maxSystemTextSize(text.size()), Qt::Uninitialized);
    char *const begin = bytes.data();
    bytes.truncate(appendSystemText(begin, text, exact) - begin);
    return bytes;
}

QString shownText(const QString &text)
{
    qsizetype i = 0;
    // Text with no lone escape is returned unchanged.
    while (i < text.size() && !isLoneEscapeAt(text, i))
        ++i;
    if (i == text.size())
        return text;
    QString shown = text;
    for (; i < shown.size(); ++i) {
        // The test reads the original text, and each escape becomes one unit, so positions stay
        // those of the text.
        if (isLoneEscapeAt(text, i))
            shown[i] = QChar::ReplacementCharacter;
    }
    return shown;
}
