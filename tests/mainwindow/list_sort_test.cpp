// The file list's sort: the column clicks, the column rule, and folders before files.
#include "file_list_model.h"
#include "list_sort.h"
#include "qt_printers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

// Builds a list row from its caption and its date, size and type texts as shown, plus the folder
// mark the sort puts first.
ListRow row(const char *caption, const char *date, const char *size, const char *type, bool folder = false)
{
    ListRow r;
    r.caption = QString::fromUtf8(caption);
    r.setGivenTexts(QString::fromUtf8(date), QString::fromUtf8(size));
    r.setType(QString::fromUtf8(type));
    r.isFolder = folder;
    return r;
}

} // namespace

// Each case replays clicks on a fresh SortOrder; clicking the same column flips the direction, a
// new column starts ascending, and ByName goes back to ascending by name.
TEST(ListSort, ColumnClicksChooseTheColumnAndTurnTheDirection)
{
    const struct
    {
        std::vector<int> clicks; // -1 stands for "Sort by name"
        int column;
        bool ascending;
        // Neither unsorted nor ascending by name is re-applied after a listing; every other order
        // is.
        bool appliesAfterListing;
    } cases[] = {
        {{}, -1, true, false},      {{2}, 2, true, true},         {{2, 2}, 2, false, true},
        {{2, 2, 2}, 2, true, true}, {{2, 1}, 1, true, true},      {{0}, 0, true, false},
        {{0, 0}, 0, false, true},   {{3, 3, -1}, 0, true, false},
    };
    for (const auto &c : cases) {
        SortOrder order;
        for (int click : c.clicks) {
            if (click < 0)
                order.ByName();
            else
                order.ColumnClicked(click);
        }
        // Cases are told apart only by their number of clicks.
        SCOPED_TRACE(testing::Message() << "clicks: " << c.clicks.size());
        EXPECT_EQ(order.SortColumn, c.column);
        EXPECT_EQ(order.SortAscending, c.ascending);
        EXPECT_EQ(order.AppliesAfterListing(), c.appliesAfterListing);
    }
}

TEST(ListSort, TheColumnRuleComparesTextsAsThePartSays)
{
    const struct
    {
        int column;
        ListRow a;
        ListRow b;
        int expected;
    } cases[] = {
        // Names without regard to the case of A-Z; other characters by their code.
        {0, row("apple", "", "", ""), row("Banana", "", "", ""), -1},
        {0, row("ABC", "", "", ""), row("abc", "", "", ""), 0},
        {0, row("_x", "", "", ""), row("ax", "", "", ""), -1},
        {0, row("Äpfel", "", "", ""), row("zebra", "", "", ""), 1},
        {0, row("ab", "", "", ""), row("abc", "", "", ""), -1},
        // Dates as texts.
        {1, row("", "2011/05/13 09:04:07", "", ""), row("", "2011/05/13 09:04:08", "", ""), -1},
        // Sizes by unit, then by number.
        {2, row("", "", "100 Byte", ""), row("", "", "12 Byte", ""), 1},
        {2, row("", "", "1023 Byte", ""), row("", "", "1 KB", ""), -1},
        {2, row("", "", "900 KB", ""), row("", "", "1 MB", ""), -1},
        {2, row("", "", "2 GB", ""), row("", "", "999 MB", ""), 1},
        {2, row("", "", "", ""), row("", "", "1 Byte", ""), -1},
        // Types without regard to case.
        {3, row("", "", "", "JPG"), row("", "", "", "jpg"), 0},
        {3, row("", "", "", "bin"), row("", "", "", "ISO"), -1},
        // No column chosen: every row is equal.
        {-1, row("a", "", "", ""), row("b", "", "", ""), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "column " << c.column << ": " << c.a.caption.toStdString() << "|"
                     << c.a.dateText().toStdString() << "|" << c.a.sizeText().toStdString());
        // Every case is checked both ways, and descending must give exactly the negated result, so
        // expected has to be -1, 0 or 1.
        SortOrder up{c.column, true};
        SortOrder down{c.column, false};
        EXPECT_EQ(CompareListRows(c.a, c.b, up), c.expected);
        EXPECT_EQ(CompareListRows(c.a, c.b, down), -c.expected);
    }
}

TEST(ListSort, FoldersStayFirstByTheirMarkWithoutLookingAtTheDisk)
{
    // The rows name no existing item: only their folder mark tells folders from files.
    FileListModel model;
    // Each caption starts with "/nowhere/", nine characters, which mid(9) strips.
    model.append(row("/nowhere/zeta", "", "", "", true));
    model.append(row("/nowhere/alpha.txt", "", "5 KB", "txt"));
    model.append(row("/nowhere/Beta", "", "", "", true));
    model.append(row("/nowhere/gamma.txt", "", "5 KB", "txt"));
    model.append(row("/nowhere/delta.txt", "", "1 Byte", "txt"));
    auto captions = [&] {
        QStringList c;
        for (int i = 0; i < model.count(); ++i)
            c.append(model.row(i).caption.mid(9));
        return c;
    };

    SortListRows(model, SortOrder{0, false});
    // Descending by name reverses the folders among themselves and the files among themselves, but
    // folders still come first.
    EXPECT_EQ(captions(), (QStringList{"zeta", "Beta", "gamma.txt", "delta.txt", "alpha.txt"}));
    SortListRows(model, SortOrder{0, true});
    EXPECT_EQ(captions(), (QStringList{"Beta", "zeta", "alpha.txt", "delta.txt", "gamma.txt"}));
    // Equal sizes keep their order in both directions.
    SortListRows(model, SortOrder{2, true});
    EXPECT_EQ(captions(), (QStringList{"Beta", "zeta", "delta.txt", "alpha.txt", "gamma.txt"}));
    SortListRows(model, SortOrder{2, false});
    // Descending puts delta.txt last and still leaves alpha.txt before gamma.txt, since equal
    // sizes are never swapped.
    EXPECT_EQ(captions(), (QStringList{"Beta", "zeta", "alpha.txt", "gamma.txt", "delta.txt"}));
}

TEST(ListSort, TheSortGivesTheColumnRulesOrderForAnyText)
{
    // Texts built from units at the edges of the sort's key code (below and above 0x80,
    // 0x100, 0x4000, surrogates), upper and lower case, a shared long beginning, and texts
    // that end inside it; enough rows that the sort merges several runs.
    const char16_t units[] = {u' ', u'0', u'A',  u'a',   u'Z',   u'z',   u'_',   0x7f,   0x80,
                              0xe9, 0xff, 0x100, 0x3fff, 0x4000, 0xd83d, 0xde00, 0xe000, 0xffff};
    // A fixed-seed linear congruential generator makes every run build the same rows; its upper
    // bits are taken before the modulo.
    quint32 seed = 12345;
    auto next = [&seed](quint32 below) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % below;
    };
    auto text = [&](bool sharedStart) {
        QString t = sharedStart ? QStringLiteral("IMG_2024-") : QString();
        // Lengths run from 0 to 6 units, so empty texts also occur, and with sharedStart, texts
        // that are the shared beginning alone.
        const quint32 length = next(7);
        for (quint32 i = 0; i < length; ++i)
            t.append(QChar(units[next(std::size(units))]));
        return t;
    };
    for (const bool sharedStart : {false, true}) {
        FileListModel model;
        for (int i = 0; i < 3000; ++i) {
            ListRow r;
            r.caption = text(sharedStart);
            const QString date = text(sharedStart);
            r.setType(text(false));
            static const char *const sizes[] = {"1 Byte", "2 KB", "10 KB", "3 MB", "", "1 GB", "7 Byte"};
            r.setGivenTexts(date, QString::fromLatin1(sizes[next(7)]));
            // About one row in five is a folder, so folders and files are mixed in every column.
            r.isFolder = next(5) == 0;
            model.append(r);
        }
        for (const int column : {-1, 0, 1, 2, 3}) {
            for (const bool ascending : {true, false}) {
                const SortOrder order{column, ascending};
                // The reference is built from the model's current order, since the previous pass
                // has already sorted it, so stability is checked against that order.
                std::vector<ListRow> expected;
                for (int i = 0; i < model.count(); ++i)
                    expected.push_back(model.row(i));
                // std::stable_sort with folders first and then CompareListRows is the reference;
                // SortListRows must match it row for row, equal rows included.
                std::stable_sort(expected.begin(), expected.end(), [&](const ListRow &a, const ListRow &b) {
                    if (a.isFolder != b.isFolder)
                        return a.isFolder;
                    return CompareListRows(a, b, order) < 0;
                });
                ASSERT_TRUE(SortListRows(model, order));
                for (int i = 0; i < model.count(); ++i) {
                    const ListRow &got = model.row(i);
                    const ListRow &want = expected[size_t(i)];
                    ASSERT_TRUE(got.caption == want.caption && got.dateText() == want.dateText() &&
                                got.typeText() == want.typeText() && got.sizeText() == want.sizeText() &&
                                got.isFolder == want.isFolder)
                        << "column " << column << (ascending ? " up" : " down") << ", row " << i;
                }
            }
        }
    }
}

TEST(ListSort, AStoppedSortLeavesTheRowsAsTheyWere)
{
    FileListModel model;
    for (int i = 0; i < 20000; ++i)
        model.append(row(QString::number((i * 7919) % 20000).toUtf8().constData(), "", "1 KB", ""));
    QStringList before;
    for (int i = 0; i < model.count(); ++i)
        before.append(model.row(i).caption);
    for (const int column : {0, 2}) {
        int calls = 0;
        // The callback allows two calls and stops at the third, so the sort reports false after
        // exactly three calls and every row stays where it was, by name and by size alike.
        EXPECT_FALSE(SortListRows(model, SortOrder{column, true}, [&] { return ++calls < 3; }));
        EXPECT_EQ(calls, 3);
        for (int i = 0; i < model.count(); ++i)
            ASSERT_EQ(model.row(i).caption, before[i]);
    }
}
