// Launching an operation: what the launcher hands to the editor in files and folder mode
// (paths, sample, scope) and every refusal; each operation button opening the editor on its
// page; the Undo button.
#include "program_fixture.h"

#include "editor_scope_group.h"
#include "editor_window.h"
#include "file_list_model.h"
#include "file_system.h"
#include "language_table.h"
#include "launch.h"
#include "main_window.h"
#include "options_window.h"
#include "program_windows.h"
#include "raw_files.h"
#include "rename_journal.h"
#include "text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {

// The text every refusal expects while a listing is still running; the plan table, the refusal
// cases and the Undo test all compare against it.
const QString kWait = QStringLiteral("Please wait for finish load files.");

} // namespace

// Table test of PlanLaunch with no window: each case gives a LaunchInput and the plan expected
// from it, and a refusal skips the fields that only matter when the editor opens.
TEST(LaunchPlan, WhatTheEditorIsHandedOrWhyNot)
{
    QTemporaryDir dir;
    // f ends with a slash, so expected samples such as f + "b.txt" are full paths; gone is never
    // created, so it names a folder that does not exist.
    const QString f = dir.path() + QStringLiteral("/folder/");
    QDir().mkpath(f + QStringLiteral("sub"));
    // Opening for writing creates the empty b.txt, and the temporary QFile closes it at once; the
    // folder then holds one subfolder and one file.
    QFile(f + QStringLiteral("b.txt")).open(QIODevice::WriteOnly);
    const QString gone = dir.path() + QStringLiteral("/gone/");

    // Rows: "!" unchecked, "*" selected.
    auto rows = [](std::initializer_list<const char *> marked) {
        std::vector<LaunchRow> r;
        for (QString m : marked) {
            const bool unchecked = m.contains(u'!'), selected = m.contains(u'*');
            m.remove(u'!').remove(u'*');
            r.push_back({m, !unchecked, selected});
        }
        return r;
    };
    // /x/1 is checked but not selected, /x/2 is unchecked, and /x/3 and /x/4 are checked and
    // selected, so each files-mode case can pick a different sample from the same rows.
    const auto files = rows({"/x/1", "!/x/2", "*/x/3", "*/x/4"});
    using S = EditingScope;
    using L = LaunchStep;
    // Expected plan per case: step, message, folder box text, edit folder, item list, sample and
    // resulting scope; the expectations are positional, so a new case must keep this order.
    const struct
    {
        const char *what;
        LaunchInput in;
        L step;
        QString message, box, editFolder;
        QStringList items;
        QString sample;
        EditingScope scope;
    } cases[] = {
        // clang-format off
        {"a listing runs", {Operation::Remove, true, " x ", false, f, true, {}, S::AllFiles}, L::Refuse, kWait, " x ", "", {}, "", S::AllFiles},
        {"blanks only, no row", {Operation::Remove, false, " \t", true, "", true, {}, S::AllFiles},
         L::Refuse, GetLangText(27), "", "", {}, "", S::AllFiles},
        {"files without check boxes: all, the first is the sample", {Operation::Change, false, "", true, "", false, files, S::AllFiles},
         L::OpenEditor, "", "", "", {"/x/1", "/x/2", "/x/3", "/x/4"}, "/x/1", S::AllFiles},
        {"files: the checked; the first checked and selected is the sample", {Operation::Change, false, "", true, "", true, files, S::FolderNames},
         L::OpenEditor, "", "", "", {"/x/1", "/x/3", "/x/4"}, "/x/3", S::FolderNames},
        {"files: an unchecked selected row is no sample", {Operation::Remove, false, "", true, "", true, rows({"!*/y/1", "/y/2"}), S::AllFiles},
         L::OpenEditor, "", "", "", {"/y/2"}, "/y/2", S::AllFiles},
        {"files: none checked", {Operation::Remove, false, "", true, "", true, rows({"!/y/1"}), S::AllFiles},
         L::Refuse, GetLangText(27), "", "", {}, "", S::AllFiles},
        {"files: the save of chosen files saves at once", {Operation::SaveChosen, false, "", true, "", true, rows({"/y/1"}), S::AllFiles},
         L::SaveNamesNow, "", "", "", {"/y/1"}, "/y/1", S::AllFiles},
        {"folder gone", {Operation::Remove, false, f, false, gone, true, rows({"a"}), S::AllFiles},
         L::Refuse, GetLangText(28), gone, "", {}, "", S::AllFiles},
        {"folder: typed text is not the folder; all checked keeps all files", {Operation::Remove, false, gone, false, f, true, rows({"sub", "*b.txt"}), S::AllFiles},
         L::OpenEditor, "", f, f, {}, f + "b.txt", S::AllFiles},
        {"folder: one unchecked makes it checked files", {Operation::Remove, false, f, false, f, true, rows({"!sub", "*b.txt"}), S::AllFiles},
         L::OpenEditor, "", f, f, {}, f + "b.txt", S::CheckedFiles},
        {"folder: without check boxes marks do not count", {Operation::Remove, false, f, false, f, false, rows({"!sub", "b.txt"}), S::AllFiles},
         L::OpenEditor, "", f, f, {}, "", S::AllFiles},
        {"folder: this folder stays", {Operation::Remove, false, f, false, f, true, rows({"!sub", "*b.txt"}), S::ThisFolder},
         L::OpenEditor, "", f, f, {}, "", S::ThisFolder},
        {"folder: a subfolder is no file sample", {Operation::Remove, false, f, false, f, true, rows({"*sub"}), S::AllFiles},
         L::OpenEditor, "", f, f, {}, "", S::AllFiles},
        {"folder: a subfolder is the sample of folder names", {Operation::Remove, false, f, false, f, true, rows({"*sub", "*b.txt"}), S::FolderNames},
         L::OpenEditor, "", f, f, {}, f + "sub", S::FolderNames},
        {"folder: the first selected row decides", {Operation::Remove, false, f, false, f, true, rows({"!*sub", "*b.txt"}), S::CheckedFiles},
         L::OpenEditor, "", f, f, {}, "", S::CheckedFiles},
        // clang-format on
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const LaunchPlan plan = PlanLaunch(c.in);
        EXPECT_EQ(plan.Step, c.step);
        EXPECT_EQ(plan.Message, c.message);
        EXPECT_EQ(plan.FolderBoxText, c.box);
        // ClearList is expected only for the refusal whose message is GetLangText(28), the one
        // given when the folder is gone, so no other case may clear the list.
        EXPECT_EQ(plan.ClearList, c.message == GetLangText(28));
        // A refused plan hands nothing to the editor, so its folder, items, sample and scope are
        // left unchecked.
        if (c.step == L::Refuse)
            continue;
        EXPECT_EQ(plan.EditFolder, c.editFolder);
        EXPECT_EQ(plan.EditItemList, c.items);
        EXPECT_EQ(plan.SampleItemPath, c.sample);
        EXPECT_EQ(plan.Scope, c.scope);
        // ScopeChanged is derived rather than listed: it is true only where the expected scope
        // differs from the input's, e.g. AllFiles becoming CheckedFiles when one folder row is
        // unchecked.
        EXPECT_EQ(plan.ScopeChanged, c.scope != c.in.Scope);
    }
}

// Fixture with the program running and a folder "photos" holding the subfolder sub and the files
// a.jpg and b.jpg, listed in that order in the tests below.
class Launch : public ProgramTest
{
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        start();
        // Nothing is checked before the program's first tick, so setup stops here if that tick
        // never comes.
        ASSERT_TRUE(waitForFirstTick());
        editor = forms().Form1;
        folder = makeFolder(QStringLiteral("photos"));
        makeFolder(QStringLiteral("photos/sub"));
        makeFile(folder + QStringLiteral("a.jpg"));
        makeFile(folder + QStringLiteral("b.jpg"));
    }

    // What the editor showed while it was open.
    struct Seen
    {
        bool modal = false;
        Operation operation = Operation::Unknown;
        QStringList pages;
        QString currentName;
        QString target;
        EditingScope scopeBox = EditingScope::AllFiles;
    };

    // Runs the action; when it opens the editor, records what the editor shows and goes Back.
    std::optional<Seen> launch(const std::function<void()> &action)
    {
        // The zero timer is queued before the action runs and fires at the first event loop after
        // that, inside the editor when the action opens it; if the editor stays hidden, seen stays
        // empty.
        std::optional<Seen> seen;
        // The context object dies when this method returns, so a timer that never fired is dropped
        // and cannot run during a later test.
        QObject context;
        QTimer::singleShot(0, &context, [&] {
            if (editor->isHidden())
                return;
            Seen s;
            s.modal = editor->windowModality() == Qt::ApplicationModal;
            s.operation = mainState().CurrentOperation;
            // Every operation page is probed and only the visible ones are kept, so a test
            // expecting one page also proves that the other five are hidden.
            for (const char *page : {"Panel4", "Panel6", "Panel2", "Panel7", "Panel3", "Panel8"}) {
                if (!editor->findChild<QWidget *>(QString::fromLatin1(page))->isHidden())
                    s.pages.append(QString::fromLatin1(page));
            }
            s.currentName = editor->findChild<QLineEdit *>(QStringLiteral("RichEdit2"))->text();
            s.target = editor->findChild<QLabel *>(QStringLiteral("Label1"))->text();
            s.scopeBox = editor->Scope().BoxScope();
            seen = s;
            // Back is pressed from inside the timer so the action that opened the editor can
            // return and launch can hand back what was seen.
            editor->SpeedButton17Click();
        });
        action();
        return seen;
    }
    // Sets the check-box option on the options window and then applies it to the main window, so
    // the list shows or hides check boxes.
    void showCheckBoxes(bool on)
    {
        forms().Form7->findChild<QAbstractButton *>(QStringLiteral("CheckBox10"))->setChecked(on);
        main->ApplyCheckBoxOption(false);
    }
    // QStringList::indexOf gives -1 when no row has the caption.
    int rowOf(const QString &caption) const { return int(captions().indexOf(caption)); }

    TForm1 *editor = nullptr;
    QString folder;
};

TEST_F(Launch, EachOperationButtonOpensTheEditorOnItsPage)
{
    const struct
    {
        QToolButton *MainControls::*button;
        Operation operation;
        const char *page;
        // Remove, Replace, Insert and Change show the name without its extension, while Extension
        // and SaveFolder show the full name.
        const char *folderName; // the current name shown for b.jpg
    } buttons[] = {
        {&MainControls::SpeedButton1, Operation::Remove, "Panel4", "b"},
        {&MainControls::SpeedButton2, Operation::Replace, "Panel6", "b"},
        {&MainControls::SpeedButton6, Operation::Insert, "Panel2", "b"},
        {&MainControls::SpeedButton7, Operation::Change, "Panel7", "b"},
        {&MainControls::SpeedButton8, Operation::Extension, "Panel3", "b.jpg"},
        {&MainControls::SpeedButton9, Operation::SaveFolder, "Panel8", "b.jpg"},
    };
    // A folder with its b.jpg selected.
    showCheckBoxes(true);
    list(folder);
    for (const auto &b : buttons) {
        SCOPED_TRACE(b.operation);
        // The selection is cleared each round so b.jpg is the only selected row and the sample
        // every button sees.
        ui.ListView1->clearSelection();
        ui.ListView1->setRowSelected(rowOf(QStringLiteral("b.jpg")), true);
        // The member pointer picks the button from ui, so one loop body clicks each of the six
        // buttons.
        const std::optional<Seen> seen = launch([&] { (ui.*b.button)->click(); });
        ASSERT_TRUE(seen.has_value());
        EXPECT_TRUE(seen->modal);
        EXPECT_EQ(seen->operation, b.operation);
        EXPECT_EQ(seen->pages, QStringList{QString::fromLatin1(b.page)});
        EXPECT_EQ(seen->currentName, QString::fromLatin1(b.folderName));
        EXPECT_EQ(seen->target, folder);
        // Once Back is pressed the main window is browsing again and no editor-only session
        // remains.
        EXPECT_EQ(mainState().CurrentOperation, Operation::Browse);
        EXPECT_FALSE(mainState().EditorOnlySession);
    }

    // Chosen files: the checked and selected one is the sample; Save writes the names at once.
    // A name that is not valid UTF-8 is handed over with its bytes.
    const QStringList files{folder + QStringLiteral("a.jpg"), folder + QStringLiteral("b.jpg"),
                            folder + QStringLiteral("bad") + QChar(0xDCFF)};
    // The third file is written through its system path, because its name holds a unit that cannot
    // be written as UTF-8.
    ASSERT_TRUE(writeAt(systemPath(files[2]), "x"));
    chooseFiles(files);
    // Row 1 is b.jpg, so b.jpg is both checked and selected and becomes the sample, shown as "b"
    // on the Change page.
    ui.ListView1->setRowSelected(1, true);
    const std::optional<Seen> seen = launch([&] { ui.SpeedButton7->click(); });
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->pages, QStringList{QStringLiteral("Panel7")});
    EXPECT_EQ(seen->currentName, QStringLiteral("b"));
    // The save button opens no editor in chosen-files mode; it stores all three paths, the odd
    // name included, and shows no box.
    EXPECT_FALSE(launch([&] { ui.SpeedButton9->click(); }).has_value());
    EXPECT_EQ(mainState().EditItemList, files);
    EXPECT_EQ(mainState().CurrentOperation, Operation::Browse);
    EXPECT_TRUE(prompter->boxes.isEmpty());
    ::unlink(systemPath(files[2]).constData()); // a name the temporary folder's removal cannot spell
}

// Each refusal shows one information box with an Ok button, opens no editor, leaves the main
// window browsing, and leaves the folder box and the row count as the case lists.
TEST_F(Launch, RefusalsSayWhyAndLeaveTheEditorClosed)
{
    const QString gone = makeFolder(QStringLiteral("gone"));
    makeFile(gone + QStringLiteral("x.txt"));
    const struct
    {
        const char *what;
        std::function<void()> setUp;
        QString text;
        QString boxAfter; // the folder box's text afterwards
        // Expected row count afterwards: 3 for a listed photos (sub, a.jpg, b.jpg), 1 for one
        // chosen file, and 0 when the gone folder's list is cleared.
        int rowsAfter;
    } cases[] = {
        // clang-format off
        {"a listing runs", [&] { list(folder); listingState().EnumerationRunning = true; }, kWait, folder, 3},
        {"a listing waits for its timer", [&] { list(folder); ui.Timer4->start(); }, kWait, folder, 3},
        {"chosen files, none checked", [&] { showCheckBoxes(true); chooseFiles({folder + "a.jpg"}); ui.ListModel->setAllChecked(false); },
         GetLangText(27), folder, 1},
        {"the listed folder is gone, the box names another", [&] { list(gone); QDir(gone).removeRecursively(); ui.ComboBox1->setEditText(folder); },
         GetLangText(28), gone, 0},
        // clang-format on
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each setUp lists or chooses anew, so no case depends on the state the case before it
        // left.
        c.setUp();
        prompter->boxes.clear();
        prompter->expectBoxes(1);
        const std::optional<Seen> seen = launch([&] { ui.SpeedButton7->click(); });
        EXPECT_FALSE(seen.has_value());
        // Both listing flags are reset before the checks, so a failed check cannot make the next
        // case refuse with the wait message.
        listingState().EnumerationRunning = false;
        ui.Timer4->stop();
        ASSERT_EQ(prompter->boxes.size(), 1);
        EXPECT_TRUE(boxIs(prompter->boxes.at(0), c.text, QStringLiteral("Information"), BoxIcon::Information,
                          BoxButtons::Ok));
        EXPECT_EQ(mainState().CurrentOperation, Operation::Browse);
        EXPECT_EQ(ui.ComboBox1->currentText(), c.boxAfter);
        EXPECT_EQ(ui.ListModel->count(), c.rowsAfter);
    }
}

// The sample shown in the editor follows the scope box: with no files there is no sample, and each
// scope takes its sample from the folder or from the list's rows.
TEST_F(Launch, TheSampleOfAScopeComesFromTheFolderAndTheList)
{
    // A folder without files: the box says so and the editor opens with no sample.
    list(makeFolder(QStringLiteral("photos/sub")));
    prompter->expectBoxes(1);
    const std::optional<Seen> empty = launch([&] { ui.SpeedButton1->click(); });
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(empty->currentName, QString());
    EXPECT_EQ(prompter->texts(), QStringList{GetLangText(130)});
    prompter->boxes.clear();

    // The scope box: folder names, then only checked files, then the folder itself.
    list(folder);
    showCheckBoxes(true);
    ui.ListModel->setChecked(1, false); // sub, a.jpg, b.jpg: a.jpg unchecked
    QString shownAfter2, shownAfter1, shownAfter3;
    QObject context;
    // The scope box is driven from inside the open editor, and the current name is read after each
    // pick.
    QTimer::singleShot(0, &context, [&] {
        QComboBox *scope = editor->findChild<QComboBox *>(QStringLiteral("ComboBox1"));
        QLineEdit *current = editor->findChild<QLineEdit *>(QStringLiteral("RichEdit2"));
        auto pick = [&](int index) {
            scope->setCurrentIndex(index);
            // setCurrentIndex does not emit activated, so the signal is sent by hand to run the
            // editor's handler as a user's choice would.
            emit scope->activated(index);
            return current->text();
        };
        shownAfter2 = pick(2);
        shownAfter1 = pick(1);
        shownAfter3 = pick(3);
        editor->SpeedButton17Click();
    });
    ui.SpeedButton2->click();
    EXPECT_EQ(shownAfter2, QStringLiteral("sub"));
    // With a.jpg unchecked, only b.jpg is left as a checked file, so its name without extension,
    // "b", becomes the sample.
    EXPECT_EQ(shownAfter1, QStringLiteral("b"));
    // With the folder itself as the scope, the sample is the listed folder's own name, photos.
    EXPECT_EQ(shownAfter3, QStringLiteral("photos"));
    EXPECT_TRUE(prompter->boxes.isEmpty());
}

// Undo is enabled only while the undo file exists, asks only to wait while a listing runs, keeps
// the journal on No, and on Yes undoes the rename and lists the folder again.
TEST_F(Launch, UndoAsksLoadsTheUndoFileAndListsAgain)
{
    const QString undoFile = UndoFilePath(UndoFolderOf(dataFolder()));
    // The confirmation box's caption is the Undo button's text followed by " Confirmation".
    const QString caption = ui.SpeedButton10->text() + QStringLiteral(" Confirmation");
    list(folder);

    // Enabled exactly while the undo file exists.
    QFile::remove(undoFile);
    // Timer2 is what updates the Undo button's enabled state, so it is fired after each change to
    // the undo file.
    fire(ui.Timer2);
    EXPECT_FALSE(ui.SpeedButton10->isEnabled());
    ASSERT_TRUE(
        writeUndoFile(undoFile, {folder + QStringLiteral("new.jpg"), folder + QStringLiteral("old.jpg")}));
    fire(ui.Timer2);
    EXPECT_TRUE(ui.SpeedButton10->isEnabled());

    // While a listing runs it only asks to wait.
    listingState().EnumerationRunning = true;
    prompter->expectBoxes(1);
    emit ui.SpeedButton10->clicked();
    listingState().EnumerationRunning = false;
    ASSERT_EQ(prompter->boxes.size(), 1);
    EXPECT_EQ(prompter->boxes.at(0).text, kWait);

    // No: the journal of a run just ended stays pending; nothing is listed.
    renameJournal().recordRename(folder + QStringLiteral("d2.jpg"), folder + QStringLiteral("d.jpg"));
    prompter->boxes.clear();
    prompter->answers.push_back(BoxAnswer::No);
    emit ui.SpeedButton10->clicked();
    ASSERT_EQ(prompter->boxes.size(), 1);
    EXPECT_TRUE(boxIs(prompter->boxes.at(0), GetLangText(29), caption, BoxIcon::Question, BoxButtons::YesNo));
    EXPECT_EQ(renameJournal().pairCount(), 1);

    // Yes: the pending journal is saved as the undo file first and undone from it; the folder
    // box gets the listed folder back and the folder is listed again without a Back entry.
    makeFile(folder + QStringLiteral("d2.jpg"));
    makeFile(folder + QStringLiteral("c.jpg"));
    // Text typed without Enter is not kept: after the undo, the box shows the listed folder again.
    ui.ComboBox1->setEditText(QStringLiteral("/typed/without/enter"));
    // Back history is taken before the undo, so any entry added by listing again would show up as
    // a difference.
    const auto backBefore = backHistory();
    prompter->answers.push_back(BoxAnswer::Yes);
    emit ui.SpeedButton10->clicked();
    EXPECT_TRUE(renameJournal().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("d.jpg")));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("d2.jpg")));
    EXPECT_EQ(ui.ComboBox1->currentText(), folder);
    EXPECT_TRUE(captions().contains(QStringLiteral("d.jpg")));
    EXPECT_TRUE(captions().contains(QStringLiteral("c.jpg")));
    EXPECT_EQ(backHistory(), backBefore);
}

TEST_F(Launch, AStartMakesTheJournalOfAKilledRunTheUndoFile)
{
    // The program is stopped before a leftover journal is planted, so it is found only on the next
    // start.
    stop();
    const QString undoFolder = UndoFolderOf(dataFolder());
    const QString part = undoFolder + QStringLiteral("rollback.999999.part");
    // The journal has two complete lines and a third with no line end; the restart keeps the first
    // two as the undo file, drops "/w/half" and removes the journal.
    makeFile(part, "/w/new.txt\r\n/w/old.txt\r\n/w/half");
    restart();
    QStringList lines;
    ASSERT_TRUE(readTextLines(UndoFilePath(undoFolder), lines));
    EXPECT_EQ(lines, (QStringList{QStringLiteral("/w/new.txt"), QStringLiteral("/w/old.txt")}));
    EXPECT_FALSE(QFileInfo::exists(part));
}
