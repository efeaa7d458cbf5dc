// The context menu of the Preview window's list: Show On, Copy Filename and Sort, and the
// collation Sort uses.
#include "preview_fixture.h"

#include "language_table.h"
#include "preview_list_menu.h"
#include "preview_list_model.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTableView>

namespace {

class PreviewMenuTest : public PreviewTest
{
protected:
    void SetUp() override
    {
        PreviewTest::SetUp();
        owner = std::make_unique<QWidget>();
        menu = new PreviewListMenu(preview.get(), owner.get());
    }
    void TearDown() override
    {
        // Resetting the owner first deletes the menu, its child, while the Preview window it was
        // built on still exists; PreviewTest::TearDown then destroys that window.
        owner.reset();
        PreviewTest::TearDown();
    }

    void rows(const QStringList &captions)
    {
        for (const QString &c : captions)
            preview->AddRow(c, QStringLiteral("new ") + c);
    }
    void select(std::initializer_list<int> rowNumbers)
    {
        QItemSelectionModel *selection = preview->List()->selectionModel();
        // Clearing first makes the selection exactly the given rows; an empty list leaves nothing
        // selected, the state in which Show On and Copy Filename must be disabled.
        selection->clear();
        for (int r : rowNumbers)
            selection->select(preview->List()->model()->index(r, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QStringList captions() const
    {
        QStringList c;
        for (int r = 0; r < preview->RowCount(); ++r)
            c.append(preview->RowCaption(r));
        return c;
    }

    std::unique_ptr<QWidget> owner;
    PreviewListMenu *menu = nullptr;
};

} // namespace

TEST_F(PreviewMenuTest, ItemsNeedASelectedRowExceptSort)
{
    EXPECT_EQ(owner->findChild<QMenu *>(QStringLiteral("PopupMenu3")), menu);
    rows({"a.txt", "b.txt"});
    // The false, true, false sequence checks that each popup recomputes the enabled states in both
    // directions instead of keeping the previous ones.
    for (bool selected : {false, true, false}) {
        SCOPED_TRACE(selected);
        if (selected)
            select({1});
        else
            select({});
        menu->PopupMenu3Popup();
        EXPECT_EQ(menu->Transfer1->isEnabled(), selected);
        EXPECT_EQ(menu->Copy2->isEnabled(), selected);
        EXPECT_TRUE(menu->Sort1->isEnabled());
    }
}

TEST_F(PreviewMenuTest, ShowOnPutsTheFirstSelectedRowIntoTheCurrentName)
{
    MainState &s = mainState();
    s.EditFolder = folder();
    // The folder must exist under EditFolder so "photos.2020" is taken as a folder and keeps
    // ".2020" instead of losing it as an extension.
    QDir().mkpath(folder() + QStringLiteral("photos.2020"));
    rows({"a.old.txt", "sub/b.jpg", "photos.2020", "readme"});
    // Each emission carries the base name first and the row's caption second, as the checks on
    // at(0) and at(1) read them.
    QSignalSpy shown(menu, &PreviewListMenu::showOn);
    const struct
    {
        std::initializer_list<int> selected;
        const char *baseName;
        const char *caption;
    } cases[] = {
        {{3, 1}, "b", "sub/b.jpg"}, // the first in list order, not the first clicked
        {{0}, "a.old", "a.old.txt"},
        {{2}, "photos.2020", "photos.2020"}, // a folder keeps its whole name
        {{3}, "readme", "readme"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caption);
        select(c.selected);
        shown.clear();
        menu->Transfer1->trigger();
        ASSERT_EQ(shown.count(), 1);
        EXPECT_EQ(shown.at(0).at(0).toString(), QString::fromUtf8(c.baseName));
        EXPECT_EQ(shown.at(0).at(1).toString(), QString::fromUtf8(c.caption));
    }
    // Show On only emits its signal; SampleItemPath stays empty.
    EXPECT_EQ(s.SampleItemPath, QString());

    // With nothing selected, calling the slot directly, past the disabled action, still emits
    // nothing.
    select({});
    shown.clear();
    menu->Transfer1Click();
    EXPECT_EQ(shown.count(), 0);
}

TEST_F(PreviewMenuTest, CopyFilenameTakesThePartAfterTheLastSlash)
{
    const struct
    {
        const char *caption;
        const char *copied;
    } cases[] = {
        {"x.txt", "x.txt"},
        {"sub/deeper/x.tar.gz", "x.tar.gz"},
        {"sub/", ""},
        {"back\\slash:colon", "back\\slash:colon"},
        {"line\nbreak", "line\nbreak"},
    };
    QStringList all;
    for (const auto &c : cases)
        all.append(QString::fromUtf8(c.caption));
    rows(all);
    // All cases are rows at once, so the selection {r, last} spans two rows; the copy must take
    // row r, the first in list order, not the last.
    for (int r = 0; r < int(std::size(cases)); ++r) {
        SCOPED_TRACE(cases[r].caption);
        EXPECT_EQ(PreviewRowFileName(all.at(r)), QString::fromUtf8(cases[r].copied));
        select({r, int(std::size(cases)) - 1});
        // Presetting the clipboard tells the copy of an empty name, as for "sub/", apart from no
        // copy at all, which the empty-selection check at the end relies on.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        menu->Copy2->trigger();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8(cases[r].copied));
    }
    select({});
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    menu->Copy2Click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}

TEST_F(PreviewMenuTest, SortInterleavesLetterCaseAndTakesNoticesAlong)
{
    // The tests run under the C locale: the English order stands in for it.
    rows({"banana.txt", "Apple.txt", "cherry.txt", "apple.txt", "Banana.txt", "10.txt", "9.txt"});
    preview->AddNotice(GetLangText(175));
    select({1}); // "Apple.txt"

    // Digits precede letters and compare character by character, so "10.txt" comes before "9.txt";
    // a lower-case name precedes the capitalised one, and the selected "Apple.txt" moves from row
    // 1 to row 3 while the notice ends last with no new name.
    menu->Sort1->trigger();
    EXPECT_EQ(captions(), (QStringList{"10.txt", "9.txt", "apple.txt", "Apple.txt", "banana.txt",
                                       "Banana.txt", "cherry.txt", GetLangText(175)}));
    // The new names and the selection stay with their rows.
    EXPECT_EQ(preview->RowNewName(3), QStringLiteral("new Apple.txt"));
    EXPECT_EQ(preview->FirstSelectedRow(), 3);
    EXPECT_EQ(preview->RowNewName(7), QString());
}

TEST(PreviewSortCollator, UserOrderOrEnglishWithoutALocale)
{
    // Without a locale the English order; with one, that locale's (in Swedish "\u00e4" comes
    // after "z").
    const struct
    {
        QLocale locale;
        QLocale::Language used;
        const char *less;
        const char *greater;
    } cases[] = {
        {QLocale::c(), QLocale::English, "a", "A"},
        {QLocale::c(), QLocale::English, "A", "b"},
        {QLocale(QLocale::Swedish, QLocale::Sweden), QLocale::Swedish, "zebra", "\u00e4pple"},
    };
    // For the C locale the collator's language must read English, where "a" < "A" < "b"
    // interleaves case; a real locale such as Swedish is kept as given.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.less) + " < " + c.greater);
        const QCollator collator = PreviewSortCollator(c.locale);
        EXPECT_EQ(collator.locale().language(), c.used);
        EXPECT_LT(collator.compare(QString::fromUtf8(c.less), QString::fromUtf8(c.greater)), 0);
    }
}
