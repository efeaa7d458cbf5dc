// The file list: listing a folder, its columns, counts, sorting, keys, the context menu's
// state, an interrupted listing and the emptied folder after a run.
#include "program_fixture.h"

#include "file_list_model.h"
#include "file_texts.h"
#include "main_state.h"
#include "main_window.h"
#include "options_window.h"
#include "program_windows.h"
#include "quickstart_window.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Builds seconds since the epoch from a date and time read as UTC, so the modification times set
// below do not depend on the machine's time zone; utcSecs(2014, 3, 7, 6, 5, 4) gives the one time
// shared by every entry in the column test.
qint64 utcSecs(int y, int mo, int d, int h, int mi, int s)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC).toSecsSinceEpoch();
}

// Sets both the access time and the modification time to whole seconds, with zero nanoseconds.
// AT_SYMLINK_NOFOLLOW changes a link itself and not its target. A failed call stops the calling
// test through ASSERT_EQ.
void setModified(const QString &path, qint64 secs)
{
    struct timespec times[2];
    times[0].tv_sec = time_t(secs);
    times[0].tv_nsec = 0;
    times[1] = times[0];
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
}

// Sets a file's length to exactly the given count through QFile::resize, so size texts can be
// tested without writing content; 5368709120 bytes is 5 × 1024³.
void setSize(const QString &path, qint64 bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.resize(bytes));
}

// Test fixture that adds row lookup, access to the options controls and the trash path to
// ProgramTest's helpers.
class FileList : public ProgramTest
{
protected:
    // Scans the rows in model order and returns the first one whose caption matches. On a miss it
    // records a nonfatal failure and returns a static default row, so later checks fail on empty
    // texts instead of reading past the model.
    const ListRow &rowNamed(const QString &caption) const
    {
        for (int i = 0; i < ui.ListModel->count(); ++i) {
            if (ui.ListModel->row(i).caption == caption)
                return ui.ListModel->row(i);
        }
        static const ListRow none;
        ADD_FAILURE() << "no row " << caption.toStdString();
        return none;
    }
    // Looks up the option controls on forms().Form7 on each call; the tests toggle CheckBox13 for
    // dot-named entries and CheckBox14 for entries that are neither files nor folders.
    OptionsControls options() const { return FindOptionsControls(forms().Form7); }
    // The "files" folder of the trash under the generic data location; the path ends in a slash so
    // a folder name can be appended directly.
    static QString trashFiles()
    {
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
               QStringLiteral("/Trash/files/");
    }
};

} // namespace

// The two folders come first, then the six files; letter case is ignored inside each group.
TEST_F(FileList, ListsFoldersFirstThenFilesEachInNameOrder)
{
    start();
    const QString dir = makeFolder(QStringLiteral("mixed"));
    makeFolder(QStringLiteral("mixed/zulu"));
    makeFolder(QStringLiteral("mixed/Echo"));
    for (const char *name : {"delta.txt", "Bravo.txt", "alpha.txt", "Charlie", "what?.txt", "star*name"})
        makeFile(dir + QString::fromLatin1(name));

    // Lists the folder, which replaces the empty start list.
    list(dir);
    // Case is ignored, so Bravo.txt sits between alpha.txt and Charlie, and Echo precedes zulu;
    // "star*name" sorts before "what?.txt".
    EXPECT_EQ(captions(), (QStringList{"Echo", "zulu", "alpha.txt", "Bravo.txt", "Charlie", "delta.txt",
                                       "star*name", "what?.txt"}));
    EXPECT_FALSE(mainState().FilesMode);
    EXPECT_EQ(mainState().ShownFolder, dir);
    // ProbeCount is 6 here, the number of files, while the status below counts all 8 rows, folders
    // included.
    EXPECT_EQ(mainState().ProbeCount, 6);
    EXPECT_FALSE(listingState().EnumerationRunning);
    EXPECT_EQ(status(), QStringLiteral("8 Items"));
    // With the check-all box on, every new row starts checked, so the checked count equals the row
    // count.
    EXPECT_TRUE(ui.CheckBox2->isChecked());
    EXPECT_EQ(ui.ListModel->checkedCount(), 8);
    // "*" and "?" are ordinary name characters: the rows keep the whole name and its texts.
    EXPECT_EQ(rowNamed(QStringLiteral("star*name")).sizeText(), QStringLiteral("1 Byte"));
    EXPECT_EQ(rowNamed(QStringLiteral("what?.txt")).typeText(), QStringLiteral("txt"));
    // The last row's path is the folder (which ends in a slash) joined with the caption, with the
    // "?" kept as it is.
    EXPECT_EQ(main->RowItemAt(7).path, dir + QStringLiteral("what?.txt"));
}

TEST_F(FileList, ColumnsShowDateSizeAndType)
{
    start();
    const QString dir = makeFolder(QStringLiteral("columns"));
    const QString sub = makeFolder(QStringLiteral("columns/my.photos"));
    const QString photo = makeFile(dir + QStringLiteral("Photo.JPG"));
    const QString readme = makeFile(dir + QStringLiteral("README"));
    const QString big = makeFile(dir + QStringLiteral("Big.iso"));
    // Each size is chosen for a unit: 1536 = 1.5 × 1024 gives "1.5 KB", 0 gives "0 Byte", and 5 ×
    // 1024³ gives "5 GB".
    setSize(photo, 1536);
    setSize(readme, 0);
    setSize(big, Q_INT64_C(5368709120));
    const qint64 when = utcSecs(2014, 3, 7, 6, 5, 4);
    // The folder receives the same time as the files, so every row must show the same date text.
    for (const QString &p : {sub, photo, readme, big})
        setModified(p, when);

    list(dir);
    // The folder comes first despite its dot; the files follow in case-free name order.
    ASSERT_EQ(captions(), (QStringList{"my.photos", "Big.iso", "Photo.JPG", "README"}));
    const QString date = FormatFileDate(when);
    // Fixing the text length makes a change in the date format fail here, before the per-row
    // checks.
    ASSERT_EQ(date.size(), 19);
    const ListRow &folder = rowNamed(QStringLiteral("my.photos"));
    EXPECT_EQ(folder.dateText(), date);
    EXPECT_EQ(folder.sizeText(), QString());
    // A folder's type text is the SpeedButton3 caption, and the dot in "my.photos" gives the
    // folder no extension-based type.
    EXPECT_EQ(folder.typeText(), ui.SpeedButton3->text());
    EXPECT_EQ(folder.typeText(), QStringLiteral("Folder"));
    const ListRow &p = rowNamed(QStringLiteral("Photo.JPG"));
    EXPECT_EQ(p.dateText(), date);
    EXPECT_EQ(p.sizeText(), QStringLiteral("1.5 KB"));
    // The type is the extension as written, so "JPG" keeps its capitals; README has no dot and so
    // has an empty type.
    EXPECT_EQ(p.typeText(), QStringLiteral("JPG"));
    EXPECT_EQ(rowNamed(QStringLiteral("README")).sizeText(), QStringLiteral("0 Byte"));
    EXPECT_EQ(rowNamed(QStringLiteral("README")).typeText(), QString());
    EXPECT_EQ(rowNamed(QStringLiteral("Big.iso")).sizeText(), QStringLiteral("5 GB"));

    // The view shows the same texts in its four columns.
    const QAbstractItemModel *m = ui.ListView1->model();
    EXPECT_EQ(m->columnCount(), 4);
    // Row 2 is Photo.JPG, because my.photos and Big.iso come before it.
    EXPECT_EQ(m->data(m->index(2, 0)).toString(), QStringLiteral("Photo.JPG"));
    EXPECT_EQ(m->data(m->index(2, 1)).toString(), date);
    EXPECT_EQ(m->data(m->index(2, 2)).toString(), QStringLiteral("1.5 KB"));
    EXPECT_EQ(m->data(m->index(2, 3)).toString(), QStringLiteral("JPG"));
    EXPECT_EQ(m->data(m->index(2, 0), Qt::CheckStateRole).toInt(), int(Qt::Checked));
}

TEST_F(FileList, HiddenAndSystemEntriesFollowTheOptions)
{
    start();
    const QString dir = makeFolder(QStringLiteral("hidden"));
    makeFolder(QStringLiteral("hidden/.config"));
    makeFile(dir + QStringLiteral(".profile"));
    makeFile(dir + QStringLiteral("visible"));
    // A named pipe is neither a file nor a folder; this test shows it only when CheckBox14 is on.
    ASSERT_EQ(mkfifo(QFile::encodeName(dir + QStringLiteral("pipe")).constData(), 0600), 0);

    // With both options off, only the plain file shows and ProbeCount is 1.
    options().CheckBox13->setChecked(false);
    options().CheckBox14->setChecked(false);
    list(dir);
    EXPECT_EQ(captions(), QStringList{QStringLiteral("visible")});
    EXPECT_EQ(mainState().ProbeCount, 1);

    // Dot-named entries now show; ProbeCount is 2 because it counts the two files and not .config.
    options().CheckBox13->setChecked(true);
    list(dir);
    EXPECT_EQ(captions(), (QStringList{".config", ".profile", "visible"}));
    EXPECT_EQ(mainState().ProbeCount, 2);

    options().CheckBox13->setChecked(false);
    // The pipe shows and the dot-named entries disappear again; the pipe and the file give
    // ProbeCount 2.
    options().CheckBox14->setChecked(true);
    list(dir);
    EXPECT_EQ(captions(), (QStringList{"pipe", "visible"}));
    EXPECT_EQ(mainState().ProbeCount, 2);
}

TEST_F(FileList, EmptyFolderShowsThePanelAndZeroItems)
{
    start();
    const QString empty = makeFolder(QStringLiteral("empty"));
    // The folder holds only a dot-named file, which is not listed here, so it lists as empty.
    makeFile(empty + QStringLiteral(".only-hidden"));
    const QString full = makeFolder(QStringLiteral("full"));
    makeFile(full + QStringLiteral("a"));

    // Listing a non-empty folder first checks that the empty listing clears the old rows as well
    // as showing the panel.
    list(full);
    list(empty);
    EXPECT_EQ(ui.ListModel->count(), 0);
    EXPECT_FALSE(ui.Panel20->isHidden());
    EXPECT_EQ(ui.Panel20->text(), QStringLiteral("(Empty Folder)"));
    EXPECT_EQ(status(), QStringLiteral("0 Items"));
    EXPECT_EQ(mainState().ShownFolder, empty);

    // The next row hides the panel again.
    list(full);
    EXPECT_TRUE(ui.Panel20->isHidden());
    // The status keeps the plural wording even for one row.
    EXPECT_EQ(status(), QStringLiteral("1 Items"));
}

TEST_F(FileList, FolderTextIsTrimmedMadeAbsoluteAndKeptWithTrailingSlash)
{
    start();
    const QString dir = makeFolder(QStringLiteral("noslash"));
    makeFile(dir + QStringLiteral("a"));
    // The folder path without its trailing slash.
    const QString typed = dir.chopped(1);

    // A typed text loses the blanks around it.
    ui.ComboBox1->setEditText(QString());
    // Types the path with two leading blanks and a trailing space and tab; EnumerateFolder reads
    // the combo's text.
    QTest::keyClicks(ui.ComboBox1->lineEdit(), QStringLiteral("  ") + typed + QStringLiteral(" \t"));
    main->EnumerateFolder();
    // The combo box is rewritten to the trimmed text with the slash added back.
    EXPECT_EQ(ui.ComboBox1->currentText(), dir);
    EXPECT_EQ(mainState().ShownFolder, dir);
    EXPECT_EQ(captions(), QStringList{QStringLiteral("a")});

    // A relative text names a folder below the working folder.
    QDir().mkpath(QDir::currentPath() + QStringLiteral("/rel/inner"));
    list(QStringLiteral("rel/inner"));
    // The relative text is resolved against the working folder and stored with a trailing slash.
    EXPECT_EQ(mainState().ShownFolder, QDir::currentPath() + QStringLiteral("/rel/inner/"));
    EXPECT_EQ(ui.ComboBox1->currentText(), mainState().ShownFolder);
}

TEST_F(FileList, TextThatNamesNoFolderIsReportedAndChangesNothing)
{
    start();
    const QString dir = makeFolder(QStringLiteral("kept"));
    const QString file = makeFile(dir + QStringLiteral("a.txt"));
    list(dir);
    ASSERT_EQ(captions(), QStringList{QStringLiteral("a.txt")});

    // The texts are a missing path, a bare name, a path to a file and an empty text; each is
    // rejected the same way.
    for (const QString &text : {dir + QStringLiteral("missing"), QStringLiteral("c"), file, QString()}) {
        SCOPED_TRACE(text.toStdString());
        // Drops earlier boxes and queues one Ok for the single information box each bad text
        // should raise.
        prompter->boxes.clear();
        prompter->answers.push_back(BoxAnswer::Ok);
        list(text);
        ASSERT_EQ(prompter->boxes.size(), 1);
        EXPECT_TRUE(boxIs(prompter->boxes[0], QStringLiteral("The selected folder is invalid!"),
                          QStringLiteral("Information"), BoxIcon::Information, BoxButtons::Ok));
        EXPECT_EQ(captions(), QStringList{QStringLiteral("a.txt")});
        EXPECT_EQ(mainState().ShownFolder, dir);
        EXPECT_FALSE(listingState().EnumerationRunning);
        // The history stays empty: the first listing replaced the empty start list, and a rejected
        // text pushes nothing.
        EXPECT_TRUE(listingState().BackHistory.isEmpty());
    }
}

TEST_F(FileList, BackHistoryRecordsTheViewBeingLeft)
{
    start();
    const QString a = makeFolder(QStringLiteral("a"));
    const QString b = makeFolder(QStringLiteral("b"));
    const QString c = makeFolder(QStringLiteral("c"));
    const QString f1 = makeFile(a + QStringLiteral("one"));
    const QString f2 = makeFile(a + QStringLiteral("two"));
    const QString f3 = makeFile(b + QStringLiteral("three"));

    // The empty start list is no view to go back to.
    list(a);
    EXPECT_TRUE(listingState().BackHistory.isEmpty());
    EXPECT_FALSE(ui.SpeedButton16->isEnabled());

    // A folder: its path on top.
    list(b);
    EXPECT_EQ(backHistory(), (QList<BackEntry>{BackEntry::Folder(a)}));
    EXPECT_TRUE(ui.SpeedButton16->isEnabled());
    // The newest entry is first: b above a.
    list(c);
    EXPECT_EQ(backHistory(), (QList<BackEntry>{BackEntry::Folder(b), BackEntry::Folder(a)}));

    // Refresh and the listing after a run push nothing.
    main->Refresh1Click();
    EXPECT_EQ(backHistory(), (QList<BackEntry>{BackEntry::Folder(b), BackEntry::Folder(a)}));
    // RenameJustDone makes the next listing push nothing, and that listing clears the flag.
    mainState().RenameJustDone = true;
    list(a);
    EXPECT_EQ(backHistory(), (QList<BackEntry>{BackEntry::Folder(b), BackEntry::Folder(a)}));
    EXPECT_FALSE(mainState().RenameJustDone);

    // Chosen files: every caption in row order, as one entry.
    listingState().BackHistory.clear();
    // chooseFiles puts the list into files mode with three rows; leaving that mode stores all
    // three paths as one entry.
    chooseFiles({f1, f2, f3});
    list(c);
    EXPECT_EQ(backHistory(), (QList<BackEntry>{BackEntry::Files({f1, f2, f3})}));
}

TEST_F(FileList, ColumnClicksSortWithFoldersFirstInBothDirections)
{
    start();
    const QString dir = makeFolder(QStringLiteral("sort"));
    const QString adir = makeFolder(QStringLiteral("sort/adir"));
    const QString bdir = makeFolder(QStringLiteral("sort/Bdir"));
    // Sizes and years are ordered in opposite directions from the names, so each column gives a
    // different order; the two folders get dates 2020 and 2010.
    const struct
    {
        const char *name;
        qint64 size;
        int year;
    } files[] = {
        {"a_giga.iso", Q_INT64_C(1073741824), 2013},
        {"b_mega.bin", 3 * 1048576, 2009},
        {"c_kilo.JPG", 1024, 2019},
        {"d_hundred.log", 100, 2011},
        {"e_tiny.txt", 12, 2015},
    };
    for (const auto &f : files) {
        const QString path = makeFile(dir + QString::fromLatin1(f.name));
        setSize(path, f.size);
        setModified(path, utcSecs(f.year, 6, 1, 12, 0, 0));
    }
    setModified(adir, utcSecs(2020, 1, 1, 0, 0, 0));
    setModified(bdir, utcSecs(2010, 1, 1, 0, 0, 0));

    list(dir);
    ASSERT_EQ(ui.ListModel->count(), 7);
    // Names without regard to letter case.
    const QStringList byName{"adir",       "Bdir",          "a_giga.iso", "b_mega.bin",
                             "c_kilo.JPG", "d_hundred.log", "e_tiny.txt"};
    // Sort by name: column 0 ascending, ignoring case, with folders first.
    emit ui.Sortbyname1->triggered();
    EXPECT_EQ(captions(), byName);

    const struct
    {
        int column;
        bool ascending;
        QStringList order;
    } clicks[] = {
        // Size: units before numbers, so 100 Byte is above 12 Byte and below 1 KB.
        {2, true, {"adir", "Bdir", "e_tiny.txt", "d_hundred.log", "c_kilo.JPG", "b_mega.bin", "a_giga.iso"}},
        // The same column again: descending, folders still first.
        {2, false, {"adir", "Bdir", "a_giga.iso", "b_mega.bin", "c_kilo.JPG", "d_hundred.log", "e_tiny.txt"}},
        // Another column: ascending.
        {0, true, {"adir", "Bdir", "a_giga.iso", "b_mega.bin", "c_kilo.JPG", "d_hundred.log", "e_tiny.txt"}},
        {0, false, {"Bdir", "adir", "e_tiny.txt", "d_hundred.log", "c_kilo.JPG", "b_mega.bin", "a_giga.iso"}},
        {1, true, {"Bdir", "adir", "b_mega.bin", "d_hundred.log", "a_giga.iso", "e_tiny.txt", "c_kilo.JPG"}},
        {1, false, {"adir", "Bdir", "c_kilo.JPG", "e_tiny.txt", "a_giga.iso", "d_hundred.log", "b_mega.bin"}},
        // Type, letter case aside; the two folders have the same type and keep their order.
        {3, true, {"adir", "Bdir", "b_mega.bin", "a_giga.iso", "c_kilo.JPG", "d_hundred.log", "e_tiny.txt"}},
        {3, false, {"adir", "Bdir", "e_tiny.txt", "d_hundred.log", "c_kilo.JPG", "a_giga.iso", "b_mega.bin"}},
    };
    for (const auto &click : clicks) {
        SCOPED_TRACE(testing::Message() << "column " << click.column << (click.ascending ? " up" : " down"));
        // A click on the list's header, as the user makes it.
        QHeaderView *header = ui.ListView1->horizontalHeader();
        // Emitting the header's signal drives the sort without needing the mouse or the header's
        // geometry.
        emit header->sectionClicked(click.column);
        EXPECT_EQ(listingState().Sort.SortColumn, click.column);
        EXPECT_EQ(listingState().Sort.SortAscending, click.ascending);
        EXPECT_EQ(captions(), click.order);
    }

    // Sort by name goes back to column 0 ascending, even right after a descending sort on type.
    emit ui.Sortbyname1->triggered();
    EXPECT_EQ(listingState().Sort.SortColumn, 0);
    EXPECT_TRUE(listingState().Sort.SortAscending);
    EXPECT_EQ(captions(), byName);
}

TEST_F(FileList, EqualSizesKeepTheirOrderInBothDirections)
{
    start();
    const QString dir = makeFolder(QStringLiteral("equal"));
    for (const char *name : {"x1", "x2", "x3"})
        setSize(makeFile(dir + QString::fromLatin1(name)), 2048);
    setSize(makeFile(dir + QStringLiteral("small")), 10);
    list(dir);

    // The three equal 2048-byte files keep their listing order while the 10-byte file moves.
    emit ui.ListView1->horizontalHeader()->sectionClicked(2);
    EXPECT_EQ(captions(), (QStringList{"small", "x1", "x2", "x3"}));
    emit ui.ListView1->horizontalHeader()->sectionClicked(2);
    // Descending is not the ascending list reversed: x1, x2 and x3 stay in order and only "small"
    // moves to the end.
    EXPECT_EQ(captions(), (QStringList{"x1", "x2", "x3", "small"}));
    // A third click goes back to ascending.
    emit ui.ListView1->horizontalHeader()->sectionClicked(2);
    EXPECT_EQ(captions(), (QStringList{"small", "x1", "x2", "x3"}));
}

TEST_F(FileList, TheChosenColumnSortIsAppliedAgainAfterListing)
{
    start();
    const QString dir = makeFolder(QStringLiteral("resort"));
    makeFolder(QStringLiteral("resort/zdir"));
    setSize(makeFile(dir + QStringLiteral("a_large")), 5000);
    setSize(makeFile(dir + QStringLiteral("b_small")), 5);
    const QString other = makeFolder(QStringLiteral("other"));
    setSize(makeFile(other + QStringLiteral("m_mid")), 2000);
    setSize(makeFile(other + QStringLiteral("n_tiny")), 1);
    setSize(makeFile(other + QStringLiteral("o_huge")), 9000000);

    // No sort chosen yet: the listing order.
    list(dir);
    // The folder comes first, then the files in listing order; a_large comes before b_small by
    // name, not by size.
    EXPECT_EQ(captions(), (QStringList{"zdir", "a_large", "b_small"}));

    // Chooses size ascending; later listings apply it again: 1, 2000 and 9000000 bytes in "other",
    // then 5 and 5000 bytes in "dir".
    emit ui.ListView1->horizontalHeader()->sectionClicked(2);
    list(other);
    EXPECT_EQ(captions(), (QStringList{"n_tiny", "m_mid", "o_huge"}));
    // Refreshing keeps the chosen sort.
    main->Refresh1Click();
    EXPECT_EQ(captions(), (QStringList{"n_tiny", "m_mid", "o_huge"}));
    list(dir);
    EXPECT_EQ(captions(), (QStringList{"zdir", "b_small", "a_large"}));

    // Sort by name makes the next listing of "other" come out in name order.
    emit ui.Sortbyname1->triggered();
    list(other);
    EXPECT_EQ(captions(), (QStringList{"m_mid", "n_tiny", "o_huge"}));

    // Names descending is a chosen sort too.
    emit ui.ListView1->horizontalHeader()->sectionClicked(0);
    list(dir);
    EXPECT_EQ(captions(), (QStringList{"zdir", "b_small", "a_large"}));
}

TEST_F(FileList, CountsText)
{
    start();
    const QString dir = makeFolder(QStringLiteral("ten"));
    manyFiles(dir, 10);
    list(dir);
    // Unchecks rows 3 to 9, leaving rows 0, 1 and 2 checked.
    for (int i = 3; i < 10; ++i)
        ui.ListModel->setChecked(i, false);
    // With -1, the count comes from the checked rows (3); a value of 0 or more is shown as given,
    // as the 5 below shows.
    main->UpdateListCounts(-1);
    EXPECT_EQ(status(), QStringLiteral("Select 3, total 10"));
    main->UpdateListCounts(5);
    EXPECT_EQ(status(), QStringLiteral("Select 5, total 10"));

    // Without check boxes, -1 counts the selected rows.
    options().CheckBox10->setChecked(false);
    // Setting the option box alone does not change the list; ApplyCheckBoxOption(false) takes the
    // check boxes off the list.
    main->ApplyCheckBoxOption(false);
    ui.ListView1->setRowSelected(0, true);
    ui.ListView1->setRowSelected(4, true);
    main->UpdateListCounts(-1);
    EXPECT_EQ(status(), QStringLiteral("Select 2, total 10"));
}

TEST_F(FileList, ContextMenuFollowsModeRowsAndSelection)
{
    start();
    TForm4 *m = main;
    // Returns the object name of the first action that is not enabled, or an empty string when all
    // are; a failed EXPECT_EQ then names the action.
    auto enabled = [](std::initializer_list<QAction *> items) {
        for (QAction *a : items) {
            if (!a->isEnabled())
                return a->objectName();
        }
        return QString();
    };
    // The opposite check: returns the name of the first action that is enabled.
    auto disabled = [](std::initializer_list<QAction *> items) {
        for (QAction *a : items) {
            if (a->isEnabled())
                return a->objectName();
        }
        return QString();
    };

    // The empty start list is in files mode.
    openListMenu();
    EXPECT_EQ(enabled({ui.Add1}), QString());
    EXPECT_EQ(disabled({ui.Createnewfolder1, ui.Refresh1, ui.CheckAll1, ui.UncheckAll1, ui.Clear1, ui.Copy1,
                        ui.Open1, ui.Openfolder1, ui.Edit17, ui.DeleteFile1, ui.Remove1, ui.Property1}),
              QString());
    EXPECT_FALSE(ui.anothersession1->isEnabled());

    // Chosen files, none selected.
    const QString dir = makeFolder(QStringLiteral("menu"));
    makeFolder(QStringLiteral("menu/sub"));
    const QString f1 = makeFile(dir + QStringLiteral("f1"));
    const QString f2 = makeFile(dir + QStringLiteral("f2"));
    // addRows adds rows in files mode; there is no folder, so Createnewfolder stays disabled, and
    // nothing is selected, so Remove and Copy stay off.
    addRows({f1, f2});
    openListMenu();
    EXPECT_EQ(enabled({ui.Add1, ui.Refresh1, ui.CheckAll1, ui.UncheckAll1, ui.Clear1}), QString());
    EXPECT_EQ(disabled({ui.Createnewfolder1, ui.Remove1, ui.Copy1}), QString());

    // A folder, none selected: the four check items are hidden.
    list(dir);
    openListMenu();
    EXPECT_EQ(enabled({ui.Refresh1, ui.Createnewfolder1, ui.CheckAll1, ui.UncheckAll1, ui.Clear1}),
              QString());
    EXPECT_EQ(disabled({ui.Add1, ui.Remove1, ui.DeleteFile1, ui.Property1, ui.Copy1, ui.Open1, ui.Openfolder1,
                        ui.Edit17}),
              QString());
    for (QAction *a : {ui.OnlyCheckthese1, ui.OnlyUncheckthese1, ui.CheckThese1, ui.UncheckThese1})
        EXPECT_FALSE(a->isVisible()) << a->objectName().toStdString();

    // One row selected. (Select All and Inverse select stand in for the check items when
    // the list has no check boxes; they are hidden here.)
    ui.ListView1->setRowSelected(1, true);
    openListMenu();
    EXPECT_EQ(
        enabled({ui.Remove1, ui.DeleteFile1, ui.Property1, ui.Copy1, ui.Open1, ui.Openfolder1, ui.Edit17}),
        QString());
    EXPECT_TRUE(ui.anothersession1->isEnabled());
    for (QAction *a : {ui.OnlyCheckthese1, ui.OnlyUncheckthese1, ui.CheckThese1, ui.UncheckThese1})
        EXPECT_TRUE(a->isVisible()) << a->objectName().toStdString();

    // Two rows: the single-row items go off.
    ui.ListView1->setRowSelected(2, true);
    openListMenu();
    EXPECT_EQ(enabled({ui.Remove1, ui.DeleteFile1, ui.Property1}), QString());
    EXPECT_EQ(disabled({ui.Copy1, ui.Open1, ui.Openfolder1, ui.Edit17}), QString());

    // Without check boxes: the selection items instead of the check items.
    options().CheckBox10->setChecked(false);
    // Turns the check boxes off: Select All and Inverse select appear and the four check items are
    // hidden.
    m->ApplyCheckBoxOption(false);
    openListMenu();
    EXPECT_EQ(enabled({ui.SelectAll1, ui.Inverseselect1, ui.Remove1}), QString());
    for (QAction *a : {ui.OnlyCheckthese1, ui.OnlyUncheckthese1, ui.CheckThese1, ui.UncheckThese1})
        EXPECT_FALSE(a->isVisible()) << a->objectName().toStdString();
    // With no selection, Select All, Inverse select and Remove are all off.
    ui.ListView1->clearSelection();
    openListMenu();
    EXPECT_EQ(disabled({ui.SelectAll1, ui.Inverseselect1, ui.Remove1}), QString());
}

TEST_F(FileList, KeysOnTheList)
{
    start();
    const QString dir = makeFolder(QStringLiteral("keys"));
    for (const char *name : {"a", "b", "c", "d"})
        makeFile(dir + QString::fromLatin1(name));
    list(dir);
    FileListView *view = ui.ListView1;

    // Del and Ctrl+A without a selection do nothing.
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(ui.ListModel->count(), 4);
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(view->selectedCount(), 0);

    // Selecting a row enables the Delete button; Ctrl+A then selects every row.
    view->setRowSelected(1, true);
    EXPECT_TRUE(ui.SpeedButton14->isEnabled());
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(view->selectedCount(), 4);
    view->clearSelection();

    view->setRowSelected(0, true);
    view->setRowSelected(2, true);
    // Removes rows a and c; the two rows left are still checked, so the status reads "Select 2,
    // total 2" and SpeedButton14 turns off.
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(captions(), (QStringList{"b", "d"}));
    EXPECT_FALSE(ui.SpeedButton14->isEnabled());
    EXPECT_EQ(status(), QStringLiteral("Select 2, total 2"));
    EXPECT_TRUE(QFileInfo::exists(dir + QStringLiteral("a"))); // only the row goes

    // F5 lists the folder again, without a Back entry.
    makeFile(dir + QStringLiteral("e"));
    QTest::keyClick(view, Qt::Key_F5);
    EXPECT_EQ(captions(), (QStringList{"a", "b", "c", "d", "e"}));
    // The history is empty: the first listing replaced the empty start list, and F5 adds nothing.
    EXPECT_TRUE(listingState().BackHistory.isEmpty());

    // In files mode F5 drops the rows whose items are gone.
    chooseFiles({dir + QStringLiteral("a"), dir + QStringLiteral("b"), dir + QStringLiteral("c")});
    QFile::remove(dir + QStringLiteral("b"));
    QTest::keyClick(view, Qt::Key_F5);
    EXPECT_EQ(captions(), (QStringList{dir + QStringLiteral("a"), dir + QStringLiteral("c")}));
    EXPECT_EQ(status(), QStringLiteral("Select 2, total 2"));
}

TEST_F(FileList, CheckAllBoxAndTheUsersChecks)
{
    start();
    const QString dir = makeFolder(QStringLiteral("checks"));
    manyFiles(dir, 3);
    list(dir);
    ASSERT_TRUE(ui.CheckBox2->isChecked());

    // Changing the check-all box sets every row's check to match, and the status follows.
    ui.CheckBox2->setChecked(false);
    EXPECT_EQ(ui.ListModel->checkedCount(), 0);
    EXPECT_EQ(status(), QStringLiteral("Select 0, total 3"));
    ui.CheckBox2->setChecked(true);
    EXPECT_EQ(ui.ListModel->checkedCount(), 3);
    EXPECT_EQ(status(), QStringLiteral("Select 3, total 3"));

    // The user unchecks one row: the box goes off, the other rows stay checked.
    QAbstractItemModel *m = ui.ListView1->model();
    // Unchecks row 1 through the view's model, as a click on the row's box would.
    ASSERT_TRUE(m->setData(m->index(1, 0), Qt::Unchecked, Qt::CheckStateRole));
    // The box turns off, but the other rows keep their checks, and the suppress flag is clear
    // again afterwards.
    EXPECT_FALSE(ui.CheckBox2->isChecked());
    EXPECT_EQ(ui.ListModel->checkedCount(), 2);
    EXPECT_TRUE(ui.ListModel->row(0).checked);
    EXPECT_FALSE(ui.ListModel->row(1).checked);
    EXPECT_EQ(status(), QStringLiteral("Select 2, total 3"));
    EXPECT_FALSE(mainState().SuppressCheckAll);

    // The suppress flag lets code set the box without touching the rows, once.
    ui.CheckBox2->setChecked(true);
    // With the flag set, one change of the box leaves all three rows checked and clears the flag.
    mainState().SuppressCheckAll = true;
    ui.CheckBox2->setChecked(false);
    EXPECT_EQ(ui.ListModel->checkedCount(), 3);
    EXPECT_FALSE(mainState().SuppressCheckAll);
}

TEST_F(FileList, SecondRequestStopsARunningListing)
{
    start();
    const QString big = makeFolder(QStringLiteral("big"));
    // A folder large enough that reading it is still in progress when the second request arrives.
    const int bigCount = 30000;
    manyFiles(big, bigCount);
    const QString small = makeFolder(QStringLiteral("small"));
    makeFile(small + QStringLiteral("one"));
    makeFile(small + QStringLiteral("two"));

    // The second request comes from the listing's own event processing.
    bool requestedWhileRunning = false;
    // Form12 is shown so the test can check that it is closed while the folder is being read.
    forms().Form12->show();
    // interruptRead runs the first function, which starts the listing, and calls the second from
    // the listing's event processing; it returns the row count at the moment the first listing
    // ended.
    const std::optional<int> rowsWhenFirstEnded = interruptRead(
        [&] {
            list(big);
            EXPECT_FALSE(listingState().EnumerationRunning);
            EXPECT_FALSE(listingState().AbortEnumeration);
        },
        [&] {
            requestedWhileRunning = true;
            // While the folder is read: no housekeeping tick, the hourglass, the guide closed.
            EXPECT_FALSE(ui.Timer2->isActive());
            ASSERT_NE(QApplication::overrideCursor(), nullptr);
            EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
            EXPECT_FALSE(forms().Form12->isVisible());
            // Asks for the small folder while the large one is still being read; this sets
            // AbortEnumeration, and the large read ends with fewer than 30000 rows.
            main->RequestEnumeration(small, true);
            EXPECT_TRUE(listingState().AbortEnumeration);
        });
    ASSERT_TRUE(rowsWhenFirstEnded.has_value());
    ASSERT_TRUE(requestedWhileRunning);
    EXPECT_LT(*rowsWhenFirstEnded, bigCount);

    // The request for the small folder completes later: the test waits (timeout argument 10000)
    // until that folder is shown and Timer4 is no longer active.
    ASSERT_TRUE(waitFor([&] { return mainState().ShownFolder == small && !ui.Timer4->isActive(); }, 10000));
    EXPECT_EQ(captions(), (QStringList{"one", "two"}));
    EXPECT_FALSE(listingState().EnumerationRunning);
    EXPECT_FALSE(listingState().AbortEnumeration);
    EXPECT_EQ(status(), QStringLiteral("2 Items"));
    // After the listing, Timer2 runs again and the wait cursor is removed.
    EXPECT_TRUE(ui.Timer2->isActive());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(FileList, FolderEmptiedByARunGoesToTheTrash)
{
    start();
    const QString parent = makeFolder(QStringLiteral("parent"));
    makeFile(parent + QStringLiteral("stays"));
    const QString emptied = makeFolder(QStringLiteral("parent/emptied-by-run"));
    // Empty folders, hidden by the options, hold no file.
    makeFolder(QStringLiteral("parent/emptied-by-run/.cache/deeper"));
    options().CheckBox13->setChecked(false);

    // A listing after a run that finds an empty folder moves the whole tree to the trash, clears
    // the flag and leaves the panel hidden.
    mainState().ReturnedFromRun = true;
    list(emptied);
    EXPECT_FALSE(mainState().ReturnedFromRun);
    EXPECT_FALSE(QFileInfo::exists(emptied));
    EXPECT_TRUE(QFileInfo(trashFiles() + QStringLiteral("emptied-by-run")).isDir());
    EXPECT_TRUE(QFileInfo(trashFiles() + QStringLiteral("emptied-by-run/.cache/deeper")).isDir());
    EXPECT_TRUE(ui.Panel20->isHidden());

    // The list goes to the parent folder.
    ASSERT_TRUE(waitFor([&] { return mainState().ShownFolder == parent && !ui.Timer4->isActive(); }));
    EXPECT_EQ(captions(), QStringList{QStringLiteral("stays")});
}

TEST_F(FileList, FolderThatStillHoldsAnItemIsNeverRemoved)
{
    start();
    options().CheckBox13->setChecked(false);
    options().CheckBox14->setChecked(false);
    const QString target = makeFolder(QStringLiteral("target"));
    makeFile(target + QStringLiteral("elsewhere"));

    // Each case leaves an item that the options hide: a dot-file, a nested dot-file, a dot-named
    // link to target, and a pipe.
    const struct
    {
        const char *name;
        std::function<void(const QString &)> fill;
    } cases[] = {
        {"hidden-file", [&](const QString &d) { makeFile(d + QStringLiteral(".keep")); }},
        {"deep-hidden-file", [&](const QString &d) { makeFile(d + QStringLiteral(".a/.b/.c/.keep")); }},
        {"hidden-link",
         [&](const QString &d) {
             // The link points to target, and the final check on target's file shows that the
             // link's target was left alone.
             ASSERT_EQ(symlink(QFile::encodeName(target).constData(),
                               QFile::encodeName(d + QStringLiteral(".link")).constData()),
                       0);
         }},
        {"system-item",
         [&](const QString &d) {
             ASSERT_EQ(mkfifo(QFile::encodeName(d + QStringLiteral("pipe")).constData(), 0600), 0);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString dir = makeFolder(QString::fromLatin1(c.name));
        c.fill(dir);
        // The flag is set before each case, and each listing clears it even when nothing is
        // removed.
        mainState().ReturnedFromRun = true;
        list(dir);
        EXPECT_EQ(ui.ListModel->count(), 0);
        EXPECT_TRUE(QFileInfo(dir).isDir());
        EXPECT_FALSE(QFileInfo::exists(trashFiles() + QString::fromLatin1(c.name)));
        EXPECT_FALSE(mainState().ReturnedFromRun);
        // The folder stays shown with the empty panel and Timer4 inactive, and no copy of it is in
        // the trash.
        EXPECT_FALSE(ui.Timer4->isActive());
        EXPECT_EQ(mainState().ShownFolder, dir);
        EXPECT_FALSE(ui.Panel20->isHidden());
    }
    EXPECT_TRUE(QFileInfo::exists(target + QStringLiteral("elsewhere")));
}

TEST_F(FileList, EmptyFolderIsKeptWithoutARun)
{
    start();
    const QString first = makeFolder(QStringLiteral("first"));
    const QString second = makeFolder(QStringLiteral("second"));

    // The flag belongs to one listing only.
    mainState().ReturnedFromRun = true;
    makeFile(first + QStringLiteral("left"));
    list(first);
    EXPECT_FALSE(mainState().ReturnedFromRun);
    list(second);
    EXPECT_TRUE(QFileInfo(second).isDir());

    // Without a run an empty folder is only shown.
    list(first);
    QFile::remove(first + QStringLiteral("left"));
    list(first);
    EXPECT_TRUE(QFileInfo(first).isDir());
    EXPECT_EQ(ui.Panel20->text(), QStringLiteral("(Empty Folder)"));
}
