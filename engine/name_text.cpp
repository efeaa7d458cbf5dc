// Blank trimming for names and texts.
#include "name_text.h"

static bool isBlank(QChar c)
{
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
