// Size, date, type and name texts of the file list.
#include "file_texts.h"

#include "file_system.h"

#include <QDateTime>
#include <QTimeZone>

#include <cmath>
#include <ctime>

namespace {

// Rounds to the given number of decimals, halves to even, as the processor does.
double roundTo(double value, int decimals)
{
    // Any decimals other than 1 gives two decimals.
    const double scale = decimals == 1 ? 10.0 : 100.0;
    // e.g. 2.25 at one decimal: 22.5 rounds to even 22, giving 2.2.
    return std::nearbyint(value * scale) / scale;
}

// The general number format: up to 15 significant digits, no trailing zeros.
QString generalNumber(double value, const QLocale &locale)
{
    QString text = QString::number(value, 'g', 15);
    // An exponent form is replaced by fixed notation with two decimals.
    if (text.contains(u'e'))
        text = QString::number(value, 'f', 2);
    // Zeros are trimmed only after a decimal point, so "100" stays "100" while "1.50" becomes
    // "1.5".
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    // The point becomes the locale's decimal sign, e.g. "1,5" in a comma locale.
    return text.replace(u'.', locale.decimalPoint());
}

} // namespace

QString FormatFileSize(qint64 bytes)
{
    return FormatFileSize(bytes, QLocale::system());
}

QString FormatFileSize(qint64 bytes, const QLocale &locale)
{
    // Multiplying by 0.0009765625 divides by 1024.
    const double k = double(bytes) * 0.0009765625;
    // e.g. 512 bytes gives "512 Byte", 1536 bytes gives k = 1.5 and "1.5 KB"; sizes from 1 GB on
    // get two decimals.
    if (k < 1.0)
        return QString::number(bytes) + QStringLiteral(" Byte");
    if (k < 1024.0)
        return generalNumber(roundTo(k, 1), locale) + QStringLiteral(" KB");
    if (k < 1048576.0)
        return generalNumber(roundTo(k / 1024.0, 1), locale) + QStringLiteral(" MB");
    return generalNumber(roundTo(k / 1048576.0, 2), locale) + QStringLiteral(" GB");
}

QString PadTwoDigits(const QString &digits)
{
    return digits.size() == 1 ? u'0' + digits : digits;
}

QString FormatFileDate(qint64 utcSecs)
{
    const time_t t = time_t(utcSecs);
    struct tm local;
    // When localtime_r fails the date text is empty.
    if (!localtime_r(&t, &local))
        return QString();
    QString text;
    // 19 is the length of "YYYY/MM/DD hh:mm:ss".
    text.reserve(19);
    text += QString::number(local.tm_year + 1900);
    text += u'/';
    text += PadTwoDigits(QString::number(local.tm_mon + 1));
    text += u'/';
    text += PadTwoDigits(QString::number(local.tm_mday));
    text += u' ';
    text += PadTwoDigits(QString::number(local.tm_hour));
    text += u':';
    text += PadTwoDigits(QString::number(local.tm_min));
    text += u':';
    text += PadTwoDigits(QString::number(local.tm_sec));
    return text;
}

QString ExtractFileName(const QString &path)
{
    // Without a slash lastIndexOf gives -1 and the whole path is kept; with a trailing slash the
    // name is empty.
    return path.mid(path.lastIndexOf(u'/') + 1);
}

QString ExtractFilePath(const QString &path)
{
    // Keeps the trailing slash; without a slash the result is empty.
    return path.left(path.lastIndexOf(u'/') + 1);
}

QString ExtractExtension(const QString &path)
{
    // A path that exists as a folder has no extension, even with a dot in its name.
    if (path.isEmpty() || folderExists(path))
        return QString();
    const QString name = ExtractFileName(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    // The extension keeps its dot and is taken at the last dot, e.g. "b.tar.gz" gives ".gz".
    return dot < 0 ? QString() : name.mid(dot);
}

QString FileTypeText(const QString &path)
{
    const QString name = ExtractFileName(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return QString();
    const QString type = name.mid(dot + 1);
    // An extension that is only the dot stays ".".
    return type.isEmpty() ? QStringLiteral(".") : type;
}

QString ExtractBaseName(const QString &path)
{
    if (path.isEmpty())
        return QString();
    // The trailing slash is dropped first so a folder's own name is returned, not an empty one.
    if (folderExists(path)) {
        QString p = path;
        if (p.endsWith(u'/'))
            p.chop(1);
        return ExtractFileName(p);
    }
    const QString name = ExtractFileName(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    // e.g. "a.tar.gz" gives "a.tar"; ".bashrc" gives an empty name since the dot is first.
    return dot < 0 ? name : name.left(dot);
}

int CompareSizeText(const QString &a, const QString &b)
{
    return CompareSizeText(a, b, QLocale::system());
}

int CompareSizeText(const QString &a, const QString &b, const QLocale &locale)
{
    const qsizetype ba = a.indexOf(u' ');
    const qsizetype bb = b.indexOf(u' ');
    // A text without a space carries no unit: it sorts after every size text, and two such texts
    // are equal.
    if (ba < 0 && bb < 0)
        return 0;
    if (ba < 0)
        return 1;
    if (bb < 0)
        return -1;
    // The unit's first letter follows the space: B, K, M or G as FormatFileSize writes them.
    const QChar ua = ba + 1 < a.size() ? a.at(ba + 1) : QChar();
    const QChar ub = bb + 1 < b.size() ? b.at(bb + 1) : QChar();
    if (ua != ub) {
        // Bytes below everything, gigabytes above everything, kilobytes below megabytes.
        if (ua == u'B')
            return -1;
        if (ub == u'B')
            return 1;
        if (ua == u'G')
            return 1;
        if (ub == u'G')
            return -1;
        if (ua == u'K' && ub == u'M')
            return -1;
        if (ua == u'M' && ub == u'K')
            return 1;
        // Other letters are ordered by their character codes.
        return ua < ub ? -1 : 1;
    }
    // The number is read with the same locale that wrote it; text that does not parse counts as 0.
    const double na = locale.toDouble(a.left(ba));
    const double nb = locale.toDouble(b.left(bb));
    if (na == nb)
        return 0; // equal sizes are equal, so the sort order is consistent
    return na < nb ? -1 : 1;
}
