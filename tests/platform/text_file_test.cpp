// Line-oriented text files: the bytes written, and what reading accepts.
#include "text_file.h"

#include "platform_test_util.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform_test;

namespace {

QByteArray utf16(const QString &text, bool bigEndian)
{
    QByteArray bytes;
    for (const QChar c : text) {
        const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
        bytes.append(bigEndian ? hi : lo).append(bigEndian ? lo : hi);
    }
    return bytes;
}

} // namespace

TEST(TextFile, WritesUtf8WithoutBomAndCrLfAfterEveryLine)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("list.txt"));
    const struct
    {
        const char *name;
        QStringList lines;
        QByteArray bytes;
    } cases[] = {
        {"plain", {QStringLiteral("a"), QStringLiteral("b")}, "a\r\nb\r\n"},
        {"non-ASCII",
         {QStringLiteral("Größe ü"), QStringLiteral("简体中文")},
         "Gr\xC3\xB6\xC3\x9F"
         "e \xC3\xBC\r\n\xE7\xAE\x80\xE4\xBD\x93\xE4\xB8\xAD\xE6\x96\x87\r\n"},
        {"empty lines kept", {QString(), QStringLiteral("x"), QString()}, "\r\nx\r\n\r\n"},
        {"blanks kept",
         {QStringLiteral("  lead"), QStringLiteral("trail  "), QStringLiteral("\ttab")},
         "  lead\r\ntrail  \r\n\ttab\r\n"},
        {"no lines", {}, ""},
    };
    // A longer file is there first: the new contents replace it as a whole.
    ASSERT_TRUE(writeBytes(file, QByteArray(500, 'z')));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeTextLines(file, c.lines));
        EXPECT_EQ(readBytes(file), c.bytes);
        QStringList back{QStringLiteral("stale")};
        ASSERT_TRUE(readTextLines(file, back));
        EXPECT_EQ(back, c.lines);
    }
    EXPECT_TRUE(QFileInfo::exists(file)); // no lines still makes an (empty) file
    EXPECT_EQ(folderNames(dir.path()), QStringList{QStringLiteral("list.txt")});
}

TEST(TextFile, ReadingHonoursTheByteOrderMarkAndEveryLineEnd)
{
    const QString mixed = QStringLiteral("Ärger\r\n简\n\U0001F600 b\rlast");
    const QStringList mixedLines{QStringLiteral("Ärger"), QStringLiteral("简"),
                                 QStringLiteral("\U0001F600 b"), QStringLiteral("last")};
    const struct
    {
        const char *name;
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"CR LF", "a\r\nb\r\n", {QStringLiteral("a"), QStringLiteral("b")}},
        {"LF", "a\nb\n", {QStringLiteral("a"), QStringLiteral("b")}},
        {"CR", "a\rb\r", {QStringLiteral("a"), QStringLiteral("b")}},
        {"last line without an end", "a\r\nb", {QStringLiteral("a"), QStringLiteral("b")}},
        {"empty lines",
         "a\r\n\r\n\nb\r\r\n",
         {QStringLiteral("a"), QString(), QString(), QStringLiteral("b"), QString()}},
        {"one empty line", "\r\n", {QString()}},
        {"LF CR is two line ends", "a\n\rb", {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {"blanks kept", " a \t\r\n", {QStringLiteral(" a \t")}},
        {"empty file", "", {}},
        {"UTF-8 without mark", mixed.toUtf8(), mixedLines},
        {"UTF-8 with mark", "\xEF\xBB\xBF" + mixed.toUtf8(), mixedLines},
        {"UTF-8 mark only", "\xEF\xBB\xBF", {}},
        {"UTF-16 LE with mark", "\xFF\xFE" + utf16(mixed, false), mixedLines},
        {"UTF-16 BE with mark", "\xFE\xFF" + utf16(mixed, true), mixedLines},
        {"UTF-16 LE mark only", "\xFF\xFE", {}},
        {"UTF-16 LE, one short line", "\xFF\xFE" + utf16(QStringLiteral("x"), false), {QStringLiteral("x")}},
        {"UTF-16 BE, CR LF at the end",
         "\xFE\xFF" + utf16(QStringLiteral("ab\r\n"), true),
         {QStringLiteral("ab")}},
    };
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("in.txt"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeBytes(file, c.bytes));
        QStringList lines{QStringLiteral("stale")};
        ASSERT_TRUE(readTextLines(file, lines));
        EXPECT_EQ(lines, c.lines);
    }
}

TEST(TextFile, SplittingTextFollowsTheSameLineRules)
{
    EXPECT_EQ(
        splitTextLines(QStringLiteral("a\r\nb\nc\rd")),
        (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}));
    EXPECT_EQ(splitTextLines(QStringLiteral("a\r\n")), QStringList{QStringLiteral("a")});
    EXPECT_EQ(splitTextLines(QStringLiteral("\n\n")), (QStringList{QString(), QString()}));
    EXPECT_TRUE(splitTextLines(QString()).isEmpty());
}

TEST(TextFile, AFileThatCannotBeReadOrWrittenReportsFalse)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_TRUE(writeBytes(folder + QStringLiteral("/inside.txt"), "x"));

    for (const QString &path : {dir.filePath(QStringLiteral("missing.txt")), folder}) {
        SCOPED_TRACE(path.toStdString());
        QStringList lines{QStringLiteral("stale")};
        EXPECT_FALSE(readTextLines(path, lines));
        EXPECT_TRUE(lines.isEmpty());
    }

    // Writing where a folder stands, or into a folder that does not exist.
    EXPECT_FALSE(writeTextLines(folder, {QStringLiteral("x")}));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(readBytes(folder + QStringLiteral("/inside.txt")), QByteArray("x"));
    EXPECT_FALSE(writeTextLines(dir.filePath(QStringLiteral("missing/out.txt")), {QStringLiteral("x")}));
    EXPECT_EQ(folderNames(dir.path()), QStringList{QStringLiteral("folder")});
}
