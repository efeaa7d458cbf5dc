// Texts of the file list's columns and the path pieces the program shows: sizes, dates,
// types, base names and extensions.
#pragma once

#include <QLocale>
#include <QString>

// How a size text is written: the word after a plain byte count, what stands between the
// number and its unit, and where a value exactly between two last decimals goes.
struct SizeTextForm
{
    const char *byteUnit = "Byte";
    const char *unitGap = " ";
    bool tiesAwayFromZero = false; // else ties go to the even last decimal
};
// Below 1 KB the byte count; below 1024 KB the KB value with one decimal; below 1024 MB the
// MB value with one decimal; above, the GB value with two decimals (KB = bytes / 1024). The
// number drops trailing zeros and uses the locale's decimal separator.
QString SizeText(qint64 bytes, const SizeTextForm &form, const QLocale &locale);
// "0 Byte" ... "1023 Byte", "1.5 KB", "1024 KB", "1 MB", "5 GB", with the user's decimal
// separator (or the given locale's).
QString FormatFileSize(qint64 bytes);
QString FormatFileSize(qint64 bytes, const QLocale &locale);
// A UTC time (seconds since the epoch) as local time "2011/05/13 09:04:07".
QString FormatFileDate(qint64 utcSecs);
// A one-character text gets a leading "0".
QString PadTwoDigits(const QString &digits);
// The extension without its dot; "" when the name has none.
QString FileTypeText(const QString &path);
// An existing folder: its last component; else the file name cut before its last ".".
QString ExtractBaseName(const QString &path);
// "" for "" and for an existing folder; else the extension with its dot, or "".
QString ExtractExtension(const QString &path);
// Where a file name's extension begins as the main window shows and edits a single name: at
// its last ".", except that the dots a name begins with belong to the name (".profile" has
// no extension, ".config.bak" has ".bak"); -1 when it has none. The rename rules, and the
// editor that shows their names, cut at the last dot whatever stands before it
// (ExtractBaseName, ExtractExtension).
qsizetype ExtensionDot(QStringView fileName);
// An existing folder's last component; else the file name without its extension as
// ExtensionDot finds it.
QString NameWithoutExtension(const QString &path);
// Orders two size texts: by unit (Byte < KB < MB < GB), then by number; -1, 0 or 1.
int CompareSizeText(const QString &a, const QString &b);
int CompareSizeText(const QString &a, const QString &b, const QLocale &locale);
