// The editor's return to the list: after Back and after a run, in a normal and in an
// editor-only session; the modal wait; the job guard; a failed save on the way.
#include "editor_fixture.h"

#include "engine_state.h"
#include "file_list_model.h"
#include "job_guard.h"
#include "main_window.h"
#include "preview_window.h"
#include "save_failure_batch.h"
#include "status_bar.h"

#include <QTest>
#include <QThread>
#include <QTimer>

class EditorReturn : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        folder = makeFolder(QStringLiteral("photos"));
        for (const char *name : {"a.jpg", "b.jpg", "c.jpg"})
            files.append(makeFile(folder + QString::fromLatin1(name)));
    }
    StatusBar *statusBar() const { return main->findChild<StatusBar *>(QStringLiteral("StatusBar1")); }
    QString statusPanel(int panel) const { return statusBar()->panelText(panel); }
    QComboBox *folderBox() const { return main->findChild<QComboBox *>(QStringLiteral("ComboBox1")); }
    void setDisplayResult(bool on) const
    {
        forms().Form7->findChild<QAbstractButton *>(QStringLiteral("CheckBox3"))->setChecked(on);
    }
    // The state a session leaves behind, so that the reset can be seen.
    void dirty()
    {
        MainState &s = mainState();
        EditorState &e = editorState();
        s.ProbeCount = 7;
        e.InsertCursorPos = 4;
        e.SaveNamesIndent = QStringLiteral("      ");
        editor->Timer4->start();
    }
    void expectReset()
    {
        const MainState &s = mainState();
        const EditorState &e = editorState();
        EXPECT_FALSE(editor->isVisible());
        EXPECT_EQ(s.CurrentOperation, Operation::Browse);
        EXPECT_EQ(edit("RichEdit2")->text(), QString());
        EXPECT_EQ(s.SampleItemPath, QString());
        EXPECT_TRUE(s.EditItemList.isEmpty());
        EXPECT_EQ(s.ProbeCount, 0);
        EXPECT_EQ(e.InsertCursorPos, 0);
        EXPECT_EQ(e.SaveNamesIndent, QStringLiteral("  "));
        EXPECT_FALSE(button("CheckBox34")->isChecked());
        EXPECT_FALSE(shown("CheckBox35"));
        EXPECT_FALSE(shown("Button3"));
        EXPECT_FALSE(editor->Timer3->isActive());
        EXPECT_FALSE(editor->Timer4->isActive());
        EXPECT_TRUE(ui.Timer2->isActive());
        EXPECT_FALSE(forms().Form6->isVisible());
    }
    QString folder;
    QStringList files;
};

// Back on its own resets the editor but lists nothing again, so a file created while the editor is
// open must not appear in folder mode.
TEST_F(EditorReturn, BackInANormalSessionOnlyResets)
{
    startProgram();
    // Files mode: the status shows the rows, nothing is listed again.
    chooseFiles(files);
    // An empty folder together with an item list opens the editor in files mode on exactly those
    // items.
    open(Operation::Replace, QString(), files[0], files);
    // The main window's Timer2 is stopped while the editor is open, and expectReset requires it
    // running again afterwards.
    EXPECT_FALSE(ui.Timer2->isActive());
    dirty();
    button("SpeedButton17")->click();
    expectReset();
    EXPECT_TRUE(mainState().FilesMode);
    // Three chosen files give "3 Items", and the captions keep the chosen order a, b, c.
    EXPECT_EQ(statusPanel(0), QStringLiteral("3 Items"));
    EXPECT_EQ(captions(), files);

    // Folder mode: the list stays as it was, new entries and all.
    list(folder);
    // d.jpg is created after the folder was listed; because Back does not list again, the count
    // below stays 3.
    makeFile(folder + QStringLiteral("d.jpg"));
    open(Operation::Remove, folder, files[0]);
    dirty();
    // The close box takes the same return path as Back and must leave the same reset state.
    editor->close(); // the close box
    expectReset();
    EXPECT_FALSE(mainState().FilesMode);
    EXPECT_EQ(captions().size(), 3);
}

// ReturnToBrowse after a run lists again and reports the counts, unlike Back, which only resets.
TEST_F(EditorReturn, AfterARunTheListIsRefreshedWithTheCounts)
{
    // Folder rows list the folder again, so d.jpg made during the run gives 4 rows. Files rows
    // keep the 3 chosen files when results are kept and end with 0 rows when not. The SaveFolder
    // row leaves status panel 1 as it was.
    const struct
    {
        const char *what;
        Operation operation;
        bool folderMode;
        bool displayResult;
        const char *results; // status panel 1; nullptr = unchanged
        int rows;
    } rows[] = {
        {"folder", Operation::Replace, true, true, "3 renamed successfully,1 failed.", 4},
        {"folder, results not kept", Operation::Insert, true, false, "3 renamed successfully,1 failed.", 4},
        {"save", Operation::SaveFolder, true, true, nullptr, 4},
        {"files, results kept", Operation::Change, false, true, "3 renamed successfully,1 failed.", 3},
        {"files, results not kept", Operation::Remove, false, false, "3 renamed successfully,1 failed.", 0},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        // Every row starts a fresh program, so no list, folder box entry or option from one row
        // can reach the next.
        stop();
        resetProgram(programFolder() + QStringLiteral("torvane"));
        startProgram();
        setDisplayResult(r.displayResult);
        // Panel 1 is preset to "before", so a row that must leave it alone can be told apart from
        // one that writes the counts.
        statusBar()->setPanelText(1, QStringLiteral("before"));
        // The test folder is put second of three entries, so the check below sees it moved to the
        // front rather than merely present.
        folderBox()->addItems({QStringLiteral("/tmp/"), folder, QStringLiteral("/usr/")});
        if (r.folderMode) {
            list(folder);
            open(r.operation, folder, files[0]);
        } else {
            chooseFiles(files);
            open(r.operation, QString(), files[0], files);
        }
        // The run renamed and added an item, and ends.
        makeFile(folder + QStringLiteral("d.jpg"));
        dirty();
        // RenameJustDone makes the return behave as the end of a run, and the expected message is
        // built from the 3 renamed and 1 failed set here.
        mainState().RenameJustDone = true;
        engineState().RenamedCount = 3;
        engineState().FailedCount = 1;
        editor->ReturnToBrowse();
        expectReset();
        EXPECT_EQ(statusPanel(1), r.results ? QString::fromLatin1(r.results) : QStringLiteral("before"));
        EXPECT_EQ(ui.ListModel->count(), r.rows);
        if (r.folderMode) {
            EXPECT_EQ(statusPanel(0), QStringLiteral("4 Items"));
            // The folder became the newest of the used folders, kept once.
            EXPECT_EQ(folderBox()->itemText(0), folder);
            EXPECT_EQ(folderBox()->count(), 3);
            EXPECT_EQ(folderBox()->findText(folder), 0);
        } else {
            // In files mode panel 0 follows the model's rows: "3 Items" when results are kept, "0
            // Items" when not.
            EXPECT_EQ(statusPanel(0), QString::number(r.rows) + QStringLiteral(" Items"));
            EXPECT_TRUE(mainState().FilesMode);
        }
    }
}

// In an editor-only session the main window starts hidden, and Back must show it with what was
// handed over listed.
TEST_F(EditorReturn, BackInAnEditorOnlySessionHandsTheItemsToTheList)
{
    const struct
    {
        const char *what;
        bool folderHandedOver;
    } rows[] = {{"chosen files", false}, {"a folder", true}};
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        stop();
        resetProgram(programFolder() + QStringLiteral("torvane"));
        // A folder is handed over without its trailing separator; chosen files are the first two,
        // a.jpg and b.jpg.
        const QStringList handed = r.folderHandedOver ? QStringList{folder.chopped(1)} : files.mid(0, 2);
        // The hand-over file lists one path per line with CRLF endings, the last one included. The
        // start with the Removpart argument below must pick it up, as the FilesMode and folder box
        // checks show.
        makeFile(programFolder() + QStringLiteral("fn000.tmp"),
                 (handed.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
        start({QStringLiteral("Removpart")});
        // In this session the editor is Form1, and the fixture's editor pointer is set to it
        // before any helper uses it.
        editor = forms().Form1;
        ASSERT_TRUE(mainState().EditorOnlySession);
        ASSERT_FALSE(main->isVisible());
        editor->ShowEditorFace();
        editor->ShowModeless();
        EXPECT_EQ(mainState().FilesMode, !r.folderHandedOver);
        // A handed folder appears in the folder box with its separator back on; chosen files leave
        // the box empty.
        EXPECT_EQ(folderBox()->currentText(), r.folderHandedOver ? folder : QString());

        // Back here also shows the main window: a handed folder is listed in full with all three
        // files, while chosen files are listed as the two handed paths.
        button("SpeedButton17")->click();
        EXPECT_TRUE(main->isVisible());
        EXPECT_FALSE(main->IsParked());
        EXPECT_EQ(mainState().CurrentOperation, Operation::Browse);
        if (r.folderHandedOver) {
            EXPECT_EQ(captions(), QStringList({QStringLiteral("a.jpg"), QStringLiteral("b.jpg"),
                                               QStringLiteral("c.jpg")}));
            EXPECT_EQ(mainState().ShownFolder, folder);
        } else {
            EXPECT_EQ(captions(), handed);
            EXPECT_EQ(statusPanel(0), QStringLiteral("2 Items"));
        }
    }
}

// ShowModalEditor blocks in its own event loop until the editor returns to the list; hiding the
// editor alone must not end the wait.
TEST_F(EditorReturn, TheModalEditorWaitsUntilItReturnsNotWhileItIsHidden)
{
    startProgram();
    mainState().CurrentOperation = Operation::Remove;
    mainState().EditFolder = folder;
    mainState().SampleItemPath = files[0];
    editor->ShowEditorFace();
    bool returned = false;
    bool waitingWhileHidden = false;
    bool modal = false;
    // The showing itself lets pending events run; the run comes once the editor waits in
    // its own event loop, however long the showing takes.
    QTimer poll;
    poll.setInterval(10);
    // A loop level below 1 means ShowModalEditor has not yet entered its own loop, so the poll
    // keeps firing until the editor is really waiting.
    QObject::connect(&poll, &QTimer::timeout, editor, [&] {
        if (QThread::currentThread()->loopLevel() < 1)
            return;
        poll.stop();
        // Modality is read from inside the wait, the only point where it is meaningful.
        modal = editor->isModal();
        editor->hide(); // a large run hides the editor under the Progress window
        // The return comes 20 ms after the hide. Because returned is set only once ShowModalEditor
        // comes back, it is still false here unless the hide had already ended the wait.
        QTimer::singleShot(20, editor, [&] {
            waitingWhileHidden = !returned;
            editor->ReturnToBrowse();
        });
    });
    poll.start();
    editor->ShowModalEditor();
    returned = true;
    EXPECT_TRUE(modal);
    EXPECT_TRUE(waitingWhileHidden);
    EXPECT_EQ(mainState().CurrentOperation, Operation::Browse);
    // Once the editor has returned it must no longer be modal, otherwise later showings would
    // block.
    EXPECT_FALSE(editor->isModal());

    // The close box ends the wait as Back does.
    mainState().CurrentOperation = Operation::Change;
    QTimer::singleShot(50, editor, [&] { editor->close(); });
    editor->ShowModalEditor();
    EXPECT_EQ(mainState().CurrentOperation, Operation::Browse);

    // The About face closes with its Back.
    editor->ShowAboutFace();
    QString title;
    // The title is read while the About face is still waiting, before the button leaves it.
    QTimer::singleShot(50, editor, [&] {
        title = editor->windowTitle();
        editor->ck();
    });
    editor->ShowModalEditor();
    EXPECT_EQ(title, QStringLiteral("About - Torvane"));
    EXPECT_FALSE(editor->isVisible());
}

TEST_F(EditorReturn, NothingLeavesTheEditorWhileAJobRuns)
{
    startProgram();
    open(Operation::Remove, folder, files[0]);
    {
        // Only one JobGuard holds the job at a time; a second one made while this one exists fails
        // to acquire it.
        JobGuard job;
        ASSERT_TRUE(job.acquired());
        EXPECT_FALSE(JobGuard().acquired());
        // PreviewOnly is set true because a run clears it. If it is still true afterwards, none of
        // the actions below reached a run.
        engineState().PreviewOnly = true;
        // Back, the close box, two page buttons and Enter in Edit1 must all be ignored while the
        // job is held.
        button("SpeedButton17")->click();
        editor->close();
        button("SpeedButton3")->click();
        button("SpeedButton15")->click();
        QTest::keyClick(edit("Edit1"), Qt::Key_Return);
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(mainState().CurrentOperation, Operation::Remove);
        EXPECT_TRUE(engineState().PreviewOnly);
    }
    // Leaving the block releases the guard, after which Back works again.
    EXPECT_FALSE(JobRunning());
    button("SpeedButton17")->click();
    EXPECT_FALSE(editor->isVisible());
}

TEST_F(EditorReturn, AFailedSaveOnTheWayIsReportedOnceAndTheReturnCompletes)
{
    startProgram();
    chooseFiles(files);
    open(Operation::Replace, QString(), files[0], files);
    TForm6 *preview = forms().Form6;
    ASSERT_TRUE(preview->isVisible());
    // The Preview window and the history each fail to write a file as the editor returns.
    struct FailingWrites : QObject
    {
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Close) {
                noteSaveFailure(QStringLiteral("/data/Settings.ini"));
                noteSaveFailure(QStringLiteral("/data/Newname.txt"));
                noteSaveFailure(QStringLiteral("/data/Settings.ini"));
            }
            return false;
        }
    } failing;
    preview->installEventFilter(&failing);
    prompter->boxes.clear();
    // One box is expected although three failures are noted, because failures during a return are
    // collected and shown together.
    prompter->expectBoxes(1);
    button("SpeedButton17")->click();
    preview->removeEventFilter(&failing);
    ASSERT_EQ(prompter->boxes.size(), 1);
    // The repeated Settings.ini path is listed once, and the paths keep the order they were first
    // noted in, joined by a newline after the shared prefix.
    EXPECT_TRUE(boxIs(prompter->boxes.at(0),
                      QStringLiteral("Could not save the file: /data/Settings.ini\n/data/Newname.txt"),
                      QStringLiteral("Error"), BoxIcon::Error, BoxButtons::Ok));
    // Even with failed saves the return completes with the full reset and status text.
    expectReset();
    EXPECT_EQ(statusPanel(0), QStringLiteral("3 Items"));

    // Outside a return a failure is reported at once.
    prompter->expectBoxes(1);
    // Outside a return no collection is open, so a single failure shows its box at once.
    noteSaveFailure(QStringLiteral("/data/x"));
    EXPECT_EQ(prompter->texts().last(), QStringLiteral("Could not save the file: /data/x"));
}
