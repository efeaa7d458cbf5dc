// Reading a folder into rows, the row of one path, and the folder box's text as a folder.
#include "file_system.h"
#include "file_texts.h"
#include "folder_listing.h"
#include "main_state.h"
#include "name_collation.h"
#include "qt_printers.h"
#include "raw_files.h"
#include "system_text.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <numeric>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class FolderListing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        resetMainState();
        m_folder = m_dir.path() + QStringLiteral("/listed/");
        QDir().mkpath(m_folder + QStringLiteral("sub"));
        QDir().mkpath(m_folder + QStringLiteral(".hiddendir"));
        for (const char *name : {"b.TXT", "A.jpg", "c", ".profile"})
            write(QString::fromLatin1(name), "12345");
        write(QStringLiteral("empty"), "");
        ASSERT_EQ(mkfifo(QFile::encodeName(m_folder + QStringLiteral("pipe")).constData(), 0600), 0);
    }
    void write(const QString &name, const QByteArray &bytes)
    {
        QFile f(m_folder + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QStringList names(const FolderRows &rows, const std::vector<FoundEntry> &entries)
    {
        QStringList n;
        for (const FoundEntry &e : entries)
            n.append(decodeSystemName(rows.nameOf(e)));
        return n;
    }

    QTemporaryDir m_dir;
    QString m_folder;
};

} // namespace

TEST_F(FolderListing, TheFilterAndTheNameOrderDecideTheEntries)
{
    const struct
    {
        bool hidden;
        bool system;
        QStringList folders;
        QStringList files;
    } cases[] = {
        {false, false, {"sub"}, {"A.jpg", "b.TXT", "c", "empty"}},
        {true, false, {".hiddendir", "sub"}, {".profile", "A.jpg", "b.TXT", "c", "empty"}},
        {false, true, {"sub"}, {"A.jpg", "b.TXT", "c", "empty", "pipe"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "hidden " << c.hidden << ", system " << c.system);
        FolderRows rows = ReadFolderRows(m_folder, {c.hidden, c.system}, [] { return true; });
        EXPECT_TRUE(rows.opened);
        EXPECT_TRUE(rows.complete);
        EXPECT_EQ(names(rows, rows.folders), c.folders);
        EXPECT_EQ(names(rows, rows.files), c.files);
        EXPECT_EQ(rows.fileCount, int(c.files.size()));
    }
    EXPECT_FALSE(ReadFolderRows(m_folder + QStringLiteral("missing/"), {}, [] { return true; }).opened);
}

TEST_F(FolderListing, RowsCarryTheirNumbersAndTexts)
{
    const qint64 when = 1400000000;
    struct timespec times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(
        utimensat(AT_FDCWD, QFile::encodeName(m_folder + QStringLiteral("A.jpg")).constData(), times, 0), 0);
    FolderRows rows = ReadFolderRows(m_folder, {}, [] { return true; });
    FileListModel model;
    AppendFolderRows(
        model, rows, QStringLiteral("Folder"), [] { return true; }, [](int) {});
    ASSERT_EQ(model.count(), 5);
    const struct
    {
        int row;
        const char *caption;
        bool folder;
        qint64 bytes;
        const char *size;
        const char *type;
    } cases[] = {
        {0, "sub", true, 0, "", "Folder"},       {1, "A.jpg", false, 5, "5 Byte", "jpg"},
        {2, "b.TXT", false, 5, "5 Byte", "TXT"}, {3, "c", false, 5, "5 Byte", ""},
        {4, "empty", false, 0, "0 Byte", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caption);
        const ListRow &r = model.row(c.row);
        EXPECT_EQ(r.caption, QString::fromLatin1(c.caption));
        EXPECT_EQ(r.isFolder, c.folder);
        EXPECT_EQ(r.bytes, c.bytes);
        EXPECT_EQ(r.sizeText(), QString::fromLatin1(c.size));
        EXPECT_EQ(r.typeText(), QString::fromLatin1(c.type));
        EXPECT_EQ(r.dateText(), FormatFileDate(r.modifiedSecs));
    }
    EXPECT_EQ(model.row(1).modifiedSecs, when);
}

TEST_F(FolderListing, AStopEndsTheReadingAndTheAdding)
{
    // Stopped while the entries are read: none is kept, and none is put in order.
    int calls = 0;
    FolderRows stopped = ReadFolderRows(m_folder, {true, true}, [&] { return ++calls < 3; });
    EXPECT_TRUE(stopped.opened);
    EXPECT_FALSE(stopped.complete);
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(stopped.folders.empty() && stopped.files.empty());

    // Stopped while the rows are added: the rows added so far stay.
    FolderRows rows = ReadFolderRows(m_folder, {true, true}, [] { return true; });
    FileListModel model;
    int allowed = 3;
    AppendFolderRows(
        model, rows, QStringLiteral("Folder"), [&] { return allowed-- > 0; }, [](int) {});
    EXPECT_EQ(model.count(), 3);
    EXPECT_EQ(model.row(2).caption, QStringLiteral(".profile"));
}

TEST_F(FolderListing, TheRowOfOnePathFollowsTheTypeRules)
{
    const struct
    {
        QString path;
        const char *date;
        const char *type;
        bool made;
        const char *expectedType;
        bool folder;
        const char *expectedSize; // a folder added by its path shows a size, unlike a listed one
    } cases[] = {
        {m_folder + QStringLiteral("A.jpg"), "", "", true, "jpg", false, "5 Byte"},
        {m_folder + QStringLiteral("sub"), "", "", true, "Folder", true, "0 Byte"},
        {m_folder + QStringLiteral("sub"), "", "ft", true, "", true, "0 Byte"},
        {m_folder + QStringLiteral("b.TXT"), "", "own", true, "own", false, "5 Byte"},
        {m_folder + QStringLiteral("missing.txt"), "", "", false, "", false, ""},
        // With a date given the item is not read for it.
        {m_folder + QStringLiteral("missing.txt"), "2001/01/01 00:00:00", "ft", true, "txt", false, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString() + " " + c.type);
        ListRow row;
        ASSERT_EQ(MakeListRow(c.path, QString::fromLatin1(c.date), QString(), QString::fromLatin1(c.type),
                              QStringLiteral("Folder"), row),
                  c.made);
        if (!c.made)
            continue;
        EXPECT_EQ(row.caption, c.path);
        EXPECT_EQ(row.typeText(), QString::fromLatin1(c.expectedType));
        EXPECT_EQ(row.isFolder, c.folder);
        EXPECT_EQ(row.sizeText(), QString::fromLatin1(c.expectedSize));
        EXPECT_EQ(row.dateText(), *c.date ? QString::fromLatin1(c.date) : FormatFileDate(row.modifiedSecs));
    }
}

TEST(FolderToList, TheBoxTextIsTrimmedAndMadeAbsolute)
{
    const QString cwd = QDir::currentPath();
    const struct
    {
        QString text;
        QString folder;
    } cases[] = {
        {QStringLiteral("  /tmp/x \t"), QStringLiteral("/tmp/x")},
        {QStringLiteral("/tmp/x/"), QStringLiteral("/tmp/x/")},
        {QStringLiteral("rel/inner"), cwd + QStringLiteral("/rel/inner")},
        {QStringLiteral("./a/../b"), cwd + QStringLiteral("/b")},
        {QStringLiteral(" \n"), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FolderToList(c.text, true), c.folder) << c.text.toStdString();
}

// Three files whose names show alike are three rows, each reaching its own file, whether the
// folder is listed or its files are added as chosen files; Refresh keeps rows whose files are
// there and drops the one whose file is gone.
TEST(FolderListingNames, NamesThatShowAlikeAreRowsOfTheirOwn)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + u'/';
    const QByteArray bytes = QFile::encodeName(folder);
    const QList<QByteArray> names{"bad\xff", "bad\xfe", "bad\xef\xbf\xbd"};
    for (const QByteArray &name : names)
        ASSERT_TRUE(writeAt(bytes + name, name.toHex()));

    const struct
    {
        const char *source;
        std::function<void(FileListModel &)> fill;
        QString folderOfRows; // "" for chosen files
    } cases[] = {
        {"listing",
         [&](FileListModel &model) {
             FolderRows rows = ReadFolderRows(folder, {}, [] { return true; });
             EXPECT_TRUE(rows.readFully);
             AppendFolderRows(
                 model, rows, QStringLiteral("Folder"), [] { return true; }, [](int) {});
         },
         folder},
        {"files of a folder",
         [&](FileListModel &model) {
             EXPECT_EQ(AppendFolderFiles(model, folder, [] { return true; }), 3);
             EXPECT_EQ(AppendFolderFiles(model, folder, [] { return true; }), 0);
         },
         QString()},
        {"paths given as bytes",
         [&](FileListModel &model) {
             for (const QByteArray &name : names) {
                 ListRow row;
                 ASSERT_TRUE(MakeListRowAt(bytes + name, QString(), QStringLiteral("Folder"), row));
                 model.append(std::move(row));
             }
         },
         QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.source);
        FileListModel model;
        c.fill(model);
        ASSERT_EQ(model.count(), 3);
        QSet<QByteArray> reached;
        for (int i = 0; i < model.count(); ++i) {
            const ListRow &row = model.row(i);
            const QByteArray path = RowSystemPath(c.folderOfRows, row);
            reached.insert(readAt(path));
            EXPECT_EQ(row.caption.endsWith(QStringLiteral("bad\uFFFD")), path.endsWith("bad\xef\xbf\xbd"));
            EXPECT_TRUE(model.data(model.index(i, 0), Qt::DisplayRole).toString().endsWith(u"bad\uFFFD"));
            EXPECT_EQ(row.dateText(), FormatFileDate(row.modifiedSecs));
        }
        EXPECT_EQ(reached, (QSet<QByteArray>{names[0].toHex(), names[1].toHex(), names[2].toHex()}));
    }

    // Refresh of chosen files: only the row whose own file is gone goes.
    FileListModel chosen;
    AppendFolderFiles(chosen, folder, [] { return true; });
    ASSERT_EQ(QFile::remove(folder + QStringLiteral("bad\uFFFD")), true);
    std::vector<int> gone;
    ASSERT_TRUE(RowsOfMissingItems(
        chosen, [] { return true; }, gone));
    ASSERT_EQ(gone.size(), size_t(1));
    EXPECT_EQ(chosen.row(gone[0]).caption, folder + QStringLiteral("bad\uFFFD"));
    // A search that is stopped removes nothing.
    EXPECT_FALSE(RowsOfMissingItems(
        chosen, [] { return false; }, gone));
    EXPECT_TRUE(gone.empty());
    // Names the temporary folder's own removal could not reach.
    std::filesystem::remove_all(bytes.constData());
}

TEST(FolderListingOrder, ManyNamesComeInTheOrderOfTheirFoldedTexts)
{
    // In the C locale, names are put in the order of their case-folded UTF-16 units. Enough
    // names, with a long shared beginning and units across the sort key's code boundaries,
    // that the sort merges several runs and looks past the shared part.
    if (QLocale::system().language() != QLocale::C)
        GTEST_SKIP() << "the system locale is not C";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + u'/';
    const char16_t units[] = {u'0', u'A', u'b', u'Z', u'_', 0xe9, 0xc9, 0x100, 0x3a9, 0x4e00, 0xff21};
    QStringList expected;
    QSet<QString> folded;
    quint32 seed = 7;
    for (int i = 0; i < 3000; ++i) {
        QString name = QStringLiteral("IMG_2024_");
        for (int k = 0; k < 4; ++k) {
            seed = seed * 1103515245u + 12345u;
            name.append(QChar(units[(seed >> 16) % std::size(units)]));
        }
        if (folded.contains(name.toCaseFolded()))
            continue;
        folded.insert(name.toCaseFolded());
        expected.append(name);
        QFile f(folder + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    std::sort(expected.begin(), expected.end(),
              [](const QString &a, const QString &b) { return a.toCaseFolded() < b.toCaseFolded(); });
    int calls = 0;
    FolderRows rows = ReadFolderRows(folder, {}, [&] { return ++calls > 0; });
    ASSERT_TRUE(rows.complete);
    QStringList got;
    for (const FoundEntry &e : rows.files)
        got.append(decodeSystemName(rows.nameOf(e)));
    EXPECT_EQ(got, expected);

    // Stopped at the last call, which comes while the names are put in order: the listing
    // is not complete.
    const int allCalls = calls;
    calls = 0;
    FolderRows stopped = ReadFolderRows(folder, {}, [&] { return ++calls < allCalls; });
    EXPECT_FALSE(stopped.complete);
}

TEST(FileListModelClear, ClearingForNewRowsEmptiesTheListAtOnceAndFreesTheOldRowsInSteps)
{
    // 10,000 old rows are freed in three steps with keepGoing between; a stop after the
    // second step still leaves the list empty, and new rows are added as usual.
    for (const int stopAt : {0, 2}) {
        FileListModel model;
        for (int i = 0; i < 10000; ++i) {
            ListRow r;
            r.caption = QString::number(i);
            model.append(r);
        }
        int calls = 0;
        model.clearFor(10000, [&] {
            // The views already see no rows while the old ones are freed.
            EXPECT_EQ(model.rowCount(), 0);
            return ++calls != stopAt;
        });
        EXPECT_EQ(calls, stopAt ? stopAt : 3);
        EXPECT_EQ(model.count(), 0);
        ListRow r;
        r.caption = QStringLiteral("new");
        model.append(r);
        ASSERT_EQ(model.rowCount(), 1);
        EXPECT_EQ(model.row(0).caption, QStringLiteral("new"));
    }
}

TEST(FolderListingOrder, EveryLocaleOrdersNamesAsItsCollationDoes)
{
    // Names of every kind, beyond the size from which plain names go by their ranks: letters in
    // both cases and the pairs some locales join ("ch", "aa"), digits, marks, blanks, other
    // scripts, and bytes that are not UTF-8.
    const QList<QByteArray> pieces = {
        "a", "B", "ch",       "h",        "aa",           "z",    "0", "9", "-",       "_", " ",
        ".", "~", "\xc3\xa9", "\xc3\x84", "\xe6\x97\xa5", "\xff", "O", "o", "\xce\xa9"};
    std::vector<QByteArray> names;
    for (const QByteArray &a : pieces) {
        for (const QByteArray &b : pieces)
            names.push_back(a + b);
        names.push_back("photo_" + a);
    }
    const auto nameAt = [&](size_t i) { return QByteArrayView(names[i]); };
    const struct
    {
        const char *locale;
        bool ranked; // plain names go by their ranks
    } rows[] = {{"en_US", true},  {"de_DE", true},  {"zh_CN", true},
                {"cs_CZ", false}, {"da_DK", false}, {"C", false}};
    // As they are, with many other names keyed the plain ones are keyed too; among plain
    // names by the thousand, the few others meet them one by one.
    for (const int plain : {0, 12000}) {
        for (int i = 0; i < plain; ++i)
            names.push_back("img_" + QByteArray::number(i * 7919 % plain));
        for (const auto &row : rows) {
            SCOPED_TRACE(row.locale);
            const QLocale locale(QString::fromLatin1(row.locale));
            const NameCollation collation(locale);
            EXPECT_EQ(collation.ranksPlainNames(), row.ranked);
            std::vector<quint32> order;
            ASSERT_TRUE(collation.order(
                names.size(), nameAt, [] { return true; }, order));
            // What the collation itself (or, in C, the folded units) says, names alike in their order.
            std::vector<quint32> expected(names.size());
            std::iota(expected.begin(), expected.end(), 0u);
            QCollator collator(locale);
            collator.setCaseSensitivity(Qt::CaseInsensitive);
            const auto text = [&](quint32 i) { return decodeSystemText(names[i]).toCaseFolded(); };
            std::stable_sort(expected.begin(), expected.end(), [&](quint32 a, quint32 b) {
                return locale.language() == QLocale::C ? text(a) < text(b)
                                                       : collator.compare(text(a), text(b)) < 0;
            });
            EXPECT_EQ(order, expected);
        }
    }
}
