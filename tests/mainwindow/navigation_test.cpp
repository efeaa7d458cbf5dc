// Moving between folders and choosing files: the folder box, double-click, Upper, Back, the
// Files and Folder buttons, drops, the Path menu and its Shortcut Cleaner, and requests
// made while a listing runs.
#include "program_fixture.h"

#include "file_list_model.h"
#include "folder_add_window.h"
#include "ini_file.h"
#include "main_state.h"
#include "main_window.h"
#include "program_windows.h"
#include "quickstart_window.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

class Navigation : public ProgramTest
{
protected:
    // The editable line inside the folder combo box; keys are sent here so they reach the box the
    // way typing does.
    QLineEdit *folderEdit() const { return ui.ComboBox1->lineEdit(); }
    // Waits until the folder is listed and no request is pending.
    bool waitListed(const QString &folder, int timeoutMs = 10000)
    {
        // All four conditions are needed: the folder can already be the shown one while a listing
        // still runs, while a stop request is still pending, or while the folder box timer is
        // about to start another listing.
        return waitFor(
            [&] {
                const ListingState &l = listingState();
                return mainState().ShownFolder == folder && !l.EnumerationRunning && !l.AbortEnumeration &&
                       !ui.Timer4->isActive();
            },
            timeoutMs);
    }
    // Answers the "Folder Add option" window once it shows: 0 Cancel, 1 or 2 the choice
    // with OK. A window that stays up too long is cancelled so no test hangs.
    void answerFolderAdd(int choice)
    {
        // Cleared here so the flag reports only a window that shows after this call.
        form9Shown = false;
        // The poll is parented to the main window, so it goes away with the window even when it is
        // only stopped and never deleted.
        auto *poll = new QTimer(main);
        poll->setInterval(5);
        // The lambda is copied into the connection, so the elapsed count lives in shared storage
        // that every tick sees.
        auto waited = std::make_shared<int>(0);
        // The poll is started before the caller clicks anything, so it is already running when the
        // window appears during or after that click.
        QObject::connect(poll, &QTimer::timeout, main, [this, poll, choice, waited] {
            TForm9 *w = forms().Form9;
            // Not shown yet: count one interval. Each tick adds the 5 ms interval, so after 2001
            // ticks the count reaches 10005, which passes 10000 and stops the poll.
            if (!w->isVisible()) {
                if ((*waited += 5) > 10000)
                    poll->stop();
                return;
            }
            // Stopped on the first tick that sees the window, so the answer is given exactly once.
            poll->stop();
            poll->deleteLater();
            form9Shown = true;
            // Choice 0 presses Button2 and leaves the radio buttons alone.
            if (choice == 0) {
                namedChild<QPushButton>(w, "Button2")->click();
            } else {
                // Choice 1 checks RadioButton1; any other nonzero choice checks RadioButton2. OK
                // is then applied by calling Button1Click directly.
                namedChild<QRadioButton>(w, choice == 1 ? "RadioButton1" : "RadioButton2")->setChecked(true);
                w->Button1Click();
            }
        });
        poll->start();
    }
    QString settingsValue(const QString &section, const QString &key) const
    {
        return IniFile(settingsFile()).readString(section, key, QStringLiteral("<none>"));
    }
    // The Desktop folder under the home folder, as a path with a trailing slash.
    QString desktop() const { return home() + QStringLiteral("Desktop/"); }
    // An empty desktop folder (the home folder outlives a test when tests share a process).
    void freshDesktop() const
    {
        // Removed and then recreated, so the folder exists and is empty whatever an earlier test
        // left in it.
        QDir(desktop()).removeRecursively();
        QDir().mkpath(desktop());
    }
    // Returns the first non-separator item whose data equals the tag, or nullptr. The tests use 98
    // for Shortcut Cleaner, 100 for Last folder and 0 for volumes; for 0 this returns the first
    // volume.
    QAction *pathMenuItem(int tag) const
    {
        for (QAction *a : ui.PopupMenu3->actions()) {
            if (!a->isSeparator() && a->data().toInt() == tag)
                return a;
        }
        return nullptr;
    }
    void buildPathMenu()
    {
        // Releasing the mouse on the Path button builds the menu and pops it up; it is hidden
        // right away so no popup stays open during the test.
        QTest::mouseRelease(ui.SpeedButton17, Qt::LeftButton, {}, QPoint(2, 2));
        ui.PopupMenu3->hide();
    }

    // Clicks the Folder button: the Folder Add option window gets the choice (see
    // answerFolderAdd), the folder picker the given folder when there is one.
    void clickFolderButton(int choice, const QString &folder = QString())
    {
        // Armed before the click so the Folder Add option window is answered whenever it shows.
        answerFolderAdd(choice);
        // Only a non-null folder is queued for the picker. A folder queued earlier but never asked
        // for stays queued and is used by the next picker.
        if (!folder.isNull())
            prompter->folders.push_back(folder);
        ui.SpeedButton3->click();
    }

    // Set by the poll in answerFolderAdd when the Folder Add option window was seen.
    bool form9Shown = false;
};

// The question the Files button and file drops ask while a folder is shown.
const QString kQuestion232 =
    QStringLiteral("A folder is selected, so files cannot be added at the same time.\n"
                   "Do you want to clear the folder selection in order to select files?");
// The question Enter in the folder box and the Folder button's first choice ask while files are
// chosen.
const QString kQuestion021 =
    QStringLiteral("When files are selected, a folder cannot be edited at the same time.\n"
                   "Do you want to clear the selected files in order to select a folder?");
// The question the Folder button's second choice asks while a folder is shown.
const QString kQuestion024 =
    QStringLiteral("When folders are selected, files cannot be edited at the same time.\n"
                   "Do you want to clear the selected folder in order to select files?");

} // namespace

TEST_F(Navigation, TypingAFolderAndEnterListsItWhenTheTimerFires)
{
    start();
    const QString dir = makeFolder(QStringLiteral("typed"));
    makeFile(dir + QStringLiteral("a"));
    makeFile(dir + QStringLiteral("b"));
    // Typed without the trailing slash; the listed folder and the box text get it back.
    const QString typed = dir.chopped(1);

    QTest::keyClicks(folderEdit(), typed);
    QTest::keyClick(folderEdit(), Qt::Key_Return);
    // The listing waits for the folder box's timer.
    EXPECT_TRUE(ui.Timer4->isActive());
    // Nothing is listed until the timer fires.
    EXPECT_EQ(ui.ListModel->count(), 0);
    ASSERT_TRUE(waitListed(dir));
    EXPECT_EQ(captions(), (QStringList{"a", "b"}));
    // The box shows the folder in its listed form, with the trailing slash.
    EXPECT_EQ(ui.ComboBox1->currentText(), dir);
    EXPECT_TRUE(prompter->boxes.isEmpty());
}

TEST_F(Navigation, EnterWithChosenFilesAsksFirst)
{
    start();
    const QString dir = makeFolder(QStringLiteral("target"));
    makeFile(dir + QStringLiteral("t"));
    const QString chosen = makeFile(makeFolder(QStringLiteral("files")) + QStringLiteral("chosen.txt"));
    // A chosen file puts the list in files mode, which is what makes Enter ask first.
    addRows({chosen});
    ui.ComboBox1->setEditText(dir);

    // Answers are queued before the action that shows the box.
    prompter->answers.push_back(BoxAnswer::Cancel);
    QTest::keyClick(folderEdit(), Qt::Key_Return);
    ASSERT_EQ(prompter->boxes.size(), 1);
    EXPECT_TRUE(boxIs(prompter->boxes[0], kQuestion021, QStringLiteral("Confirmation"), BoxIcon::Question,
                      BoxButtons::OkCancel));
    // Gives a timer time to start; Timer4 staying off shows Cancel queued no listing.
    runFor(50);
    EXPECT_FALSE(ui.Timer4->isActive());
    EXPECT_EQ(captions(), QStringList{chosen});
    EXPECT_TRUE(mainState().FilesMode);

    // The second answer accepts, so a second box is recorded and the folder is listed.
    prompter->answers.push_back(BoxAnswer::Ok);
    QTest::keyClick(folderEdit(), Qt::Key_Return);
    EXPECT_EQ(prompter->boxes.size(), 2);
    ASSERT_TRUE(waitListed(dir));
    EXPECT_EQ(captions(), QStringList{QStringLiteral("t")});
    EXPECT_FALSE(mainState().FilesMode);
}

TEST_F(Navigation, PickingAndDeletingFolderBoxHistoryItems)
{
    const QString a = makeFolder(QStringLiteral("histA"));
    const QString b = makeFolder(QStringLiteral("histB"));
    makeFile(b + QStringLiteral("inB"));
    // Two history entries for the folder box, with Autoloadfolder=0 as written.
    writeSettings(
        QStringLiteral("[Form]\r\nFolder0=%1\r\nFolder1=%2\r\n[Option]\r\nAutoloadfolder=0\r\n").arg(a, b));
    start();
    QComboBox *box = ui.ComboBox1;
    // The history items may arrive only after start returns, so the test waits for both.
    ASSERT_TRUE(waitFor([&] { return box->count() == 2; }));

    box->setCurrentIndex(1);
    // Setting the index does not emit activated in Qt; the signal is emitted by hand as a user's
    // pick would.
    emit box->activated(1);
    EXPECT_TRUE(mainState().FolderTextSetByProgram);
    ASSERT_TRUE(waitListed(b));
    EXPECT_EQ(captions(), QStringList{QStringLiteral("inB")});

    // Del removes the chosen item from the history, not the text.
    QTest::keyClick(folderEdit(), Qt::Key_Delete);
    // The chosen item, b, is removed; a stays and the text still shows b.
    ASSERT_EQ(box->count(), 1);
    EXPECT_EQ(box->itemText(0), a);
    EXPECT_EQ(box->currentText(), b);
    // With no chosen item Del removes nothing.
    QTest::keyClick(folderEdit(), Qt::Key_Delete);
    EXPECT_EQ(box->count(), 1);
}

TEST_F(Navigation, ClosingTheDropDownWithoutAChoiceRestoresTheText)
{
    start();
    const QString x = makeFolder(QStringLiteral("dropX"));
    const QString y = makeFolder(QStringLiteral("dropY"));
    QComboBox *box = ui.ComboBox1;
    box->addItem(x);
    box->addItem(y);
    box->setEditText(QStringLiteral("/typed/text"));

    // Opening the drop-down records the text typed before it.
    box->showPopup();
    runFor(20);
    EXPECT_EQ(mainState().FolderTextBeforeDropDown, QStringLiteral("/typed/text"));
    EXPECT_FALSE(mainState().FolderTextSetByProgram);
    // Moving through the items rewrites the edit text, as the keyboard does in an open drop-down.
    box->setEditText(x); // moving through the list
    // Closing without an activated signal puts the recorded text back and queues no listing.
    box->hidePopup();
    runFor(20);
    EXPECT_EQ(box->currentText(), QStringLiteral("/typed/text"));
    EXPECT_FALSE(ui.Timer4->isActive());

    // A pick keeps the picked folder and lists it.
    box->showPopup();
    runFor(20);
    // This time an item is activated before the drop-down closes, so its folder is kept.
    box->setCurrentIndex(1);
    emit box->activated(1);
    box->hidePopup();
    ASSERT_TRUE(waitListed(y));
    EXPECT_EQ(box->currentText(), y);
}

TEST_F(Navigation, DoubleClickOnAFolderRowGoesIn)
{
    start();
    const QString parent = makeFolder(QStringLiteral("parent"));
    const QString inner = makeFolder(QStringLiteral("parent/inner"));
    makeFile(inner + QStringLiteral("deep.txt"));
    makeFile(parent + QStringLiteral("top.txt"));
    list(parent);
    ASSERT_EQ(captions(), (QStringList{"inner", "top.txt"}));

    FileListView *view = ui.ListView1;
    // Sized so the first row has a visible cell to click.
    view->resize(600, 300);
    // Column 1 of the first row, the folder "inner"; an empty rect would mean the view is not laid
    // out.
    const QRect cell = view->visualRect(view->model()->index(0, 1));
    ASSERT_TRUE(cell.isValid());
    // Press, release, double-click, release: the events a double-click sends.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_TRUE(waitListed(inner));
    EXPECT_EQ(captions(), QStringList{QStringLiteral("deep.txt")});
    // Going in records the folder left as the only Back entry.
    EXPECT_EQ(backHistory(), (QList<BackEntry>{BackEntry::Folder(parent)}));
}

TEST_F(Navigation, UpperDirectoryGoesOutAndOpensTheFolderWindowAtTheRoot)
{
    start();
    // Nothing shown yet: the Folder Add option window opens.
    answerFolderAdd(0);
    ui.SpeedButton15->click();
    EXPECT_TRUE(form9Shown);
    EXPECT_EQ(mainState().FolderAddChoice, 0);

    const QString photos = makeFolder(QStringLiteral("Photos"));
    const QString year = makeFolder(QStringLiteral("Photos/2011"));
    makeFile(photos + QStringLiteral("cover.jpg"));
    list(year);
    // From Photos/2011 one level up is Photos, listed with its subfolder and file.
    ui.SpeedButton15->click();
    ASSERT_TRUE(waitListed(photos));
    EXPECT_EQ(captions(), (QStringList{"2011", "cover.jpg"}));

    // At the root there is no level up, so Upper opens the Folder Add option window again instead
    // of listing.
    list(QStringLiteral("/"));
    ASSERT_EQ(mainState().ShownFolder, QStringLiteral("/"));
    answerFolderAdd(0);
    ui.SpeedButton15->click();
    EXPECT_TRUE(form9Shown);
    runFor(30);
    // Cancel there keeps the root, queues no listing and asks no question.
    EXPECT_EQ(mainState().ShownFolder, QStringLiteral("/"));
    EXPECT_FALSE(ui.Timer4->isActive());
    EXPECT_TRUE(prompter->boxes.isEmpty());
}

TEST_F(Navigation, BackReturnsToThePreviousFolder)
{
    start();
    const QString a = makeFolder(QStringLiteral("backA"));
    const QString b = makeFolder(QStringLiteral("backB"));
    makeFile(a + QStringLiteral("inA"));
    list(a);
    list(b);
    // Listing b recorded a, which enables Back.
    ASSERT_TRUE(ui.SpeedButton16->isEnabled());

    // Back lists at once: the checks right after the click need no wait.
    ui.SpeedButton16->click();
    EXPECT_EQ(mainState().ShownFolder, a);
    EXPECT_EQ(captions(), QStringList{QStringLiteral("inA")});
    // Back took a's record, and the listing Back started records nothing, so b is not added.
    EXPECT_TRUE(listingState().BackHistory.isEmpty());
    EXPECT_FALSE(ui.SpeedButton16->isEnabled());
    EXPECT_FALSE(listingState().NavigatingBack);

    // An empty history only switches the button off.
    ui.SpeedButton16->setEnabled(true);
    emit ui.SpeedButton16->clicked();
    EXPECT_FALSE(ui.SpeedButton16->isEnabled());
    EXPECT_EQ(mainState().ShownFolder, a);
}

TEST_F(Navigation, BackRestoresChosenFilesInReverseOrder)
{
    start();
    const QString dir = makeFolder(QStringLiteral("chosen"));
    const QString f1 = makeFile(dir + QStringLiteral("1.txt"));
    const QString f2 = makeFile(dir + QStringLiteral("2.txt"));
    const QString f3 = makeFile(dir + QStringLiteral("3.txt"));
    const QString f4 = makeFile(dir + QStringLiteral("4.txt"));
    // Four chosen files; listing another folder then records them as one Back entry.
    addRows({f1, f2, f3, f4});
    list(makeFolder(QStringLiteral("elsewhere")));
    ASSERT_FALSE(mainState().FilesMode);

    // A chosen file that is gone meanwhile is left out.
    QFile::remove(f2);
    ui.SpeedButton16->click();
    // The rows come back in reverse order, and the removed f2 is skipped: f4, f3, f1.
    EXPECT_EQ(captions(), (QStringList{f4, f3, f1}));
    EXPECT_TRUE(mainState().FilesMode);
    EXPECT_EQ(ui.ComboBox1->currentText(), QString());
    EXPECT_FALSE(ui.SpeedButton16->isEnabled());
    // All three restored rows are checked.
    EXPECT_EQ(status(), QStringLiteral("Select 3, total 3"));
}

TEST_F(Navigation, FilesButtonOnTheStartListAddsWithoutAQuestion)
{
    start();
    const QString dir = makeFolder(QStringLiteral("pick"));
    const QString f1 = makeFile(dir + QStringLiteral("b.txt"));
    const QString f2 = makeFile(dir + QStringLiteral("a.txt"));
    const QString upper = makeFile(dir + QStringLiteral("A.txt"));
    // Unchecked first, so its state afterwards shows that adding turns it on.
    ui.CheckBox2->setChecked(false);

    // Shown so the test can see the Files button hide it.
    forms().Form12->show();
    // The dialog result is queued: accepted, with f1 and f2 in that order.
    prompter->openResults.push_back({true, {f1, f2}, f1});
    ui.SpeedButton4->click();
    EXPECT_TRUE(prompter->boxes.isEmpty());
    EXPECT_FALSE(forms().Form12->isVisible());
    ASSERT_EQ(prompter->openRequests.size(), 1);
    const OpenFilesRequest &request = prompter->openRequests[0];
    EXPECT_EQ(request.initialFolder, QString());
    EXPECT_EQ(request.fileName, QString());
    // Twenty filters, with "All files (*.*)" first and chosen.
    ASSERT_EQ(request.filterNames.size(), 20);
    EXPECT_EQ(request.filterNames.first(), QStringLiteral("All files (*.*)"));
    EXPECT_EQ(request.filterIndex, 0);
    // The dialog's order, checked, and the check-all box on with the first row.
    EXPECT_EQ(captions(), (QStringList{f1, f2}));
    EXPECT_EQ(ui.ListModel->checkedCount(), 2);
    EXPECT_TRUE(ui.CheckBox2->isChecked());
    // The type column shows the extension without its dot.
    EXPECT_EQ(ui.ListModel->row(0).typeText(), QStringLiteral("txt"));
    EXPECT_TRUE(mainState().FilesMode);
    // The dialog's folder is saved as LastDir.
    EXPECT_EQ(settingsValue(QStringLiteral("Form"), QStringLiteral("LastDir")), dir);
    EXPECT_EQ(status(), QStringLiteral("Select 2, total 2"));

    // The next dialog starts in that folder; rows already listed are not added twice,
    // the comparison heeds letter case.
    prompter->openResults.push_back({true, {f2, upper, f1}, f2});
    // The menu item runs the same add as the Files button.
    emit ui.Add1->triggered();
    ASSERT_EQ(prompter->openRequests.size(), 2);
    EXPECT_EQ(prompter->openRequests[1].initialFolder, dir);
    EXPECT_EQ(captions(), (QStringList{f1, f2, upper}));
    EXPECT_EQ(status(), QStringLiteral("Select 3, total 3"));

    // A cancelled dialog changes nothing but the counts.
    ui.ListModel->setChecked(0, false);
    ui.SpeedButton4->click();
    EXPECT_EQ(captions(), (QStringList{f1, f2, upper}));
    EXPECT_EQ(status(), QStringLiteral("Select 2, total 3"));
    EXPECT_EQ(settingsValue(QStringLiteral("Form"), QStringLiteral("LastDir")), dir);
}

TEST_F(Navigation, FilesButtonWhileAFolderIsShownAsksToLeaveIt)
{
    start();
    const QString shown = makeFolder(QStringLiteral("shown"));
    makeFile(shown + QStringLiteral("s"));
    const QString file = makeFile(makeFolder(QStringLiteral("other")) + QStringLiteral("o.txt"));
    list(shown);

    // The dialog result is queued now but left unused when Cancel stops the add before the dialog;
    // the Ok run below takes it.
    prompter->answers.push_back(BoxAnswer::Cancel);
    prompter->openResults.push_back({true, {file}, file});
    ui.SpeedButton4->click();
    ASSERT_EQ(prompter->boxes.size(), 1);
    EXPECT_TRUE(boxIs(prompter->boxes[0], kQuestion232, QStringLiteral("Confirmation"), BoxIcon::Question,
                      BoxButtons::OkCancel));
    EXPECT_TRUE(prompter->openRequests.isEmpty());
    EXPECT_FALSE(mainState().FilesMode);
    EXPECT_EQ(captions(), QStringList{QStringLiteral("s")});
    // Cancel records no Back entry.
    EXPECT_TRUE(listingState().BackHistory.isEmpty());

    prompter->answers.push_back(BoxAnswer::Ok);
    ui.SpeedButton4->click();
    EXPECT_EQ(prompter->openRequests.size(), 1);
    EXPECT_EQ(captions(), QStringList{file});
    EXPECT_TRUE(mainState().FilesMode);
    EXPECT_EQ(ui.ComboBox1->currentText(), QString());
    // Leaving the folder for files records the folder.
    EXPECT_EQ(backHistory(), (QList<BackEntry>{BackEntry::Folder(shown)}));
    EXPECT_TRUE(ui.SpeedButton16->isEnabled());
    EXPECT_EQ(mainState().ProbeCount, 0);

    // Back returns to the folder.
    ui.SpeedButton16->click();
    EXPECT_EQ(mainState().ShownFolder, shown);
    EXPECT_EQ(captions(), QStringList{QStringLiteral("s")});
}

TEST_F(Navigation, DroppingOneFolderListsIt)
{
    start();
    const QString dir = makeFolder(QStringLiteral("dropped"));
    makeFile(dir + QStringLiteral("d"));
    const QString bare = dir.chopped(1);

    // A real drop on the window: the drag enters, then drops.
    EXPECT_TRUE(drop({bare}));
    EXPECT_TRUE(mainState().FolderTextSetByProgram);
    ASSERT_TRUE(waitListed(dir));
    EXPECT_EQ(captions(), QStringList{QStringLiteral("d")});
    EXPECT_TRUE(prompter->boxes.isEmpty());

    // A relative path names a folder below the working folder.
    QDir().mkpath(QDir::currentPath() + QStringLiteral("/relative"));
    drop({QStringLiteral("relative")});
    ASSERT_TRUE(waitListed(QDir::currentPath() + QStringLiteral("/relative/")));
}

TEST_F(Navigation, DroppingFilesAddsThemAndAsksWhenAFolderIsShown)
{
    start();
    const QString dir = makeFolder(QStringLiteral("drops"));
    const QString f1 = makeFile(dir + QStringLiteral("one.txt"));
    const QString f2 = makeFile(dir + QStringLiteral("two.txt"));
    const QString sub = makeFolder(QStringLiteral("drops/sub"));

    // The start list takes files without a question; missing paths and rows already
    // present are left out.
    forms().Form12->show();
    // The missing path and the repeated f1 are skipped, leaving one row.
    drop({f1, dir + QStringLiteral("missing"), f1});
    EXPECT_TRUE(prompter->boxes.isEmpty());
    EXPECT_FALSE(forms().Form12->isVisible());
    EXPECT_EQ(captions(), QStringList{f1});
    EXPECT_EQ(status(), QStringLiteral("Select 1, total 1"));

    // A folder together with a file: both become rows.
    const QString subBare = sub.chopped(1);
    // f1 is already a row and is skipped, so the new rows follow it in drop order: the folder,
    // then f2.
    drop({subBare, f2, f1});
    EXPECT_EQ(captions(), (QStringList{f1, subBare, f2}));
    EXPECT_EQ(ui.ListModel->row(1).typeText(), QStringLiteral("Folder"));
    EXPECT_EQ(status(), QStringLiteral("Select 3, total 3"));

    // With a folder shown: the question, answered both ways.
    list(sub);
    // With a folder shown the drop asks first; Cancel leaves the folder shown.
    prompter->answers.push_back(BoxAnswer::Cancel);
    drop({f1});
    ASSERT_EQ(prompter->boxes.size(), 1);
    EXPECT_EQ(prompter->boxes[0].text, kQuestion232);
    EXPECT_FALSE(mainState().FilesMode);
    EXPECT_EQ(mainState().ShownFolder, sub);

    // Ok replaces the folder's rows with the dropped files and records the folder for Back.
    prompter->answers.push_back(BoxAnswer::Ok);
    drop({f1, f2});
    EXPECT_EQ(prompter->boxes.size(), 2);
    EXPECT_TRUE(mainState().FilesMode);
    EXPECT_EQ(captions(), (QStringList{f1, f2}));
    EXPECT_EQ(backHistory().value(0), BackEntry::Folder(sub));
    EXPECT_EQ(ui.ComboBox1->currentText(), QString());
}

TEST_F(Navigation, FolderButtonFirstChoiceShowsAFolder)
{
    start();
    const QString dir = makeFolder(QStringLiteral("browse"));
    makeFile(dir + QStringLiteral("x"));
    const QString bare = dir.chopped(1);

    // Choice 1 takes a folder from the picker and shows it.
    clickFolderButton(1, bare);
    EXPECT_TRUE(form9Shown);
    EXPECT_EQ(mainState().FolderAddChoice, 1);
    EXPECT_EQ(
        prompter->folderTitles,
        QStringList{QStringLiteral("Select a folder to batch edit the name of all files contained in it")});
    // Listed at once, without waiting for the timer.
    EXPECT_EQ(mainState().ShownFolder, dir);
    EXPECT_EQ(captions(), QStringList{QStringLiteral("x")});

    // With chosen files: the question first; Cancel keeps everything.
    const QString chosen = makeFile(makeFolder(QStringLiteral("c")) + QStringLiteral("c.txt"));
    chooseFiles({chosen});
    prompter->answers.push_back(BoxAnswer::Cancel);
    // Cancel comes before the picker, so no new picker title is recorded and the queued folder
    // stays queued.
    clickFolderButton(1, bare);
    ASSERT_EQ(prompter->boxes.size(), 1);
    EXPECT_EQ(prompter->boxes[0].text, kQuestion021);
    EXPECT_EQ(prompter->folderTitles.size(), 1);
    EXPECT_EQ(captions(), QStringList{chosen});
    EXPECT_TRUE(mainState().FilesMode);

    prompter->answers.push_back(BoxAnswer::Ok);
    // No folder is given here: the picker takes the one left queued by the cancelled run, which is
    // the same folder.
    clickFolderButton(1);
    EXPECT_EQ(prompter->folderTitles.size(), 2);
    EXPECT_EQ(captions(), QStringList{QStringLiteral("x")});
    EXPECT_FALSE(mainState().FilesMode);

    // A cancelled choice or a cancelled folder picker does nothing.
    clickFolderButton(0);
    EXPECT_EQ(mainState().FolderAddChoice, 0);
    // Nothing is queued, so the picker returns cancelled and the shown folder stays.
    clickFolderButton(1);
    EXPECT_EQ(prompter->folderTitles.size(), 3);
    EXPECT_EQ(prompter->folderStarts.last(), dir); // the picker opens at the shown folder
    EXPECT_EQ(mainState().ShownFolder, dir);
    EXPECT_EQ(captions(), QStringList{QStringLiteral("x")});
}

TEST_F(Navigation, FolderButtonSecondChoiceAddsTheFolderOwnFiles)
{
    start();
    const QString dir = makeFolder(QStringLiteral("layer"));
    const QString a = makeFile(dir + QStringLiteral("a"));
    const QString b = makeFile(dir + QStringLiteral("B.txt"));
    const QString hidden = makeFile(dir + QStringLiteral(".hidden"));
    // A file in a subfolder, which choice 2 must not add.
    makeFile(makeFolder(QStringLiteral("layer/sub")) + QStringLiteral("c"));
    const QString bare = dir.chopped(1);

    // Choice 2 adds the files directly in the folder, the hidden one included, without a question
    // while the start list is empty.
    clickFolderButton(2, bare);
    EXPECT_TRUE(form9Shown);
    EXPECT_TRUE(prompter->boxes.isEmpty());
    EXPECT_EQ(prompter->folderTitles, QStringList{QStringLiteral("Add all files of a folder to the list:")});
    EXPECT_EQ(captions(), (QStringList{hidden, a, b}));
    EXPECT_EQ(ui.ListModel->row(2).typeText(), QStringLiteral("txt"));
    // This count comes in the "Items" form, not "Select … total …".
    EXPECT_EQ(status(), QStringLiteral("3 Items"));
    EXPECT_TRUE(mainState().FilesMode);
    // Adding the files leaves no listing flags set.
    EXPECT_FALSE(listingState().EnumerationRunning);
    EXPECT_FALSE(listingState().AbortEnumeration);

    // Again: nothing is added twice.
    clickFolderButton(2, bare);
    EXPECT_EQ(captions(), (QStringList{hidden, a, b}));

    // With a folder shown the question comes even for an empty list; no Back entry.
    const QString shown = makeFolder(QStringLiteral("shownfolder"));
    list(shown);
    ASSERT_EQ(ui.ListModel->count(), 0);
    const QList<BackEntry> history = backHistory();
    prompter->answers.push_back(BoxAnswer::Cancel);
    // Cancel comes before the picker; the given folder stays queued for the Ok run below.
    clickFolderButton(2, bare);
    ASSERT_EQ(prompter->boxes.size(), 1);
    EXPECT_EQ(prompter->boxes[0].text, kQuestion024);
    EXPECT_EQ(prompter->folderTitles.size(), 2);
    EXPECT_FALSE(mainState().FilesMode);
    EXPECT_EQ(status(), QStringLiteral("0 Items"));

    prompter->answers.push_back(BoxAnswer::Ok);
    clickFolderButton(2);
    EXPECT_EQ(prompter->folderTitles.size(), 3);
    EXPECT_TRUE(mainState().FilesMode);
    EXPECT_EQ(ui.ComboBox1->currentText(), QString());
    EXPECT_EQ(captions(), (QStringList{hidden, a, b}));
    // Unlike the Files button, this switch to files records no Back entry.
    EXPECT_EQ(backHistory(), history);
}

TEST_F(Navigation, PathMenuOpensSpecialAndLastFolders)
{
    const QString last = makeFolder(QStringLiteral("lastone"));
    makeFile(last + QStringLiteral("l"));
    // Lastfolder is recorded before start, so the Path menu has a Last folder item.
    writeSettings(QStringLiteral("[Form]\r\nLastfolder=%1\r\n[Option]\r\nAutoloadfolder=0\r\n").arg(last));
    freshDesktop();
    makeFile(desktop() + QStringLiteral("on-desktop.txt"));
    start();
    // The options are not loaded until this tick.
    ASSERT_TRUE(waitForFirstTick()); // the first housekeeping tick loads the options

    // A Path menu item fills the folder box and lists through the timer.
    emit ui.PopupMenu3->triggered(ui.Desktop1);
    EXPECT_TRUE(mainState().FolderTextSetByProgram);
    ASSERT_TRUE(waitListed(desktop()));
    EXPECT_EQ(captions(), QStringList{QStringLiteral("on-desktop.txt")});

    // A special folder that does not exist is ignored.
    ASSERT_FALSE(QFileInfo::exists(home() + QStringLiteral("Music")));
    emit ui.PopupMenu3->triggered(ui.Music1);
    EXPECT_FALSE(ui.Timer4->isActive());
    EXPECT_TRUE(prompter->boxes.isEmpty());

    buildPathMenu();
    QAction *cleaner = pathMenuItem(98);
    ASSERT_NE(cleaner, nullptr);
    EXPECT_EQ(cleaner->text(), QStringLiteral("Shortcut Cleaner"));
    // Present because Lastfolder was set before the menu was built.
    QAction *lastItem = pathMenuItem(100);
    ASSERT_NE(lastItem, nullptr);
    EXPECT_EQ(lastItem->text(), QStringLiteral("Last folder"));
    emit ui.PopupMenu3->triggered(lastItem);
    ASSERT_TRUE(waitListed(last));

    // The volumes include the root and the home folder, each opened by its path.
    QStringList volumes;
    for (QAction *a : ui.PopupMenu3->actions()) {
        if (!a->isSeparator() && a->data().toInt() == 0)
            volumes.append(a->text());
    }
    EXPECT_TRUE(volumes.contains(QStringLiteral("/"))) << volumes.join(u' ').toStdString();
    EXPECT_TRUE(volumes.contains(QDir::homePath())) << volumes.join(u' ').toStdString();
    // The first volume queues its listing on the folder box timer.
    emit ui.PopupMenu3->triggered(pathMenuItem(0));
    EXPECT_TRUE(ui.Timer4->isActive());
}

TEST_F(Navigation, PathMenuIsBuiltOnceAndShowsLastFolderOnlyWhenRecorded)
{
    start();
    // No Lastfolder recorded, so no tag 100 item.
    buildPathMenu();
    EXPECT_EQ(pathMenuItem(100), nullptr);
    EXPECT_NE(pathMenuItem(98), nullptr);
    const int items = ui.PopupMenu3->actions().size();

    // Recorded only after the menu exists.
    SettingsIni().writeString(QStringLiteral("Form"), QStringLiteral("Lastfolder"), home());
    // A second build adds nothing and still has no Last folder item, so the menu is built once.
    buildPathMenu();
    EXPECT_EQ(ui.PopupMenu3->actions().size(), items);
    EXPECT_EQ(pathMenuItem(100), nullptr);
}

TEST_F(Navigation, ShortcutCleanerShortensDesktopShortcutNames)
{
    start();
    const QString d = desktop();
    freshDesktop();
    // A leading dot belongs to the name: ".x.lnk" and ".lnk" keep theirs.
    for (const char *name :
         {"Editor.exe.lnk", "Notes.lnk", "a.b.c.lnk", "Tool.exe.LNK", "readme.exe.txt", ".x.lnk", ".lnk"})
        makeFile(d + QString::fromLatin1(name));
    // Contents differ so the test can tell which file ends up under Viewer.lnk.
    makeFile(d + QStringLiteral("Viewer.exe.lnk"), "new");
    makeFile(d + QStringLiteral("Viewer.lnk"), "old");
    // A folder with a shortcut-like name, which must stay as it is.
    QDir().mkpath(d + QStringLiteral("Dir.exe.lnk"));
    auto names = [&] {
        // Hidden and system entries are included so the dotted names are counted.
        QStringList n =
            QDir(d).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        n.sort();
        return n;
    };
    const QStringList before = names();

    buildPathMenu();
    QAction *cleaner = pathMenuItem(98);
    ASSERT_NE(cleaner, nullptr);

    // No leaves every name unchanged.
    prompter->answers.push_back(BoxAnswer::No);
    emit ui.PopupMenu3->triggered(cleaner);
    ASSERT_EQ(prompter->boxes.size(), 1);
    const QString question = QStringLiteral(
        "Do you want to remove useless extension part(.exe etc.) of shortcut name on desktop now?");
    EXPECT_TRUE(boxIs(prompter->boxes[0], question, QStringLiteral("Confirmation"), BoxIcon::Question,
                      BoxButtons::YesNo));
    EXPECT_EQ(names(), before);

    // Yes renames. Viewer.exe.lnk keeps its name because Viewer.lnk exists, and the Dir.exe.lnk
    // folder stays.
    prompter->answers.push_back(BoxAnswer::Yes);
    emit ui.PopupMenu3->triggered(cleaner);
    EXPECT_EQ(names(), (QStringList{".lnk", ".x.lnk", "Dir.exe.lnk", "Editor.lnk", "Notes.lnk", "Tool.LNK",
                                    "Viewer.exe.lnk", "Viewer.lnk", "a.b.lnk", "readme.exe.txt"}));
    // An existing name is never overwritten.
    QFile old(d + QStringLiteral("Viewer.lnk"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
    EXPECT_TRUE(QFileInfo(d + QStringLiteral("Dir.exe.lnk")).isDir());
    // The list is not touched.
    EXPECT_FALSE(ui.Timer4->isActive());
}

// A navigation request made while a large folder is read ends that listing and shows the
// requested folder; no listing ever starts inside another one.
TEST_F(Navigation, RequestsWhileALargeListingRuns)
{
    start();
    const QString nav = makeFolder(QStringLiteral("nav"));
    const QString big = makeFolder(QStringLiteral("nav/big"));
    // Enough files that the read lasts long enough to be interrupted.
    const int bigCount = 30000;
    manyFiles(big, bigCount);
    const QString small = makeFolder(QStringLiteral("nav/small"));
    makeFile(small + QStringLiteral("s1"));
    const QString other = makeFolder(QStringLiteral("other"));
    for (const char *name : {"o1", "o2", "o3"})
        makeFile(other + QString::fromLatin1(name));
    freshDesktop();
    makeFile(desktop() + QStringLiteral("desk.txt"));
    const QString otherBare = other.chopped(1);

    // Each case has a request, the folder it must end in, and that folder's rows; no rows means
    // the large folder itself, counted instead.
    const struct
    {
        const char *name;
        std::function<void()> request;
        QString expected;
        QStringList rows;
    } cases[] = {
        {"Enter in the folder box",
         [&] {
             ui.ComboBox1->setEditText(other);
             QTest::keyClick(folderEdit(), Qt::Key_Return);
         },
         other,
         {"o1", "o2", "o3"}},
        {"drop of a folder", [&] { drop({otherBare}); }, other, {"o1", "o2", "o3"}},
        {"Back", [&] { ui.SpeedButton16->click(); }, small, {"s1"}},
        {"Upper directory", [&] { ui.SpeedButton15->click(); }, nav, {"big", "small"}},
        {"Path menu", [&] { emit ui.PopupMenu3->triggered(ui.Desktop1); }, desktop(), {"desk.txt"}},
        {"Folder button", [&] { clickFolderButton(1, otherBare); }, other, {"o1", "o2", "o3"}},
        {"Refresh", [&] { main->Refresh1Click(); }, big, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared and then small is listed, so listing big records small and Back returns there.
        listingState().BackHistory.clear();
        list(small);
        bool requested = false;
        const auto request = [&] {
            requested = true;
            c.request();
        };
        // The first action lists big and the request comes while it is read; the result is the row
        // count when that listing ended.
        const std::optional<int> rowsWhenFirstEnded = interruptRead([&] { list(big); }, request);
        ASSERT_TRUE(rowsWhenFirstEnded.has_value());
        ASSERT_TRUE(requested);
        // Fewer rows than files shows the listing was cut short.
        EXPECT_LT(*rowsWhenFirstEnded, bigCount);
        ASSERT_TRUE(waitListed(c.expected, 30000));
        // Waits a little longer so a late extra listing would show in the checks below.
        runFor(30);
        if (c.rows.isEmpty())
            EXPECT_EQ(ui.ListModel->count(), bigCount);
        else
            EXPECT_EQ(captions(), c.rows);
        EXPECT_FALSE(listingState().EnumerationRunning);
        EXPECT_FALSE(listingState().AbortEnumeration);
        EXPECT_FALSE(ui.Timer4->isActive());
    }
}

TEST_F(Navigation, DoubleClickOnASubfolderWhileItsFolderIsStillListed)
{
    start();
    const QString big = makeFolder(QStringLiteral("bigger"));
    const QString inner = makeFolder(QStringLiteral("bigger/inner"));
    makeFile(inner + QStringLiteral("in1"));
    const int bigCount = 30000;
    manyFiles(big, bigCount);

    // As soon as the first rows of the folder show, the user double-clicks its subfolder.
    bool clicked = false;
    FileListView *view = ui.ListView1;
    // Runs on the first rows inserted while the enumeration is still going, and only once.
    QObject::connect(view->model(), &QAbstractItemModel::rowsInserted, main, [&] {
        if (clicked || !listingState().EnumerationRunning)
            return;
        clicked = true;
        // The subfolder must be the first row for the double-click to target it.
        ASSERT_EQ(ui.ListModel->row(0).caption, QStringLiteral("inner"));
        view->setRowSelected(0, true);
        emit view->doubleClicked(view->model()->index(0, 0));
    });
    main->RequestEnumeration(big, false);
    ASSERT_TRUE(waitFor([&] { return clicked; }, 30000));
    ASSERT_TRUE(waitListed(inner, 30000));
    EXPECT_EQ(captions(), QStringList{QStringLiteral("in1")});
    // Going in records the interrupted folder for Back.
    EXPECT_EQ(backHistory().value(0), BackEntry::Folder(big));
}

TEST_F(Navigation, DoubleClickOnAnOldRowWhileTheNextFolderIsRead)
{
    start();
    const QString parent = makeFolder(QStringLiteral("rows"));
    const QString big = makeFolder(QStringLiteral("rows/big"));
    const QString small = makeFolder(QStringLiteral("rows/small"));
    makeFile(small + QStringLiteral("s1"));
    manyFiles(big, 30000);
    list(parent);
    ASSERT_EQ(captions(), (QStringList{"big", "small"}));

    // The rows of the parent stay on screen while "big" is read; a double-click on
    // "small" there means the parent's "small".
    bool clicked = false;
    // The lambda tries the double-click while big is read; it returns early if the parent's two
    // rows are already gone.
    const WhileReading reading([&] {
        if (ui.ListModel->count() != 2 || ui.ListModel->row(1).caption != QStringLiteral("small"))
            return; // the read was over before events ran: nothing to try
        ui.ListView1->setRowSelected(1, true);
        emit ui.ListView1->doubleClicked(ui.ListView1->model()->index(1, 0));
        clicked = true;
    });
    main->RequestEnumeration(big, false);
    // Waits until the helper has run, no listing is queued and no enumeration runs, whether or not
    // the click happened.
    ASSERT_TRUE(waitFor(
        [&] { return !reading.waiting() && !ui.Timer4->isActive() && !listingState().EnumerationRunning; },
        30000));
    // Without the click there is nothing to check.
    if (!clicked)
        GTEST_SKIP() << "the folder was read before events ran";
    ASSERT_TRUE(waitListed(small, 10000));
    EXPECT_EQ(captions(), QStringList{QStringLiteral("s1")});
}

TEST_F(Navigation, RequestWhileTheFolderButtonAddsFilesStopsTheAdding)
{
    start();
    const QString big = makeFolder(QStringLiteral("many"));
    const int bigCount = 30000;
    manyFiles(big, bigCount);
    const QString other = makeFolder(QStringLiteral("target"));
    makeFile(other + QStringLiteral("t1"));
    const QString bare = big.chopped(1);

    bool requested = false;
    const std::optional<int> rowsWhenAddingEnded = interruptRead(
        [&] {
            // Choice 2 adds big's 30000 files; the checks show the add runs without the listing
            // flags.
            clickFolderButton(2, bare);
            EXPECT_FALSE(listingState().EnumerationRunning);
            EXPECT_FALSE(listingState().AbortEnumeration);
        },
        [&] {
            requested = true;
            // The request comes while the files are still being added.
            main->RequestEnumeration(other, true);
        });
    ASSERT_TRUE(rowsWhenAddingEnded.has_value());
    ASSERT_TRUE(requested);
    // Fewer rows than files shows the adding stopped.
    EXPECT_LT(*rowsWhenAddingEnded, bigCount);
    ASSERT_TRUE(waitListed(other, 30000));
    EXPECT_EQ(captions(), QStringList{QStringLiteral("t1")});
}

TEST_F(Navigation, BackWhileAListingRunsReturnsWithoutRecordingTheInterruptedFolder)
{
    start();
    const QString first = makeFolder(QStringLiteral("first"));
    makeFile(first + QStringLiteral("f1"));
    const QString big = makeFolder(QStringLiteral("large"));
    manyFiles(big, 30000);
    list(first);
    listingState().BackHistory.clear();

    // Listing the large folder records the first one; Back comes while it is read.
    const std::optional<int> rows =
        interruptRead([&] { list(big); }, [&] { emit ui.SpeedButton16->clicked(); });
    ASSERT_TRUE(rows.has_value());
    ASSERT_TRUE(waitListed(first, 30000));
    EXPECT_EQ(captions(), QStringList{QStringLiteral("f1")});
    // Back took the record, and the listing that Back replaced is no view the user left.
    EXPECT_TRUE(listingState().BackHistory.isEmpty()) << listingState().BackHistory.size() << " entries";
    EXPECT_FALSE(listingState().NavigatingBack);
}

TEST_F(Navigation, FilesDroppedWhileAListingRunsAreAddedAfterItStopped)
{
    start();
    const QString big = makeFolder(QStringLiteral("huge"));
    manyFiles(big, 30000);
    const QString a = makeFile(makeFolder(QStringLiteral("drops")) + QStringLiteral("a.txt"));
    const QString b = makeFile(makeFolder(QStringLiteral("drops")) + QStringLiteral("b.txt"));
    // Queued in advance because the question comes only after the listing stops.
    prompter->answers.push_back(BoxAnswer::Ok);

    const std::optional<int> rows = interruptRead([&] { list(big); }, [&] { drop({a, b}); });
    ASSERT_TRUE(rows.has_value());
    // Waits for files mode with both dropped files as the only rows.
    ASSERT_TRUE(waitFor([&] { return mainState().FilesMode && ui.ListModel->count() == 2; }, 30000));
    runFor(50);
    // The question came once the listing had stopped, and the files replaced its rows.
    EXPECT_EQ(prompter->boxes.size(), 1);
    EXPECT_EQ(captions(), (QStringList{a, b}));
    EXPECT_FALSE(listingState().EnumerationRunning);
    EXPECT_FALSE(ui.Timer4->isActive());
}
