// Line-oriented text files: the bytes written, and what reading accepts.
#include "system_text.h"
#include "text_file.h"

#include "fault_layer.h"
#include "ini_file.h"
#include "platform_test_util.h"
#include "registry_store.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform_test;

namespace {

// Splits each UTF-16 code unit into two bytes, high byte first when bigEndian; for example 'a'
// (0x0061) gives 61 00 little-endian and 00 61 big-endian. A character outside the BMP, such as
// the emoji in the cases, is iterated as its two surrogates, so it comes out as a surrogate pair.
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
        {"a path whose bytes are not UTF-8", {QStringLiteral("/a/bad") + QChar(0xDCFF)}, "/a/bad\xff\r\n"},
    };
    // A longer file is there first: the new contents replace it as a whole.
    ASSERT_TRUE(writeBytes(file, QByteArray(500, 'z')));
    // The cases write over one another, so a shorter content that follows a longer one also checks
    // that the file is cut down to the new length.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeTextLines(file, c.lines));
        EXPECT_EQ(readBytes(file), c.bytes);
        // The list starts non-empty, so the check proves that reading replaces the list rather
        // than appending to it.
        QStringList back{QStringLiteral("stale")};
        ASSERT_TRUE(readTextLines(file, back));
        EXPECT_EQ(back, c.lines);
    }
    EXPECT_TRUE(QFileInfo::exists(file)); // no lines still makes an (empty) file
    // Only the target is left: the writes leave no temporary or backup file beside it.
    EXPECT_EQ(folderNames(dir.path()), QStringList{QStringLiteral("list.txt")});
}

TEST(TextFile, ReadingHonoursTheByteOrderMarkAndEveryLineEnd)
{
    // Uses all three line ends, a character that needs a surrogate pair in UTF-16, and a last line
    // with no line end.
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
        {"CR LF across the reader's 64 KiB pieces",
         QByteArray(65535, 'x') + "\r\ny",
         {QString(65535, u'x'), QStringLiteral("y")}},
    };
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("in.txt"));
    // In the last case the CR is byte 65535, the last byte of the first 64 KiB piece, and the LF
    // is the first byte of the next piece; it must count as one line end, not as a line end
    // followed by an empty line.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeBytes(file, c.bytes));
        QStringList lines{QStringLiteral("stale")};
        ASSERT_TRUE(readTextLines(file, lines));
        EXPECT_EQ(lines, c.lines);
        // The reader of lines as bytes gives the same lines.
        QStringList pieces;
        // The boolean passed to the callback is ignored here. The test expects the same lines for
        // every case, the UTF-16 ones included.
        ASSERT_TRUE(readTextLineBytes(file, kTextFileLimit,
                                      [&](QByteArrayView line, bool) { pieces << decodeSystemText(line); }));
        EXPECT_EQ(pieces, c.lines);
    }
}

TEST(TextFile, SplittingTextFollowsTheSameLineRules)
{
    // Same rules as reading: a final line end adds no empty line, "\n\n" gives two empty lines,
    // and empty text gives none.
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
    // A FIFO, a device and a file over the limit are refused at once: no wait, no endless read.
    const QString fifo = folder + "/fifo", zero = folder + "/zero", big = folder + "/big";
    // The "zero" path is a symbolic link to /dev/zero, so a refusal has to judge what the link
    // points to, not the link itself.
    ASSERT_TRUE(mkfifo(enc(fifo).constData(), 0600) == 0 && QFile::link(QStringLiteral("/dev/zero"), zero));
    // Resizing makes a file one byte over kTextFileLimit without writing its contents.
    ASSERT_TRUE(writeBytes(big, "") && QFile(big).resize(kTextFileLimit + 1));

    for (const QString &path : {dir.filePath(QStringLiteral("missing.txt")), folder, fifo, zero, big}) {
        SCOPED_TRACE(path.toStdString());
        QStringList lines{QStringLiteral("stale")};
        EXPECT_FALSE(readTextLines(path, lines));
        // On failure the list is emptied, not left holding the "stale" line.
        EXPECT_TRUE(lines.isEmpty());
        // True only for the oversized file: reading the first lines does not refuse a file for its
        // size.
        EXPECT_EQ(readFirstTextLines(path, 8, lines), path == big); // its first 64 KiB only
    }
    QStringList lines;
    EXPECT_TRUE(readTextLines(big, lines, kItemListFileLimit)); // the lists of a run may be larger
    // A settings file standing there is never written, nor a lock file made beside a device.
    EXPECT_FALSE(IniFile(fifo).writeString("O", "K", "x") || IniFile(zero).writeString("O", "K", "x"));
    // The link resolves to /dev/zero, so a lock file made beside the target would appear at this
    // path.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/dev/zero.lock")));

    // Writing where a folder stands, or into a folder that does not exist.
    EXPECT_FALSE(writeTextLines(folder, {QStringLiteral("x")}));
    // The refused write leaves the folder and its contents as they were.
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(readBytes(folder + QStringLiteral("/inside.txt")), QByteArray("x"));
    EXPECT_FALSE(writeTextLines(dir.filePath(QStringLiteral("missing/out.txt")), {QStringLiteral("x")}));
    // No partial output or temporary file is left anywhere in the test folder.
    EXPECT_EQ(folderNames(dir.path()), QStringList{QStringLiteral("folder")});
}

// Every writer of a line-based file over a file system that has no room, or that reports
// the lack of room (a quota) only when the data is synced: the write fails, the old file
// stays whole, and no temporary file is left.
TEST(TextFile, AFullDiskNeverEmptiesAFile)
{
    const QString key = QStringLiteral("HKEY_CURRENT_USER\\Software\\Torvane");
    const QByteArray original =
        "[HKEY_CURRENT_USER\\Software\\Torvane]\r\nDataDir=/old/\r\n[Option]\r\nOld=1\r\n";
    // Larger than the room left, so that even a partial write cannot hold it.
    const QString big(9000, u'n');
    const struct
    {
        const char *name;
        // Four ways to write the same file; each of them must meet the rules in every fault below.
        std::function<bool(const QString &file)> write;
    } writers[] = {
        {"text lines",
         [&](const QString &file) {
             return writeTextLines(file, {QStringLiteral("new"), big});
         }},
        {"settings key",
         [&](const QString &file) {
             return IniFile(file).writeString(QStringLiteral("Option"), QStringLiteral("New"), big);
         }},
        {"settings batch",
         [&](const QString &file) {
             IniFile ini(file);
             IniBatch batch(ini);
             for (int i = 0; i < 20; ++i)
                 ini.writeInteger(QStringLiteral("Option"), QStringLiteral("K%1").arg(i), i);
             ini.writeString(QStringLiteral("Option"), QStringLiteral("New"), big);
             // The batch gathers the writes made through ini and writes the file once on commit,
             // so commit is where the failure has to be reported.
             return batch.commit();
         }},
        {"registry value",
         [&](const QString &file) {
             RegistryStore store(file, QString());
             // The original file already holds this key's section, so opening it succeeds and only
             // the write itself can fail.
             return store.openKey(key, false) && store.writeString(QStringLiteral("DataDir"), big);
         }},
    };
    const struct
    {
        const char *name;
        qint64 freeBytes;
        int syncError; // the sync fails with this error; 0: it succeeds
    } faults[] = {
        {"no room at all", 0, 0},
        {"room for part of it", 4096, 0},
        {"quota found at sync", 1 << 20, EDQUOT},
        {"I/O error at sync", 1 << 20, EIO},
    };
    // Each combination gets a new file system and a new copy of the original file.
    for (const auto &fault : faults) {
        for (const auto &writer : writers) {
            SCOPED_TRACE(std::string(writer.name) + ", " + fault.name);
            FullFileSystem disk;
            const QString file = disk.folder() + QStringLiteral("/Settings.ini");
            ASSERT_TRUE(writeBytes(file, original));
            // The room is cut only after the original has been written, so the original is always
            // complete.
            disk.leaveFree(fault.freeBytes);
            ScopedSystemCalls calls;
            // The replacement fsync is a lambda with no captures, so it can read the error only
            // through a static; the static is set again for each case.
            static int syncError;
            syncError = fault.syncError;
            // Without a sync error the real fsync is used, and the failure has to come from the
            // missing room alone.
            if (syncError) {
                calls.calls().fsync = [](int) {
                    errno = syncError;
                    return -1;
                };
            }

            EXPECT_FALSE(writer.write(file));
            EXPECT_EQ(readBytes(file), original);
            QStringList left = folderNames(disk.folder());
            // The filler that takes up the room and the lock file are expected; any other name,
            // such as a temporary file, fails the check.
            left.removeAll(QStringLiteral("filler"));
            left.removeAll(QStringLiteral("Settings.ini.lock"));
            EXPECT_EQ(left, QStringList{QStringLiteral("Settings.ini")});
        }
    }
}

// A line that holds a line end or NUL would become other lines (another key, another path):
// it is refused, never split, and the file keeps what it held.
TEST(TextFile, ALineHoldingALineBreakIsRefused)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("fn000.tmp"));
    ASSERT_TRUE(writeBytes(file, "/kept/one\r\n"));
    const QString cases[] = {
        QStringLiteral("/evil\n/etc/passwd"),
        QStringLiteral("/evil\r/etc/passwd"),
        QStringLiteral("/evil\r\n/etc/passwd"),
        QStringLiteral("/evil") + QChar(0) + QStringLiteral("tail"),
    };
    for (const QString &line : cases) {
        SCOPED_TRACE(line.toStdString());
        // A line feed, a carriage return, both together, and NUL each make the line unfit.
        EXPECT_FALSE(fitsOnOneLine(line));
        // The first line is acceptable and the second is not, so the whole write is refused rather
        // than writing the part that fits.
        EXPECT_FALSE(writeTextLines(file, {QStringLiteral("/fine"), line}));
        EXPECT_EQ(readBytes(file), QByteArray("/kept/one\r\n"));
    }
    // A tab and U+2028 pass, so a Unicode line separator is not treated as a line break.
    EXPECT_TRUE(fitsOnOneLine(QStringLiteral("tab\tand \u2028 stay")));
    EXPECT_EQ(folderNames(dir.path()), QStringList{QStringLiteral("fn000.tmp")});
}

// The first lines of a file read as the whole file would give them, without reading the rest.
TEST(TextFile, TheFirstLinesAreReadAsTheWholeFileGivesThem)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("head.txt"));
    const QByteArray longLine(100000, 'x');
    const struct
    {
        const char *name;
        QByteArray bytes;
        int wanted;
        QStringList lines;
    } cases[] = {
        {"CR LF", "a\r\nb\r\nc\r\nd\r\n", 2, {"a", "b"}},
        {"LF and CR", "a\nb\rc\n", 3, {"a", "b", "c"}},
        {"fewer lines than wanted", "a\r\nb", 8, {"a", "b"}},
        {"empty", "", 8, {}},
        {"UTF-8 mark", "\xef\xbb\xbfLanguage=\xc3\x89\r\nx\r\n", 1, {QString::fromUtf8("Language=\xc3\x89")}},
        {"UTF-16 LE mark",
         QByteArray("\xff\xfe"
                    "a\0\r\0\n\0b\0\r\0\n\0",
                    14),
         1,
         {"a"}},
        {"a line past the limit is cut there", longLine + "\r\nnext\r\n", 2, {QString(65536, u'x')}},
    };
    // In the last case the 100000-byte line is cut at 65536 characters, and "next" is not returned
    // as the second line, so no part after the cut comes back as a line of its own.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeBytes(file, c.bytes));
        // The list starts with "old" to show that reading replaces it.
        QStringList lines{QStringLiteral("old")};
        ASSERT_TRUE(readFirstTextLines(file, c.wanted, lines));
        EXPECT_EQ(lines, c.lines);
    }
    QStringList lines;
    EXPECT_FALSE(readFirstTextLines(dir.filePath(QStringLiteral("missing")), 8, lines));
    // Both a missing path and a folder report false.
    EXPECT_FALSE(readFirstTextLines(dir.path(), 8, lines));
}

TEST(TextFile, LeftOverNewFilesGoOnlyWhenNoWriterHoldsThem)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    // Each file is written, then its access and modification times are set to age seconds in the
    // past.
    const auto make = [&](const char *name, qint64 age) {
        const QString path = folder + QLatin1String(name);
        EXPECT_TRUE(writeBytes(path, "part"));
        const struct timespec times[2] = {{time(nullptr) - age, 0}, {time(nullptr) - age, 0}};
        utimensat(AT_FDCWD, enc(path).constData(), times, 0);
        return path;
    };
    make(".tv1a.tmp", 600);                      // a writer killed long ago: removed
    const QString held = make(".tv2b.tmp", 600); // a writer still at work holds its lock
    make(".tv3c.tmp", 0);                        // just made, its writer about to lock it
    make("other.tmp", 600);                      // not a writer's new file
    // An exclusive flock on the held file stands for a writer that is still at work; the lock is
    // kept until after the check.
    const int writer = open(enc(held).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(flock(writer, LOCK_EX), 0);
    removeStaleTemporaries(folder);
    // Only the old file that no one holds is removed; the held one, the new one and the file whose
    // name has another form all stay.
    EXPECT_EQ(folderNames(folder), (QStringList{".tv2b.tmp", ".tv3c.tmp", "other.tmp"}));
    close(writer);
}
