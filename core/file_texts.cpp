// Size, date, type and name texts of the file list.
#include "file_texts.h"

#include "file_system.h"

#include <QHash>

#include <charconv>
#include <cmath>
#include <ctime>

namespace {

// A value rounded to `decimals` decimals, written without trailing zeros and with the
// locale's decimal separator.
QString shortNumber(double value, int decimals, bool tiesAwayFromZero, const QLocale &locale)
{
    const double scale = decimals == 1 ? 10.0 : 100.0;
    // nearbyint follows the processor's rounding: ties to even.
    const double scaled = tiesAwayFromZero ? std::round(value * scale) : std::nearbyint(value * scale);
    QString text = QString::number(scaled / scale, 'f', decimals);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text.replace(u'.', locale.decimalPoint());
}

} // namespace

static const QLocale &userLocale()
{
    static const QLocale locale = QLocale::system();
    return locale;
}

QString FormatFileSize(qint64 bytes)
{
    return FormatFileSize(bytes, userLocale());
}

QString FormatFileSize(qint64 bytes, const QLocale &locale)
{
    return SizeText(bytes, SizeTextForm{}, locale);
}

QString SizeText(qint64 bytes, const SizeTextForm &form, const QLocale &locale)
{
    const double k = double(bytes) / 1024.0;
    const QString gap = QLatin1String(form.unitGap);
    if (k < 1.0)
        return QString::number(bytes) + gap + QLatin1String(form.byteUnit);
    if (k < 1024.0)
        return shortNumber(k, 1, form.tiesAwayFromZero, locale) + gap + QStringLiteral("KB");
    if (k < 1048576.0)
        return shortNumber(k / 1024.0, 1, form.tiesAwayFromZero, locale) + gap + QStringLiteral("MB");
    return shortNumber(k / 1048576.0, 2, form.tiesAwayFromZero, locale) + gap + QStringLiteral("GB");
}

QString PadTwoDigits(const QString &digits)
{
    return digits.size() == 1 ? u'0' + digits : digits;
}

namespace {

// The local time's offset from UTC at a moment. Offsets change only at a zone's
// transitions, so an offset found at both ends of a UTC day holds for the whole day; such
// days are remembered, which keeps a listing of many files from asking the time zone
// database for every one of them.
long utcOffsetAt(qint64 utcSecs)
{
    static QHash<qint64, long> steadyDays;
    const qint64 day = utcSecs >= 0 ? utcSecs / 86400 : (utcSecs - 86399) / 86400;
    const auto found = steadyDays.constFind(day);
    if (found != steadyDays.constEnd())
        return found.value();
    auto offsetAt = [](qint64 secs) {
        const time_t t = time_t(secs);
        struct tm local;
        return localtime_r(&t, &local) ? local.tm_gmtoff : 0L;
    };
    const long start = offsetAt(day * 86400);
    const long end = offsetAt(day * 86400 + 86399);
    if (start != end)
        return offsetAt(utcSecs);
    if (steadyDays.size() > 100000)
        steadyDays.clear();
    steadyDays.insert(day, start);
    return start;
}

// Writes a number below 100 with two digits ("7" becomes "07") and returns the end.
char16_t *putTwoDigits(char16_t *out, int value)
{
    *out++ = char16_t(u'0' + value / 10);
    *out++ = char16_t(u'0' + value % 10);
    return out;
}

} // namespace

QString FormatFileDate(qint64 utcSecs)
{
    // Calendar fields of the local time (days since 1970-01-01 to year, month, day).
    const qint64 local = utcSecs + utcOffsetAt(utcSecs);
    qint64 days = local >= 0 ? local / 86400 : (local - 86399) / 86400;
    const qint64 secs = local - days * 86400;
    days += 719468;
    const qint64 era = (days >= 0 ? days : days - 146096) / 146097;
    const qint64 dayOfEra = days - era * 146097;
    const qint64 yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const qint64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const qint64 mp = (5 * dayOfYear + 2) / 153;
    const int day = int(dayOfYear - (153 * mp + 2) / 5 + 1);
    const int month = int(mp < 10 ? mp + 3 : mp - 9);
    const qint64 year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);

    // Built in one buffer: a listing formats one date per file.
    char16_t buffer[40];
    char16_t *out = buffer;
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, year).ptr;
    for (const char *d = digits; d < end; ++d)
        *out++ = char16_t(*d);
    *out++ = u'/';
    out = putTwoDigits(out, month);
    *out++ = u'/';
    out = putTwoDigits(out, day);
    *out++ = u' ';
    out = putTwoDigits(out, int(secs / 3600));
    *out++ = u':';
    out = putTwoDigits(out, int(secs / 60 % 60));
    *out++ = u':';
    out = putTwoDigits(out, int(secs % 60));
    return QString(reinterpret_cast<const QChar *>(buffer), out - buffer);
}

QString ExtractExtension(const QString &path)
{
    if (path.isEmpty() || folderExists(path))
        return QString();
    const QString name = ExtractFileName(path);
    const qsizetype dot = name.lastIndexOf(u'.');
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
    if (folderExists(path)) {
        QString p = path;
        if (p.endsWith(u'/'))
            p.chop(1);
        return ExtractFileName(p);
    }
    const QString name = ExtractFileName(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.left(dot);
}

qsizetype ExtensionDot(QStringView fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    for (qsizetype i = 0; i < dot; ++i) {
        if (fileName.at(i) != u'.')
            return dot;
    }
    return -1; // no dot, or only dots before the last one
}

QString NameWithoutExtension(const QString &path)
{
    if (path.isEmpty() || folderExists(path))
        return ExtractBaseName(path);
    const QString name = ExtractFileName(path);
    const qsizetype dot = ExtensionDot(name);
    return dot < 0 ? name : name.left(dot);
}

int CompareSizeText(const QString &a, const QString &b)
{
    return CompareSizeText(a, b, userLocale());
}

int CompareSizeText(const QString &a, const QString &b, const QLocale &locale)
{
    const qsizetype ba = a.indexOf(u' ');
    const qsizetype bb = b.indexOf(u' ');
    if (ba < 0 && bb < 0)
        return 0;
    if (ba < 0)
        return -1;
    if (bb < 0)
        return 1;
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
        return ua < ub ? -1 : 1;
    }
    const double na = locale.toDouble(a.left(ba));
    const double nb = locale.toDouble(b.left(bb));
    if (na == nb)
        return 0; // equal sizes are equal, so the sort order is consistent
    return na < nb ? -1 : 1;
}
