// The file list under hostile folders and faults: paths used exactly as they are, names that
// are not valid UTF-8, folders that cannot be read, one job on the rows at a time, and
// large lists.
#include "program_fixture.h"

#include "fault_layer.h"
#include "file_list_model.h"
#include "file_system.h"
#include "folder_add_window.h"
#include "ini_file.h"
#include "main_state.h"
#include "main_window.h"
#include "options_window.h"
#include "program_windows.h"
#include "raw_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QUrl>

#include <cstdio>
#include <filesystem>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The error the replaced status call gives for every entry of a folder listing (0: none).
int g_entryError = 0;

int fstatatFailing(int dirFd, const char *name, struct stat *info, int flags)
{
    if (g_entryError != 0) {
        errno = g_entryError;
        return -1;
    }
    return realSystemCalls().fstatat(dirFd, name, info, flags);
}

class HostileListing : public ProgramTest
{
protected:
    int rowNamed(const QString &caption) const
    {
        for (int i = 0; i < ui.ListModel->count(); ++i) {
            if (ui.ListModel->row(i).caption == caption)
                return i;
        }
        return -1;
    }
    bool waitListed(const QString &folder)
    {
        return waitFor(
            [&] {
                const ListingState &l = listingState();
                return mainState().ShownFolder == folder && !l.EnumerationRunning && !l.AbortEnumeration &&
                       !ui.Timer4->isActive();
            },
            10000);
    }
    // Drops the paths, given as bytes, on the window as a file manager does.
    void dropBytes(const QList<QByteArray> &paths)
    {
        QList<QUrl> urls;
        for (const QByteArray &path : paths)
            urls.append(QUrl::fromEncoded("file://" + path.toPercentEncoding("/")));
        dropUrls(urls);
    }
    // Answers the "Folder Add option" window with the given choice once it shows.
    void answerFolderAdd(int choice)
    {
        auto *poll = new QTimer(main);
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, main, [poll, choice] {
            TForm9 *w = forms().Form9;
            if (!w->isVisible())
                return;
            poll->deleteLater();
            poll->stop();
            namedChild<QRadioButton>(w, choice == 1 ? "RadioButton1" : "RadioButton2")->setChecked(true);
            w->Button1Click();
        });
        poll->start();
    }
    // Rows of chosen files for every number: "<folder>n<i>" (no file needs to exist).
    void fillRows(const QString &folder, int n, bool filesMode)
    {
        main->ClearList();
        mainState().FilesMode = filesMode;
        mainState().ShownFolder = filesMode ? QString() : folder;
        FileListModel &model = *ui.ListModel;
        model.beginBatch();
        for (int i = 0; i < n; ++i) {
            ListRow row;
            // Scrambled, so a sort has work to do.
            row.caption = (filesMode ? folder : QString()) +
                          QStringLiteral("n%1").arg((i * 7919) % n, 6, 10, QLatin1Char('0'));
            row.bytes = i % 1000;
            model.append(std::move(row));
        }
        model.endBatch();
    }
};

} // namespace

// A folder the program chose is listed as it is, a trailing blank included; only what the
// user typed loses the blanks around it.
TEST_F(HostileListing, AFolderChosenByTheProgramIsUsedExactlyAsItIs)
{
    start();
    const QString dir = makeFolder(QStringLiteral("blanks"));
    const QString plain = dir + QStringLiteral("a");
    const QString blank = dir + QStringLiteral("a ");
    makeFile(plain + QStringLiteral("/in a"));
    makeFile(blank + QStringLiteral("/in a blank"));
    const struct
    {
        const char *source;
        std::function<void()> choose;
        QString listed;
    } cases[] = {
        {"double-click",
         [&] {
             list(dir);
             ui.ListView1->setRowSelected(rowNamed(QStringLiteral("a ")), true);
             emit ui.ListView1->doubleClicked(QModelIndex());
         },
         blank},
        {"drop", [&] { drop({blank}); }, blank},
        {"Folder button",
         [&] {
             answerFolderAdd(1);
             prompter->folders.push_back(blank);
             ui.SpeedButton3->click();
         },
         blank},
        {"Back",
         [&] {
             list(blank);
             list(plain);
             ui.SpeedButton16->click();
         },
         blank},
        {"Path menu",
         [&] {
             SettingsIni().writeString(QStringLiteral("Form"), QStringLiteral("Lastfolder"), blank + u'/');
             QAction lastFolder;
             lastFolder.setData(100);
             emit ui.PopupMenu3->triggered(&lastFolder);
         },
         blank},
        {"typed into the folder box",
         [&] {
             ui.ComboBox1->setEditText(QString());
             QTest::keyClicks(ui.ComboBox1->lineEdit(), QStringLiteral("  ") + plain + QStringLiteral(" \t"));
             QTest::keyClick(ui.ComboBox1->lineEdit(), Qt::Key_Return);
         },
         plain},
        {"command line",
         [&] {
             restart({blank});
             waitForFirstTick();
         },
         blank},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.source);
        list(makeFolder(QStringLiteral("elsewhere")));
        c.choose();
        ASSERT_TRUE(waitListed(c.listed + u'/'));
        EXPECT_EQ(captions(),
                  QStringList{c.listed == blank ? QStringLiteral("in a blank") : QStringLiteral("in a")});
        EXPECT_TRUE(prompter->boxes.isEmpty());
    }
}

// Files whose names show alike (bad\xff, bad\xfe and bad + U+FFFD) are three rows, each
// reaching its own file by its path as text, however they came into the list; a folder
// whose name is not valid UTF-8 is entered like any other.
TEST_F(HostileListing, NamesThatAreNotUtf8KeepTheirBytes)
{
    start();
    const QString dir = makeFolder(QStringLiteral("hostile"));
    const QByteArray bytes = QFile::encodeName(dir);
    const QList<QByteArray> names{"bad\xff", "bad\xfe", "bad\xef\xbf\xbd"};
    for (const QByteArray &name : names)
        ASSERT_TRUE(writeAt(bytes + name, name.toHex()));
    ASSERT_EQ(mkdir((bytes + "sub\xff").constData(), 0755), 0);
    ASSERT_TRUE(writeAt(bytes + "sub\xff/in\xfe", "in"));
    const QString other = makeFolder(QStringLiteral("other"));

    const struct
    {
        const char *source;
        std::function<void()> fill;
    } cases[] = {
        {"listing", [&] { list(dir); }},
        {"drop",
         [&] {
             chooseFiles({});
             dropBytes({bytes + names[0], bytes + names[1], bytes + names[2], bytes + names[0]});
         }},
        {"Back to the dropped files",
         [&] {
             list(other);
             ui.SpeedButton16->click();
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.source);
        c.fill();
        QSet<QByteArray> reached;
        for (int i = 0; i < ui.ListModel->count(); ++i) {
            if (ui.ListModel->row(i).isFolder)
                continue;
            const RowItem item = main->RowItemAt(i);
            reached.insert(readAt(item.systemPath));
            EXPECT_EQ(ui.ListModel->data(ui.ListModel->index(i, 0), Qt::DisplayRole).toString(),
                      (mainState().FilesMode ? dir : QString()) + QStringLiteral("bad\uFFFD"));
        }
        EXPECT_EQ(reached, (QSet<QByteArray>{names[0].toHex(), names[1].toHex(), names[2].toHex()}));
        EXPECT_TRUE(prompter->boxes.isEmpty());
    }

    // The folder whose name is not UTF-8 is entered by a double-click, its file listed.
    list(dir);
    const QString sub = dir + QStringLiteral("sub") + QChar(0xDCFF) + u'/';
    ui.ListView1->setRowSelected(rowNamed(QStringLiteral("sub") + QChar(0xDCFF)), true);
    emit ui.ListView1->doubleClicked(QModelIndex());
    ASSERT_TRUE(waitListed(sub));
    EXPECT_EQ(captions(), QStringList{QStringLiteral("in") + QChar(0xDCFE)});
    EXPECT_EQ(readAt(main->RowItemAt(0).systemPath), "in");
    EXPECT_TRUE(prompter->boxes.isEmpty());

    // Refresh of chosen files keeps the two whose files are there when the third one goes.
    chooseFiles({});
    dropBytes({bytes + names[0], bytes + names[1], bytes + names[2]});
    ASSERT_EQ(ui.ListModel->count(), 3);
    ASSERT_EQ(unlink((bytes + names[2]).constData()), 0);
    main->Refresh1Click();
    ASSERT_EQ(ui.ListModel->count(), 2);
    EXPECT_EQ(readAt(main->RowItemAt(0).systemPath) + readAt(main->RowItemAt(1).systemPath),
              names[0].toHex() + names[1].toHex());
    // Names the temporary folder's own removal could not reach.
    std::filesystem::remove_all(bytes.constData());
}

// A folder that cannot be read fully is never shown as an empty one, and never goes to the
// Trash as an emptied one.
TEST_F(HostileListing, AFolderThatCannotBeReadIsNeverTakenForEmpty)
{
    start();
    const QString readable = makeFolder(QStringLiteral("readable"));
    makeFile(readable + QStringLiteral("r"));
    const QString hurt = makeFolder(QStringLiteral("hurt"));
    makeFile(hurt + QStringLiteral("inside"));
    const QString empty = makeFolder(QStringLiteral("empty"));
    // A folder whose own permissions forbid reading it.
    const QString locked = makeFolder(QStringLiteral("locked"));
    makeFile(locked + QStringLiteral("inside"));
    ASSERT_EQ(chmod(QFile::encodeName(locked).constData(), 0), 0);
    const struct
    {
        int error; // what the status call of every entry gives; 0: the folder cannot be opened
        bool afterRun;
    } cases[] = {{EACCES, false}, {EIO, false}, {EACCES, true}, {EIO, true}, {0, false}, {0, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "error " << c.error << (c.afterRun ? " after a run" : ""));
        list(empty);
        ASSERT_FALSE(ui.Panel20->isHidden());
        const QString folder = c.error ? hurt : locked;
        {
            ScopedSystemCalls calls;
            ScopedPermissionChecks permissions;
            if (c.error) {
                calls.calls().fstatat = fstatatFailing;
                g_entryError = c.error;
            } else if (!permissions.active()) {
                std::printf("skipped: this process reads folders whatever their permissions\n");
                continue;
            }
            mainState().ReturnedFromRun = c.afterRun;
            list(folder);
            g_entryError = 0;
        }
        EXPECT_EQ(ui.ListModel->count(), 0);
        EXPECT_TRUE(ui.Panel20->isHidden());
        EXPECT_EQ(ui.StatusBar1->panelText(1), QStringLiteral("This folder can not be read."));
        EXPECT_TRUE(QFileInfo(folder).isDir()); // never sent to the Trash
        EXPECT_FALSE(ui.Timer4->isActive());
        EXPECT_EQ(mainState().ShownFolder, folder);

        // The next listing that reads its folder takes the text away.
        list(readable);
        EXPECT_EQ(ui.StatusBar1->panelText(1), QString());
    }
    chmod(QFile::encodeName(locked).constData(), 0755);
}

// Clear, Remove from list, a header sort and the check commands wait for a running listing
// and then act on the rows it made; nothing changes the rows under it.
TEST_F(HostileListing, CommandsOnTheRowsWaitForARunningListing)
{
    start();
    const QString big = makeFolder(QStringLiteral("big"));
    const int bigCount = 30000;
    manyFiles(big, bigCount);
    const QString small = makeFolder(QStringLiteral("small"));
    makeFile(small + QStringLiteral("one"));
    makeFile(small + QStringLiteral("two"));
    const QString last = QStringLiteral("f%1").arg(bigCount - 1, 5, 10, QLatin1Char('0'));

    const struct
    {
        const char *name;
        std::function<void()> command;
        std::function<bool()> doneAfter;
    } cases[] = {
        {"Clear",
         [&] {
             prompter->answers.push_back(BoxAnswer::Ok);
             emit ui.Clear1->triggered();
         },
         [&] { return ui.ListModel->count() == 0; }},
        {"Remove from list", [&] { emit ui.SpeedButton14->clicked(); },
         [&] { return ui.ListModel->count() == bigCount; }},
        {"header sort", [&] { emit ui.ListView1->horizontalHeader()->sectionClicked(0); },
         [&] { return ui.ListModel->count() == bigCount && ui.ListModel->row(0).caption == last; }},
        {"Uncheck All", [&] { emit ui.UncheckAll1->triggered(); },
         [&] { return ui.ListModel->checkedCount() == 0; }},
        {"Inverse All check status", [&] { emit ui.Inversecheck1->triggered(); },
         [&] { return ui.ListModel->checkedCount() == 0; }},
        {"Only Uncheck selected", [&] { emit ui.OnlyUncheckthese1->triggered(); },
         [&] { return ui.ListModel->checkedCount() == bigCount; }},
        {"check-all box", [&] { ui.CheckBox2->click(); },
         [&] { return ui.ListModel->checkedCount() == 0 && !ui.CheckBox2->isChecked(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        emit ui.Sortbyname1->triggered();
        list(small);
        ui.ListView1->setRowSelected(0, true);
        prompter->boxes.clear();
        bool ranWhileListing = false;
        const std::optional<int> rows = interruptRead([&] { list(big); },
                                                      [&] {
                                                          ranWhileListing = true;
                                                          c.command();
                                                          // The rows being replaced stay as they were.
                                                          EXPECT_EQ(captions(), (QStringList{"one", "two"}));
                                                          EXPECT_EQ(ui.ListModel->checkedCount(), 2);
                                                          EXPECT_TRUE(prompter->boxes.isEmpty());
                                                      });
        ASSERT_TRUE(rows.has_value());
        ASSERT_TRUE(ranWhileListing);
        // The listing ran to its end, then the command acted on its rows.
        EXPECT_EQ(*rows, bigCount);
        EXPECT_TRUE(waitFor(c.doneAfter));
        EXPECT_FALSE(listingState().EnumerationRunning);
    }
}

// Closing the window ends a running listing, a sort and a check of chosen files at once: they
// stop at their next step and leave the rows as they were.
TEST_F(HostileListing, ClosingTheWindowEndsARunningJobAtOnce)
{
    const QString big = makeFolder(QStringLiteral("big"));
    const int bigCount = 30000;
    manyFiles(big, bigCount);
    const int rows = 200000;
    const struct
    {
        const char *job;
        std::function<void()> prepare;
        std::function<void()> begin;
    } cases[] = {
        {"listing", [] {}, [&] { list(big); }},
        {"sort", [&] { fillRows(big, rows, false); },
         [&] { emit ui.ListView1->horizontalHeader()->sectionClicked(0); }},
        {"Refresh of chosen files", [&] { fillRows(big, rows, true); }, [&] { main->Refresh1Click(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.job);
        restart();
        c.prepare();
        const QStringList before = captions();
        bool closedWhileRunning = false;
        const std::optional<int> left = interruptRead(c.begin, [&] {
            closedWhileRunning = true;
            main->close();
        });
        ASSERT_TRUE(left.has_value());
        ASSERT_TRUE(closedWhileRunning);
        EXPECT_FALSE(listingState().EnumerationRunning);
        if (before.isEmpty())
            EXPECT_LT(*left, bigCount);
        else
            EXPECT_EQ(captions(), before);
        // Nothing starts after it.
        runFor(50);
        EXPECT_FALSE(listingState().EnumerationRunning);
        EXPECT_FALSE(ui.Timer4->isActive());
    }
}

// A folder emptied by a run goes to the Trash with no event run between the probe that found
// it empty and the move; when the Trash refuses it, the list stays on the folder.
TEST_F(HostileListing, TheEmptiedFolderGoesToTheTrashAtOnceOrStaysListed)
{
    start();
    const QString parent = makeFolder(QStringLiteral("parent"));
    const QString emptied = makeFolder(QStringLiteral("parent/emptied"));
    bool ran = false;
    bool folderThereWhenEventsRan = false;
    QTimer::singleShot(0, main, [&] {
        ran = true;
        folderThereWhenEventsRan = QFileInfo::exists(emptied);
    });
    mainState().ReturnedFromRun = true;
    list(emptied);
    runFor(20);
    ASSERT_TRUE(ran);
    EXPECT_FALSE(folderThereWhenEventsRan);
    EXPECT_FALSE(QFileInfo::exists(emptied));
    ASSERT_TRUE(waitListed(parent));

    // A Trash that cannot be made (its data folder lies below a file).
    const QString kept = makeFolder(QStringLiteral("parent/kept"));
    const QString blocker = makeFile(parent + QStringLiteral("not-a-folder"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(blocker + QStringLiteral("/data")));
    mainState().ReturnedFromRun = true;
    list(kept);
    runFor(20);
    EXPECT_TRUE(QFileInfo(kept).isDir());
    EXPECT_EQ(mainState().ShownFolder, kept);
    EXPECT_FALSE(ui.Timer4->isActive());
    EXPECT_FALSE(ui.Panel20->isHidden());
}

// A check command over many rows tells the view once, not once per row.
TEST_F(HostileListing, ACheckCommandSendsOneChangeNotice)
{
    start();
    const int n = 100000;
    fillRows(makeFolder(QStringLiteral("many")), n, false);
    ui.ListView1->selectionModel()->select(
        QItemSelection(ui.ListModel->index(0, 0), ui.ListModel->index(n / 2, 3)),
        QItemSelectionModel::Select);
    const struct
    {
        const char *name;
        std::function<void()> command;
        int checkedAfter;
    } cases[] = {
        {"Uncheck All", [&] { emit ui.UncheckAll1->triggered(); }, 0},
        {"Check All", [&] { emit ui.CheckAll1->triggered(); }, n},
        {"Inverse All check status", [&] { emit ui.Inversecheck1->triggered(); }, 0},
        {"Check selected", [&] { emit ui.CheckThese1->triggered(); }, n / 2 + 1},
        {"Uncheck selected", [&] { emit ui.UncheckThese1->triggered(); }, 0},
        {"Only Check selected", [&] { emit ui.OnlyCheckthese1->triggered(); }, n / 2 + 1},
        {"Only Uncheck selected", [&] { emit ui.OnlyUncheckthese1->triggered(); }, n / 2 - 1},
        {"check-all box", [&] { ui.CheckBox2->click(); }, n},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QSignalSpy notices(ui.ListModel, &QAbstractItemModel::dataChanged);
        c.command();
        EXPECT_EQ(ui.ListModel->checkedCount(), c.checkedAfter);
        EXPECT_LE(notices.count(), 1);
    }
}
