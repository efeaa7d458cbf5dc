// The Progress window and what runs under it: a large run hides the editor and the Preview
// window; Cancel, the close box and Esc ask before the run stops after its current item; a
// rename that fails shows the Rename Error window until its box is checked; the Filename
// conflict window's one rule.
#include "run_fixture.h"

#include "filename_conflict_window.h"
#include "progress_window.h"
#include "rename_error_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cerrno>
#include <unistd.h>

namespace {

// Counts every call of slowRename; the watcher waits for ten before it cancels, and the count
// taken just after Cancel is compared with the files the folder then holds.
int g_renames = 0;

// A rename that takes a little time, so that the run lets events in between its items.
int slowRename(int fromDir, const char *from, int toDir, const char *to, unsigned flags)
{
    // The count rises before the rename, so it already includes the item whose rename is in
    // flight.
    ++g_renames;
    // 3 ms per item makes 60 items take at least 180 ms, which gives the zero-interval timer of
    // WhenShown room to fire between items.
    usleep(3000);
    return realSystemCalls().renameAt(fromDir, from, toDir, to, flags);
}

// A rename refused for any item named "a2.txt", as a locked file is.
int refuseA2(int fromDir, const char *from, int toDir, const char *to, unsigned flags)
{
    // Matches both a bare name, relative to fromDir, and a path ending in "/a2.txt", so the
    // refusal holds however the run spells the source; every other item goes to the real call.
    if (QByteArray(from) == "a2.txt" || QByteArray(from).endsWith("/a2.txt")) {
        // EACCES with -1 reads to the run like a failed system call.
        errno = EACCES;
        return -1;
    }
    return realSystemCalls().renameAt(fromDir, from, toDir, to, flags);
}

// Finds a named child widget of type T; the name goes into the failure message, so a missing
// widget can be told apart from the others.
template<typename T>
T *child(QWidget *window, const char *name)
{
    T *found = window->findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

} // namespace

// Adds nothing to RunTest; it gives these tests their own suite name.
class ProgressRunTest : public RunTest
{
};

TEST_F(ProgressRunTest, ALargeRunRunsUnderTheProgressWindowAndCancelStopsItAfterTheCurrentItem)
{
    // The names come out zero-padded, a00.txt to a59.txt, so 7 gives "a07.txt".
    for (int i = 0; i < 60; ++i)
        makeFile(folder + QStringLiteral("a%1.txt").arg(i, 2, 10, QLatin1Char('0')));
    // With the realtime preview off, only the Preview button fills the Preview window.
    setRealtimePreview(false);
    openOnFolder(Operation::Replace);
    type("Edit20", QStringLiteral("a"));
    combo("ComboBox8")->setEditText(QStringLiteral("b"));
    clickPreview();
    // The Preview window must be up before the run, or the later check that the run hid it would
    // prove nothing.
    ASSERT_TRUE(forms().Form6->isVisible());

    ScopedSystemCalls faults;
    faults.calls().renameAt = slowRename;
    // Reset just before the run, so the count holds only the run's own renames.
    g_renames = 0;
    TForm5 *progress = forms().Form5;
    bool editorHidden = false, previewHidden = false, cancelled = false;
    int renamesAtCancel = -1, barMaximum = -1;
    QString title, oldName, newName;
    // Fires on each timer tick while the Progress window shows; it does nothing until ten renames
    // are done, and `cancelled` makes it act only once. It reads the windows before clicking, as
    // they are closed when clickRename returns.
    const RunTest::WhenShown watch(progress, [&] {
        if (cancelled || g_renames < 10)
            return;
        cancelled = true;
        editorHidden = editor->isHidden();
        previewHidden = forms().Form6->isHidden();
        title = progress->windowTitle();
        barMaximum = child<QProgressBar>(progress, "ProgressBar1")->maximum();
        oldName = child<QLabel>(progress, "Label26")->text();
        newName = child<QLabel>(progress, "Label27")->text();
        // Answers the stop question Yes, so Cancel really stops the run.
        prompter->expectBoxes(1, BoxAnswer::Yes);
        child<QPushButton>(progress, "Button25")->click();
        // Read right after the click, the count includes the item that was being renamed when
        // Cancel came.
        renamesAtCancel = g_renames;
    });
    clickRename();

    ASSERT_TRUE(cancelled);
    EXPECT_TRUE(editorHidden);
    EXPECT_TRUE(previewHidden);
    EXPECT_EQ(title, GetLangText(303));
    // The bar's maximum is the number of items, one per file.
    EXPECT_EQ(barMaximum, 60);
    // The labels show an item in progress: its old name begins with "a" and its new name with "b".
    EXPECT_TRUE(oldName.startsWith(u'a') && newName.startsWith(u'b')) << oldName.toStdString();
    ASSERT_EQ(prompter->boxes.size(), 1);
    EXPECT_TRUE(
        boxIs(prompter->boxes[0], GetLangText(301), GetLangText(299), BoxIcon::Question, BoxButtons::YesNo));
    // The item being renamed when Cancel came is the last one.
    const int renamed = int(entries(folder).filter(QRegularExpression(QStringLiteral("^b"))).size());
    // Equal counts mean no item after Cancel was renamed; fewer than 60 means the run did stop
    // early.
    EXPECT_EQ(renamed, renamesAtCancel);
    EXPECT_LT(renamed, 60);
    // With 12 files renamed, for example, the panel reads "12 renamed successfully,0 failed.".
    EXPECT_EQ(statusPanel(1), QStringLiteral("%1 renamed successfully,0 failed.").arg(renamed));
    EXPECT_FALSE(progress->isVisible());
    EXPECT_FALSE(editor->isVisible());
    // Both flags are back at rest after the run, so the next run does not start out cancelled.
    EXPECT_FALSE(engineState().CancelRequested);
    EXPECT_EQ(engineState().JobCode, JobKind::None);
    // Calling the timer's handler directly saves the journal without waiting for it.
    editor->Timer2Timer();
    // Each rename writes two lines to the undo file, so 12 renames give 24 lines.
    EXPECT_EQ(undoLines().size(), 2 * renamed);
}

// Three ways to ask, times two answers, gives six showings of the modal window.
TEST_F(ProgressRunTest, CancelTheCloseBoxAndEscAskBeforeTheJobStops)
{
    TForm5 *progress = forms().Form5;
    const struct
    {
        const char *what;
        std::function<void()> ask;
    } ways[] = {
        {"Cancel", [&] { child<QPushButton>(progress, "Button25")->click(); }},
        {"close box", [&] { progress->close(); }},
        {"Esc", [&] { QTest::keyClick(progress, Qt::Key_Escape); }},
    };
    for (const auto &way : ways) {
        for (BoxAnswer answer : {BoxAnswer::No, BoxAnswer::Yes}) {
            SCOPED_TRACE(way.what);
            // A Yes in the round before leaves the flag set, so each round clears it first.
            engineState().CancelRequested = false;
            prompter->boxes.clear();
            bool stillShown = false, cancelRequested = false;
            // RunModal runs the job while the window is up; the job fills the bar, the names and
            // the searching panel, then checks what the window shows.
            progress->RunModal([&](JobProgress &job) {
                job.setMaximum(10);
                job.step(3);
                job.showNames(QStringLiteral("old.txt"), QStringLiteral("new.txt"));
                job.setSearching(true);
                EXPECT_EQ(child<QProgressBar>(progress, "ProgressBar1")->value(), 3);
                EXPECT_EQ(child<QLabel>(progress, "Label26")->text(), QStringLiteral("old.txt"));
                EXPECT_EQ(child<QLabel>(progress, "Label27")->text(), QStringLiteral("new.txt"));
                // setSearching(true) shows Panel15.
                EXPECT_FALSE(child<QWidget>(progress, "Panel15")->isHidden());
                EXPECT_EQ(child<QLabel>(progress, "Label13")->text(), GetLangText(302));
                prompter->expectBoxes(1, answer);
                // Each way brings exactly one Yes/No box. The window stays up while the job still
                // runs, whatever the answer.
                way.ask();
                stillShown = progress->isVisible();
                cancelRequested = engineState().CancelRequested;
            });
            ASSERT_EQ(prompter->boxes.size(), 1);
            EXPECT_TRUE(boxIs(prompter->boxes[0], GetLangText(301), GetLangText(299), BoxIcon::Question,
                              BoxButtons::YesNo));
            EXPECT_TRUE(stillShown);
            // Only a Yes sets the flag; after a No the job goes on.
            EXPECT_EQ(cancelRequested, answer == BoxAnswer::Yes);
            // The window closes when the job callback returns, not when the question is answered.
            EXPECT_FALSE(progress->isVisible()) << "the job's end closes the window";
        }
    }
    // The texts of the language at every showing.
    EXPECT_EQ(child<QLabel>(progress, "Label24")->text(), GetLangText(304));
    // The texts are checked after all six showings, so they hold for every showing.
    EXPECT_EQ(child<QLabel>(progress, "Label25")->text(), GetLangText(305));
    EXPECT_EQ(child<QPushButton>(progress, "Button25")->text(), GetLangText(224));
}

TEST_F(ProgressRunTest, AFailedRenameShowsTheRenameErrorWindowUntilItsBoxIsChecked)
{
    // With refuseA2 in force, a2.txt stays as it is while a1.txt and a3.txt become b1.txt and
    // b3.txt.
    makeFiles({QStringLiteral("a1.txt"), QStringLiteral("a2.txt"), QStringLiteral("a3.txt")});
    setRealtimePreview(false);
    ScopedSystemCalls faults;
    faults.calls().renameAt = refuseA2;
    QWidget *errors = forms().Form11;
    QStringList shown;
    // On its first showing the watcher records the title, five labels and the box text, then
    // checks the box and clicks Button1 to close the window.
    const RunTest::WhenShown watch(errors, [&] {
        shown << errors->windowTitle() << child<QLabel>(errors, "Label1")->text()
              << child<QLabel>(errors, "Label2")->text() << child<QLabel>(errors, "Label3")->text()
              << child<QLabel>(errors, "Label4")->text() << child<QLabel>(errors, "Label5")->text()
              << child<QCheckBox>(errors, "CheckBox1")->text();
        child<QCheckBox>(errors, "CheckBox1")->setChecked(true);
        child<QPushButton>(errors, "Button1")->click();
    });

    openOnFolder(Operation::Replace);
    type("Edit20", QStringLiteral("a"));
    combo("ComboBox8")->setEditText(QStringLiteral("b"));
    clickRename();
    // The third and fifth entries are the failing item's old and new names, a2.txt and b2.txt.
    EXPECT_EQ(shown,
              QStringList({GetLangText(398), GetLangText(399), QStringLiteral("a2.txt"), GetLangText(400),
                           QStringLiteral("b2.txt"), GetLangText(401), GetLangText(402)}));
    EXPECT_EQ(entries(folder),
              QStringList({QStringLiteral("a2.txt"), QStringLiteral("b1.txt"), QStringLiteral("b3.txt")}));
    // The refused rename counts as failed, not as renamed.
    EXPECT_EQ(statusPanel(1), QStringLiteral("2 renamed successfully,1 failed."));

    // The box keeps the window away for the rest of the program; the failure still counts.
    shown.clear();
    // Only a2.txt still holds an "a", and refuseA2 still refuses it, so this run renames nothing.
    openOnFolder(Operation::Replace);
    type("Edit20", QStringLiteral("a"));
    combo("ComboBox8")->setEditText(QStringLiteral("c"));
    // The one box is the nothing-renamed message checked on the last line.
    prompter->expectBoxes(1); // nothing renamed
    clickRename();
    EXPECT_TRUE(shown.isEmpty());
    // FailedCount is 1, from this run's refused a2.txt.
    EXPECT_EQ(engineState().FailedCount, 1);
    EXPECT_EQ(prompter->texts(), QStringList{GetLangText(129)});
}

// RadioButton5 is the only choice that leaves Button2 disabled; it comes between the others so
// that each of them is seen turning Button2 back on.
TEST_F(ProgressRunTest, TheFilenameConflictWindowOffersApplyToAllButForAnotherName)
{
    QWidget *conflict = forms().Form10;
    const struct
    {
        const char *choice;
        bool applyToAll;
    } rows[] = {{"RadioButton5", false}, {"RadioButton1", true},  {"RadioButton5", false},
                {"RadioButton2", true},  {"RadioButton5", false}, {"RadioButton3", true},
                {"RadioButton5", false}, {"RadioButton4", true}};
    for (const auto &r : rows) {
        SCOPED_TRACE(r.choice);
        child<QRadioButton>(conflict, r.choice)->setChecked(true);
        EXPECT_EQ(child<QPushButton>(conflict, "Button2")->isEnabled(), r.applyToAll);
    }
}
