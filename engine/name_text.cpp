// String helpers for names and texts: blanks, 1-based pieces, replacement, ASCII case.
#include "name_text.h"

#include <QVarLengthArray>

#include <algorithm>

static bool isBlank(QChar c)
{
    // Every code up to and including 32 is blank: the space and all C0 control characters, NUL,
    // tab and line breaks among them.
    return c.unicode() <= 32;
}

QString trimLeftBlanks(const QString &s)
{
    qsizetype i = 0;
    while (i < s.size() && isBlank(s.at(i)))
        ++i;
    return s.mid(i);
}

QString trimRightBlanks(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && isBlank(s.at(n - 1)))
        --n;
    return s.left(n);
}

QString trimBlanks(const QString &s)
{
    return trimLeftBlanks(trimRightBlanks(s));
}

QString substring(const QString &s, qsizetype i, qsizetype n)
{
    // An i below 1 is moved to 1 without shortening n, so substring("abcdef", -2, 3) gives "abc"
    // and not "a".
    if (i < 1)
        i = 1;
    if (n < 1 || i > s.size())
        return QString();
    // The count is capped at what is left after i, so substring("abc", 2, 10) gives "bc".
    return s.mid(i - 1, std::min(n, s.size() - (i - 1)));
}

QString insertText(const QString &s, const QString &t, qsizetype i)
{
    // insertText("abc", "X", 2) gives "aXc", and an i of 4 or more gives "abcX".
    if (i < 1)
        i = 1;
    if (i > s.size())
        return s + t;
    QString result = s;
    return result.insert(i - 1, t);
}

qsizetype positionOf(const QString &t, const QString &s)
{
    if (t.isEmpty())
        return 0;
    // indexOf gives -1 when t is absent, so adding 1 turns "absent" into 0 and a 0-based index
    // into a 1-based position.
    return s.indexOf(t) + 1;
}

static char16_t foldAscii(char16_t c)
{
    // Adding 32 moves A-Z onto a-z; every other code, accented letters included, is compared
    // unchanged.
    return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
}

// Index of oldText in s from `from`, comparing A-Z with a-z when foldCase; -1 when absent.
static qsizetype findText(const QString &s, const QString &oldText, qsizetype from, bool foldCase)
{
    if (!foldCase)
        return s.indexOf(oldText, from);
    const qsizetype n = oldText.size();
    // An empty needle matches at from itself, as long as from is not past the end.
    if (n == 0)
        return from <= s.size() ? from : -1;
    const char16_t *hay = reinterpret_cast<const char16_t *>(s.constData());
    const char16_t *needle = reinterpret_cast<const char16_t *>(oldText.constData());
    const char16_t first = foldAscii(needle[0]);
    // The loop stops once fewer than n characters remain, so hay[i + k] never reads past the end
    // of s.
    for (qsizetype i = from; i + n <= s.size(); ++i) {
        if (foldAscii(hay[i]) != first)
            continue;
        qsizetype k = 1;
        while (k < n && foldAscii(hay[i + k]) == foldAscii(needle[k]))
            ++k;
        if (k == n)
            return i;
    }
    return -1;
}

bool containsText(const QString &s, const QString &t, bool foldCase)
{
    return !t.isEmpty() && findText(s, t, 0, foldCase) >= 0;
}

QString replaceText(const QString &s, const QString &oldText, const QString &newText, unsigned flags)
{
    if (oldText.isEmpty())
        return s;
    const bool foldCase = flags & ReplaceIgnoreCase;
    // The places first, then the result made at its full size in one piece.
    QVarLengthArray<qsizetype, 8> places;
    // The next search starts after the whole match, so matches never overlap: replaceText("aaa",
    // "aa", "b", ReplaceAll) gives "ba".
    for (qsizetype at = findText(s, oldText, 0, foldCase); at >= 0;
         at = findText(s, oldText, at + oldText.size(), foldCase)) {
        places.append(at);
        if (!(flags & ReplaceAll))
            break;
    }
    if (places.isEmpty())
        return s;
    // The exact final length: with s of 10 characters, 2 places, oldText of 3 and newText of 1,
    // the result has 10 + 2 * (1 - 3) = 6. The string is left uninitialized, so the pieces written
    // below must fill it exactly.
    QString result(s.size() + places.size() * (newText.size() - oldText.size()), Qt::Uninitialized);
    QChar *out = result.data();
    const auto put = [&out](QStringView piece) {
        std::copy(piece.begin(), piece.end(), out);
        out += piece.size();
    };
    qsizetype from = 0;
    for (const qsizetype at : places) {
        put(QStringView(s).mid(from, at - from));
        put(newText);
        from = at + oldText.size();
    }
    put(QStringView(s).mid(from));
    return result;
}

QString lowerAscii(const QString &s)
{
    QString result = s;
    for (QChar &c : result)
        if (c.unicode() >= u'A' && c.unicode() <= u'Z')
            c = QChar(char16_t(c.unicode() + 32));
    return result;
}

QString upperAscii(const QString &s)
{
    QString result = s;
    for (QChar &c : result)
        if (c.unicode() >= u'a' && c.unicode() <= u'z')
            c = QChar(char16_t(c.unicode() - 32));
    return result;
}

QString collapseSpaces(const QString &s)
{
    QString result = s;
    // One replace pass can leave new doubles, so it repeats: four spaces become two, then one.
    while (result.contains(QStringLiteral("  ")))
        result.replace(QStringLiteral("  "), QStringLiteral(" "));
    return result;
}

bool containsMarkCharacter(const QString &s)
{
    for (QChar c : s)
        if (isMarkCharacter(c))
            return true;
    return false;
}
