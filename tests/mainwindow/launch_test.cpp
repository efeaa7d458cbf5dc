// Launching an operation: what the launcher hands to the editor in files and folder mode
// (paths, sample, scope) and every refusal; each operation button opening the editor on its
// page; the Undo button.
#include "program_fixture.h"

#include "editor_window.h"
#include "file_list_model.h"
#include "language_table.h"
#include "launch.h"
#include "main_window.h"
#include "options_window.h"
#include "program_windows.h"
#include "rename_journal.h"
#include "text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {

const QString kWait = QStringLiteral("Please wait for finish load files.");

} // namespace

TEST(LaunchPlan, WhatTheEditorIsHandedOrWhyNot)
{
    QTemporaryDir dir;
    const QString f = dir.path() + QStringLiteral("/folder/");
    QDir().mkpath(f + QStringLiteral("sub"));
    for (const char *name : {"a.txt", "b.txt"}) {
        QFile file(f + QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString gone = dir.path() + QStringLiteral("/gone/");

    using Rows = std::vector<LaunchRow>;
    const Rows files{
        {"/x/1", true, false}, {"/x/2", false, false}, {"/x/3", true, true}, {"/x/4", true, true}};
    const Rows folderRows{{"sub", true, false}, {"a.txt", true, false}, {"b.txt", true, false}};
    auto select = [](Rows rows, int i, bool checked = true) {
        rows[size_t(i)].selected = true;
        rows[size_t(i)].checked = checked;
        return rows;
    };
    auto uncheck = [](Rows rows, int i) {
        rows[size_t(i)].checked = false;
        return rows;
    };
    const struct
    {
        const char *what;
        LaunchInput in;
        LaunchStep step;
        QString message;
        QString box;
        QString editFolder;
        QStringList items;
        QString sample;
        int scope;
        bool clearList = false;
    } cases[] = {
        {"a listing runs",
         {"Removpart", true, " typed ", false, f, true, folderRows, 0},
         LaunchStep::Refuse,
         kWait,
         " typed ",
         "",
         {},
         "",
         0},
        {"blanks only and no row",
         {"Removpart", false, " \t ", true, "", true, {}, 0},
         LaunchStep::Refuse,
         GetLangText(27),
         "",
         "",
         {},
         "",
         0},
        {"a typed folder, no row, files mode",
         {"Removpart", false, f, true, "", true, {}, 0},
         LaunchStep::Refuse,
         GetLangText(27),
         f,
         "",
         {},
         "",
         0},
        {"files, check boxes hidden: every row, the first is the sample",
         {"Changnew", false, "", true, "", false, files, 0},
         LaunchStep::OpenEditor,
         "",
         "",
         "",
         {"/x/1", "/x/2", "/x/3", "/x/4"},
         "/x/1",
         0},
        {"files, check boxes: the checked rows, the first checked and selected is the sample",
         {"Changnew", false, "", true, "", true, files, 2},
         LaunchStep::OpenEditor,
         "",
         "",
         "",
         {"/x/1", "/x/3", "/x/4"},
         "/x/3",
         2},
        {"files, a selected row that is unchecked is no sample",
         {"Removpart", false, "", true, "", true, select(Rows{{"/y/1"}, {"/y/2"}}, 0, false), 0},
         LaunchStep::OpenEditor,
         "",
         "",
         "",
         {"/y/2"},
         "/y/2",
         0},
        {"files, none checked",
         {"Removpart", false, "", true, "", true, Rows{{"/y/1", false}}, 0},
         LaunchStep::Refuse,
         GetLangText(27),
         "",
         "",
         {},
         "",
         0},
        {"files, the names of chosen files are saved at once",
         {"Savesomes", false, "", true, "", true, Rows{{"/y/1"}, {"/y/2"}}, 0},
         LaunchStep::SaveNamesNow,
         "",
         "",
         "",
         {"/y/1", "/y/2"},
         "/y/1",
         0},
        {"folder gone",
         {"Removpart", false, gone, false, gone, true, Rows{{"a"}}, 0},
         LaunchStep::Refuse,
         GetLangText(28),
         gone,
         "",
         {},
         "",
         0,
         true},
        {"folder: text typed without Enter is not the folder",
         {"Removpart", false, gone, false, f, true, folderRows, 0},
         LaunchStep::OpenEditor,
         "",
         f,
         f,
         {},
         "",
         0},
        {"folder: all checked keeps scope 0",
         {"Removpart", false, f, false, f, true, select(folderRows, 2), 0},
         LaunchStep::OpenEditor,
         "",
         f,
         f,
         {},
         f + "b.txt",
         0},
        {"folder: one unchecked makes it 1",
         {"Removpart", false, f, false, f, true, select(uncheck(folderRows, 1), 2), 0},
         LaunchStep::OpenEditor,
         "",
         f,
         f,
         {},
         f + "b.txt",
         1},
        {"folder: without check boxes the marks do not count",
         {"Removpart", false, f, false, f, false, select(folderRows, 1, false), 0},
         LaunchStep::OpenEditor,
         "",
         f,
         f,
         {},
         "",
         0},
        {"folder: scope 3 stays",
         {"Removpart", false, f, false, f, true, select(folderRows, 1, false), 3},
         LaunchStep::OpenEditor,
         "",
         f,
         f,
         {},
         "",
         3},
        {"folder: a selected subfolder is no file sample",
         {"Removpart", false, f, false, f, true, select(folderRows, 0), 0},
         LaunchStep::OpenEditor,
         "",
         f,
         f,
         {},
         "",
         0},
        {"folder: a selected subfolder is the sample of folder names",
         {"Removpart", false, f, false, f, true, select(folderRows, 0), 2},
         LaunchStep::OpenEditor,
         "",
         f,
         f,
         {},
         f + "sub",
         2},
        {"folder: a selected file is no sample of folder names",
         {"Removpart", false, f, false, f, true, select(folderRows, 1), 2},
         LaunchStep::OpenEditor,
         "",
         f,
         f,
         {},
         "",
         2},
        {"folder: the first selected row decides",
         {"Removpart", false, f, false, f, true, select(select(folderRows, 1, false), 2), 1},
         LaunchStep::OpenEditor,
         "",
         f,
         f,
         {},
         "",
         1},
        {"folder: an empty folder opens",
         {"Savealls", false, f, false, f, true, {}, 0},
         LaunchStep::OpenEditor,
         "",
         f,
         f,
         {},
         "",
         0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const LaunchPlan plan = PlanLaunch(c.in);
        EXPECT_EQ(plan.Step, c.step);
        EXPECT_EQ(plan.Message, c.message);
        EXPECT_EQ(plan.FolderBoxText, c.box);
        EXPECT_EQ(plan.ClearList, c.clearList);
        if (c.step == LaunchStep::Refuse)
            continue;
        EXPECT_EQ(plan.EditFolder, c.editFolder);
        EXPECT_EQ(plan.EditItemList, c.items);
        EXPECT_EQ(plan.SampleItemPath, c.sample);
        EXPECT_EQ(plan.ScopeBoxIndex, c.scope);
        EXPECT_EQ(plan.ScopeChanged, c.scope != c.in.ScopeBoxIndex);
    }
}

class Launch : public ProgramTest
{
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        start();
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
        QString operation;
        QStringList pages;
        QString currentName;
        QString target;
        int scopeBox = -1;
    };

    // Runs the action; when it opens the editor, records what the editor shows and goes Back.
    std::optional<Seen> launch(const std::function<void()> &action)
    {
        std::optional<Seen> seen;
        QObject context;
        QTimer::singleShot(0, &context, [&] {
            if (editor->isHidden())
                return;
            Seen s;
            s.modal = editor->windowModality() == Qt::ApplicationModal;
            s.operation = mainState().CurrentOperation;
            for (const char *page : {"Panel4", "Panel6", "Panel2", "Panel7", "Panel3", "Panel8"}) {
                if (!editor->findChild<QWidget *>(QString::fromLatin1(page))->isHidden())
                    s.pages.append(QString::fromLatin1(page));
            }
            s.currentName = editor->findChild<QLineEdit *>(QStringLiteral("RichEdit2"))->text();
            s.target = editor->findChild<QLabel *>(QStringLiteral("Label1"))->text();
            s.scopeBox = editor->ScopeBoxIndex();
            seen = s;
            editor->SpeedButton17Click();
        });
        action();
        return seen;
    }
    void showCheckBoxes(bool on)
    {
        forms().Form7->findChild<QAbstractButton *>(QStringLiteral("CheckBox10"))->setChecked(on);
        main->ApplyCheckBoxOption(false);
    }
    int rowOf(const QString &caption) const { return int(captions().indexOf(caption)); }

    TForm1 *editor = nullptr;
    QString folder;
};

TEST_F(Launch, EachOperationButtonOpensTheEditorOnItsPage)
{
    const struct
    {
        QToolButton *MainControls::*button;
        const char *word;
        const char *page;
        const char *folderName; // the current name shown for b.jpg
    } buttons[] = {
        {&MainControls::SpeedButton1, "Removpart", "Panel4", "b"},
        {&MainControls::SpeedButton2, "Replapart", "Panel6", "b"},
        {&MainControls::SpeedButton6, "Addnewnum", "Panel2", "b"},
        {&MainControls::SpeedButton7, "Changnew", "Panel7", "b"},
        {&MainControls::SpeedButton8, "Changexten", "Panel3", "b.jpg"},
        {&MainControls::SpeedButton9, "Savealls", "Panel8", "b.jpg"},
    };
    // A folder with its b.jpg selected.
    showCheckBoxes(true);
    list(folder);
    for (const auto &b : buttons) {
        SCOPED_TRACE(b.word);
        ui.ListView1->clearSelection();
        ui.ListView1->setRowSelected(rowOf(QStringLiteral("b.jpg")), true);
        const std::optional<Seen> seen = launch([&] { (ui.*b.button)->click(); });
        ASSERT_TRUE(seen.has_value());
        EXPECT_TRUE(seen->modal);
        EXPECT_EQ(seen->operation, QString::fromLatin1(b.word));
        EXPECT_EQ(seen->pages, QStringList{QString::fromLatin1(b.page)});
        EXPECT_EQ(seen->currentName, QString::fromLatin1(b.folderName));
        EXPECT_EQ(seen->target, folder);
        EXPECT_EQ(mainState().CurrentOperation, QStringLiteral("Browsefile"));
        EXPECT_FALSE(mainState().EditorOnlySession);
    }

    // Chosen files, the second checked and selected: it is the sample; Save writes the names
    // at once without the editor.
    const QStringList files{folder + QStringLiteral("a.jpg"), folder + QStringLiteral("b.jpg")};
    chooseFiles(files);
    for (const auto &b : buttons) {
        SCOPED_TRACE(b.word);
        ui.ListView1->clearSelection();
        ui.ListView1->setRowSelected(1, true);
        const std::optional<Seen> seen = launch([&] { (ui.*b.button)->click(); });
        if (QLatin1String(b.word) == QLatin1String("Savealls")) {
            EXPECT_FALSE(seen.has_value());
            EXPECT_EQ(mainState().EditItemList, files);
            EXPECT_EQ(mainState().CurrentOperation, QStringLiteral("Browsefile"));
            continue;
        }
        ASSERT_TRUE(seen.has_value());
        EXPECT_EQ(seen->pages, QStringList{QString::fromLatin1(b.page)});
        EXPECT_EQ(seen->currentName, QString::fromLatin1(b.folderName));
        EXPECT_EQ(mainState().CurrentOperation, QStringLiteral("Browsefile"));
    }
    EXPECT_TRUE(prompter->boxes.isEmpty());
}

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
        int rowsAfter;
    } cases[] = {
        {"a listing runs",
         [&] {
             list(folder);
             listingState().EnumerationRunning = true;
         },
         kWait, folder, 3},
        {"a listing waits for its timer",
         [&] {
             list(folder);
             ui.Timer4->start();
         },
         kWait, folder, 3},
        {"nothing chosen",
         [&] {
             chooseFiles({});
             ui.ComboBox1->setEditText(QStringLiteral("  "));
         },
         GetLangText(27), QString(), 0},
        {"chosen files, none checked",
         [&] {
             showCheckBoxes(true);
             chooseFiles({folder + QStringLiteral("a.jpg")});
             ui.ListModel->setAllChecked(false);
         },
         GetLangText(27), QString(), 1},
        {"the listed folder is gone, the box names another",
         [&] {
             list(gone);
             QDir(gone).removeRecursively();
             ui.ComboBox1->setEditText(folder);
         },
         GetLangText(28), gone, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        c.setUp();
        prompter->boxes.clear();
        prompter->expectBoxes(1);
        const std::optional<Seen> seen = launch([&] { ui.SpeedButton7->click(); });
        EXPECT_FALSE(seen.has_value());
        listingState().EnumerationRunning = false;
        ui.Timer4->stop();
        ASSERT_EQ(prompter->boxes.size(), 1);
        EXPECT_TRUE(boxIs(prompter->boxes.at(0), c.text, QStringLiteral("Information"), BoxIcon::Information,
                          BoxButtons::Ok));
        EXPECT_EQ(mainState().CurrentOperation, QStringLiteral("Browsefile"));
        EXPECT_EQ(ui.ComboBox1->currentText(), c.boxAfter);
        EXPECT_EQ(ui.ListModel->count(), c.rowsAfter);
    }
}

TEST_F(Launch, FolderModeTakesTheScopeAndTheSampleFromTheListAndTheEditor)
{
    const QString onlySubs = makeFolder(QStringLiteral("subs"));
    makeFolder(QStringLiteral("subs/inner"));
    showCheckBoxes(true);
    const struct
    {
        const char *what;
        QString folder;
        int scopeBefore;
        QString selected;
        bool uncheckFirst;
        int scope;
        QString shown;
        int box; // text of the box shown, 0: none
    } cases[] = {
        {"a selected file", folder, 0, QStringLiteral("b.jpg"), false, 0, QStringLiteral("b"), 0},
        {"some row unchecked: only checked files", folder, 0, QStringLiteral("b.jpg"), true, 1,
         QStringLiteral("b"), 0},
        {"a selected subfolder: the first file", folder, 0, QStringLiteral("sub"), false, 0,
         QStringLiteral("a"), 0},
        {"folder names", folder, 2, QStringLiteral("a.jpg"), true, 2, QStringLiteral("sub"), 0},
        {"no file: the editor opens with an empty sample", onlySubs, 0, QString(), false, 0, QString(), 130},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        list(c.folder);
        if (c.uncheckFirst)
            ui.ListModel->setChecked(0, false);
        if (!c.selected.isEmpty())
            ui.ListView1->setRowSelected(rowOf(c.selected), true);
        editor->SetScopeBoxIndex(c.scopeBefore);
        mainState().EditScope = c.scopeBefore;
        prompter->boxes.clear();
        prompter->expectBoxes(c.box ? 1 : 0);
        const std::optional<Seen> seen = launch([&] { ui.SpeedButton1->click(); });
        ASSERT_TRUE(seen.has_value());
        EXPECT_EQ(seen->scopeBox, c.scope);
        EXPECT_EQ(mainState().EditScope, c.scope);
        EXPECT_EQ(seen->currentName, c.shown);
        if (c.box) {
            ASSERT_EQ(prompter->boxes.size(), 1);
            EXPECT_EQ(prompter->boxes.at(0).text, GetLangText(c.box));
        } else {
            EXPECT_TRUE(prompter->boxes.isEmpty());
        }
    }
}

TEST_F(Launch, TheEditorsScopeBoxFindsTheSampleOfTheNewScope)
{
    list(folder);
    showCheckBoxes(true);
    ui.ListModel->setChecked(1, false); // sub, a.jpg, b.jpg: a.jpg unchecked
    QString shownAfter2, shownAfter1, shownAfter3;
    QObject context;
    QTimer::singleShot(0, &context, [&] {
        QComboBox *scope = editor->findChild<QComboBox *>(QStringLiteral("ComboBox1"));
        QLineEdit *current = editor->findChild<QLineEdit *>(QStringLiteral("RichEdit2"));
        auto pick = [&](int index) {
            scope->setCurrentIndex(index);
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
    EXPECT_EQ(shownAfter1, QStringLiteral("b"));
    EXPECT_EQ(shownAfter3, QStringLiteral("photos"));
    EXPECT_TRUE(prompter->boxes.isEmpty());
}

TEST_F(Launch, UndoAsksLoadsTheUndoFileAndListsAgain)
{
    const QString undoFile = UndoFilePath(UndoFolderOf(dataFolder()));
    const QString caption = ui.SpeedButton10->text() + QStringLiteral(" Confirmation");
    list(folder);

    // Enabled exactly while the undo file exists.
    QFile::remove(undoFile);
    main->Timer2Timer();
    EXPECT_FALSE(ui.SpeedButton10->isEnabled());
    ASSERT_TRUE(
        writeUndoFile(undoFile, {folder + QStringLiteral("new.jpg"), folder + QStringLiteral("old.jpg")}));
    main->Timer2Timer();
    EXPECT_TRUE(ui.SpeedButton10->isEnabled());

    // While a listing runs it only asks to wait.
    listingState().EnumerationRunning = true;
    prompter->expectBoxes(1);
    main->SpeedButton10Click();
    listingState().EnumerationRunning = false;
    ASSERT_EQ(prompter->boxes.size(), 1);
    EXPECT_EQ(prompter->boxes.at(0).text, kWait);

    // No: the journal of a run just ended stays pending; nothing is listed.
    renameJournal().recordRename(folder + QStringLiteral("b2.jpg"), folder + QStringLiteral("b.jpg"));
    prompter->boxes.clear();
    prompter->answers.push_back(BoxAnswer::No);
    main->SpeedButton10Click();
    ASSERT_EQ(prompter->boxes.size(), 1);
    EXPECT_TRUE(boxIs(prompter->boxes.at(0), GetLangText(29), caption, BoxIcon::Question, BoxButtons::YesNo));
    EXPECT_EQ(renameJournal().pairCount(), 1);

    // Yes: the pending journal is saved as the undo file first; the folder box gets the
    // listed folder back and the folder is listed again without a Back entry.
    makeFile(folder + QStringLiteral("c.jpg"));
    ui.ComboBox1->setEditText(QStringLiteral("/typed/without/enter"));
    const auto backBefore = backHistory();
    prompter->answers.push_back(BoxAnswer::Yes);
    main->SpeedButton10Click();
    EXPECT_TRUE(renameJournal().isEmpty());
    QStringList lines;
    ASSERT_TRUE(readTextLines(undoFile, lines));
    EXPECT_EQ(lines, (QStringList{folder + QStringLiteral("b2.jpg"), folder + QStringLiteral("b.jpg")}));
    EXPECT_EQ(ui.ComboBox1->currentText(), folder);
    EXPECT_TRUE(captions().contains(QStringLiteral("c.jpg")));
    EXPECT_EQ(backHistory(), backBefore);

    // Chosen files: the rows whose items are gone leave the list.
    chooseFiles({folder + QStringLiteral("a.jpg"), folder + QStringLiteral("c.jpg")});
    QFile::remove(folder + QStringLiteral("c.jpg"));
    prompter->answers.push_back(BoxAnswer::Yes);
    main->SpeedButton10Click();
    EXPECT_EQ(captions(), QStringList{folder + QStringLiteral("a.jpg")});

    // An unreadable undo file: an Error box, nothing listed again.
    QFile::remove(undoFile);
    QDir().mkpath(undoFile);
    QFile::remove(folder + QStringLiteral("a.jpg"));
    prompter->boxes.clear();
    prompter->answers.push_back(BoxAnswer::Yes);
    prompter->answers.push_back(BoxAnswer::Ok);
    main->SpeedButton10Click();
    ASSERT_EQ(prompter->boxes.size(), 2);
    EXPECT_TRUE(boxIs(prompter->boxes.at(1), QStringLiteral("Could not read the file: ") + undoFile,
                      QStringLiteral("Error"), BoxIcon::Error, BoxButtons::Ok));
    EXPECT_EQ(captions(), QStringList{folder + QStringLiteral("a.jpg")});
}

TEST_F(Launch, AStartMakesTheJournalOfAKilledRunTheUndoFile)
{
    stop();
    const QString undoFolder = UndoFolderOf(dataFolder());
    const QString part = undoFolder + QStringLiteral("rollback.999999.part");
    makeFile(part, "/w/new.txt\r\n/w/old.txt\r\n/w/half");
    restart();
    QStringList lines;
    ASSERT_TRUE(readTextLines(UndoFilePath(undoFolder), lines));
    EXPECT_EQ(lines, (QStringList{QStringLiteral("/w/new.txt"), QStringLiteral("/w/old.txt")}));
    EXPECT_FALSE(QFileInfo::exists(part));
}
