// Size, date, type and name texts of the file list.
#include "file_texts.h"

#include "qt_printers.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <ctime>

namespace {

// Sets the process time zone for one test and puts the old one back afterwards.
class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const char *zone) : m_had(qEnvironmentVariableIsSet("TZ")), m_old(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (m_had)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    bool m_had;
    QByteArray m_old;
};

qint64 utcSecs(int y, int mo, int d, int h, int mi, int s)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC).toSecsSinceEpoch();
}

} // namespace

TEST(FileSizeText, BytesKilobytesMegabytesGigabytes)
{
    const QLocale c = QLocale::c();
    const struct
    {
        qint64 bytes;
        const char *text;
    } rows[] = {
        {0, "0 Byte"},
        {12, "12 Byte"},
        {1023, "1023 Byte"},
        {1024, "1 KB"},
        {1536, "1.5 KB"},
        {1280, "1.2 KB"}, // 1.25 KB: a tie rounds to the even tenth
        {1792, "1.8 KB"}, // 1.75 KB: a tie rounds to the even tenth
        {1048575, "1024 KB"},
        {1048576, "1 MB"},
        {3 * 1048576, "3 MB"},
        {1073741823, "1024 MB"},
        {1073741824, "1 GB"},
        {1207959552, "1.12 GB"},                                  // 1.125 GB: two decimals, tie to even
        {Q_INT64_C(4294967296) + Q_INT64_C(536870912), "4.5 GB"}, // above 4 GB, exact
        {Q_INT64_C(5368709120), "5 GB"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.bytes);
        EXPECT_EQ(FormatFileSize(row.bytes, c), QString::fromLatin1(row.text));
    }
    // The one-argument form uses the user's locale, here the tests' C locale.
    EXPECT_EQ(FormatFileSize(1536), QStringLiteral("1.5 KB"));
}

TEST(FileSizeText, UsesTheDecimalSeparatorOfTheLocale)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    ASSERT_EQ(german.decimalPoint(), QStringLiteral(","));
    EXPECT_EQ(FormatFileSize(1536, german), QStringLiteral("1,5 KB"));
    EXPECT_EQ(FormatFileSize(1207959552, german), QStringLiteral("1,12 GB"));
    EXPECT_EQ(FormatFileSize(1024, german), QStringLiteral("1 KB"));
    EXPECT_EQ(FormatFileSize(1023, german), QStringLiteral("1023 Byte"));
}

TEST(FileDateText, LocalTimeWithFixedFieldWidths)
{
    {
        ScopedTimeZone utc("UTC");
        EXPECT_EQ(FormatFileDate(utcSecs(2011, 5, 13, 9, 4, 7)), QStringLiteral("2011/05/13 09:04:07"));
        EXPECT_EQ(FormatFileDate(utcSecs(2000, 1, 1, 0, 0, 0)), QStringLiteral("2000/01/01 00:00:00"));
        EXPECT_EQ(FormatFileDate(utcSecs(2023, 12, 31, 23, 59, 59)), QStringLiteral("2023/12/31 23:59:59"));
    }
    {
        // Two hours east of UTC: the text shows the local clock, across a day boundary.
        // (Other days than above: the program need not notice a zone change while it runs.)
        ScopedTimeZone east("XST-2");
        EXPECT_EQ(FormatFileDate(utcSecs(2012, 7, 14, 9, 4, 7)), QStringLiteral("2012/07/14 11:04:07"));
        EXPECT_EQ(FormatFileDate(utcSecs(2021, 12, 31, 23, 0, 5)), QStringLiteral("2022/01/01 01:00:05"));
    }
}

TEST(FileDateText, TextOrderIsTimeOrder)
{
    ScopedTimeZone utc("UTC");
    // The list sorts dates as text; fixed widths make that chronological.
    const qint64 times[] = {utcSecs(2009, 9, 30, 9, 9, 9), utcSecs(2009, 10, 1, 0, 0, 0),
                            utcSecs(2009, 10, 1, 10, 0, 0), utcSecs(2010, 1, 2, 3, 4, 5)};
    for (size_t i = 1; i < std::size(times); ++i)
        EXPECT_LT(FormatFileDate(times[i - 1]), FormatFileDate(times[i]));
}

TEST(FileTexts, PadTwoDigits)
{
    EXPECT_EQ(PadTwoDigits(QStringLiteral("5")), QStringLiteral("05"));
    EXPECT_EQ(PadTwoDigits(QStringLiteral("0")), QStringLiteral("00"));
    EXPECT_EQ(PadTwoDigits(QStringLiteral("12")), QStringLiteral("12"));
    EXPECT_EQ(PadTwoDigits(QStringLiteral("123")), QStringLiteral("123"));
    EXPECT_EQ(PadTwoDigits(QString()), QString());
}

TEST(FileTexts, BaseNameExtensionAndType)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path() + u'/';
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("my.photos.2011")));
    for (const char *name : {"archive.tar.gz", ".profile", "README", "name.", "Photo.JPG"}) {
        QFile f(root + QString::fromLatin1(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    const struct
    {
        QString path;
        const char *base;
        const char *extension;
        const char *type;
    } rows[] = {
        {root + QStringLiteral("archive.tar.gz"), "archive.tar", ".gz", "gz"},
        {root + QStringLiteral(".profile"), "", ".profile", "profile"},
        {root + QStringLiteral("README"), "README", "", ""},
        {root + QStringLiteral("name."), "name", ".", "."},
        {root + QStringLiteral("Photo.JPG"), "Photo", ".JPG", "JPG"},
        // A dot in a folder's name is no extension of the file below it.
        {root + QStringLiteral("my.photos.2011/notes"), "notes", "", ""},
        // ":" is an ordinary name character.
        {root + QStringLiteral("a.b:c"), "a", ".b:c", "b:c"},
        {QString(), "", "", ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.path.toStdString());
        EXPECT_EQ(ExtractBaseName(row.path), QString::fromLatin1(row.base));
        EXPECT_EQ(ExtractExtension(row.path), QString::fromLatin1(row.extension));
        EXPECT_EQ(FileTypeText(row.path), QString::fromLatin1(row.type));
    }

    // An existing folder: its whole last name, with or without the trailing "/", and no
    // extension however many dots it has.
    const QString folder = root + QStringLiteral("my.photos.2011");
    EXPECT_EQ(ExtractBaseName(folder), QStringLiteral("my.photos.2011"));
    EXPECT_EQ(ExtractBaseName(folder + u'/'), QStringLiteral("my.photos.2011"));
    EXPECT_EQ(ExtractExtension(folder), QString());
    EXPECT_EQ(ExtractExtension(folder + u'/'), QString());
    // The root has no name.
    EXPECT_EQ(ExtractBaseName(QStringLiteral("/")), QString());
}

TEST(FileTexts, CompareSizeTextOrdersUnitsThenNumbers)
{
    const QLocale c = QLocale::c();
    const struct
    {
        const char *a;
        const char *b;
        int result;
    } rows[] = {
        {"12 Byte", "1 KB", -1},
        {"1 KB", "12 Byte", 1},
        {"1023 Byte", "1 GB", -1},
        {"3 MB", "1 GB", -1},
        {"1 GB", "3 MB", 1},
        {"1023 KB", "1 MB", -1},
        {"1 MB", "1023 KB", 1},
        {"5 GB", "1024 MB", 1},
        {"12 Byte", "100 Byte", -1},
        {"100 Byte", "12 Byte", 1},
        {"9.5 KB", "10 KB", -1},
        {"10 KB", "9.5 KB", 1},
        {"1.25 GB", "1.5 GB", -1},
        // Equal sizes are equal, so a sort keeps such rows in their order either way.
        {"1.5 KB", "1.5 KB", 0},
        {"0 Byte", "0 Byte", 0},
        // Folders have no size text: two folders are equal, a folder comes before a file.
        {"", "", 0},
        {"", "0 Byte", -1},
        {"1 KB", "", 1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.a) + " vs " + row.b);
        EXPECT_EQ(CompareSizeText(QString::fromLatin1(row.a), QString::fromLatin1(row.b), c), row.result);
    }
}

TEST(FileTexts, CompareSizeTextReadsTheLocaleDecimalSeparator)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(CompareSizeText(QStringLiteral("1,5 KB"), QStringLiteral("1,25 KB"), german), 1);
    EXPECT_EQ(CompareSizeText(QStringLiteral("9,5 MB"), QStringLiteral("10 MB"), german), -1);
    EXPECT_EQ(CompareSizeText(QStringLiteral("1,5 KB"), QStringLiteral("1,5 KB"), german), 0);
}
