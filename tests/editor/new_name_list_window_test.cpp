// The New name list: Save, the question on closing with unsaved edits, its texts, and how the
// Options window's history buttons reach the list, the file and the history boxes.
#include "dialog_fixture.h"
#include "program_fixture.h"

#include "new_name_list_window.h"
#include "options_window.h"
#include "program_windows.h"
#include "text_file.h"
#include "up_down.h"

#include <QDir>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <optional>

namespace {

QByteArray crlf(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

// Builds the expected names "name1" to "nameN" in order, so numbered(3) gives name1, name2, name3,
// and an n of 0 or less gives an empty list.
QStringList numbered(int n)
{
    QStringList lines;
    for (int i = 1; i <= n; ++i)
        lines.append(QStringLiteral("name%1").arg(i));
    return lines;
}

// Each test gets a fresh TForm8, made after the history combos exist, and TearDown destroys it.
class NameList : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        makeCombos();
        form = std::make_unique<TForm8>();
    }
    void TearDown() override { form.reset(); }

    QPlainTextEdit *memo() const { return form->findChild<QPlainTextEdit *>(QStringLiteral("Memo1")); }
    // Reads the Listnum key of the Option section with "-" as the default, so "-" in a row means
    // Save wrote no key.
    QString storedListnum() const
    {
        return SettingsIni().readString(QStringLiteral("Option"), QStringLiteral("Listnum"),
                                        QStringLiteral("-"));
    }
    // Opens the list on the history file, as the Options window's Edit button does.
    void open()
    {
        // The file is loaded before the window is shown, so the memo already holds it when the
        // window is exposed.
        form->LoadHistoryFile();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    // Types at the end of the list, as the user does.
    void typeAtEnd(const QString &text)
    {
        // Moving the caret to the end first makes keyClicks append to the last line instead of
        // typing wherever the caret was left.
        memo()->moveCursor(QTextCursor::End);
        QTest::keyClicks(memo(), text);
    }

    std::unique_ptr<TForm8> form;
};

} // namespace

TEST_F(NameList, SaveDropsEmptyLinesStoresTheListAndSetsTheHistorySize)
{
    // Traced on the first row: the memo a, empty, b, " ", empty, empty, c loses its empty lines
    // but keeps the space, so four entries are stored and the size and Listnum become 4. 150 lines
    // are capped at 100. Twenty lines at a size of 20 leave the size unchanged, and Listnum stays
    // "-".
    const struct
    {
        const char *name;
        QString memo;
        QStringList stored; // empty: no file
        int size;
        const char *listnum; // the stored key afterwards
    } rows[] = {
        {"blank lines between entries", QStringLiteral("a\n\nb\n \n\n\nc\n"), {"a", "b", " ", "c"}, 4, "4"},
        {"150 lines", numbered(150).join(u'\n'), numbered(150), 100, "100"},
        {"as many lines as the size", numbered(20).join(u'\n'), numbered(20), 20, "-"},
        {"nothing left", QStringLiteral("\n\n"), {}, 0, "0"},
        // A line break typed with Shift+Enter ends an entry too; a non-breaking space stays.
        {"soft line break", QStringLiteral("x\u2028\u2028y\u00a0z"), {"x", "y\u00a0z"}, 2, "2"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The size is put back to 20 and the settings file is removed, so each row's Listnum check
        // sees only that row's Save.
        inputHistory().setHistorySize(20);
        QFile::remove(SettingsIni().fileName());
        // An existing "old" file lets the empty row show that Save removes the file instead of
        // writing nothing into it.
        writeHistoryBytes("old\r\n");
        open();
        memo()->setPlainText(row.memo);
        // Setting the memo text counts as an unsaved edit until Save runs.
        EXPECT_FALSE(form->NameListSaved);
        form->SpeedButton1Click();
        EXPECT_TRUE(form->NameListSaved);
        if (row.stored.isEmpty())
            EXPECT_FALSE(QFile::exists(historyFile()));
        else
            EXPECT_EQ(historyBytes(), crlf(row.stored));
        EXPECT_EQ(form->Lines(), row.stored);
        for (const auto &combo : combos)
            EXPECT_EQ(items(combo.get()), row.stored) << combo->objectName().toStdString();
        EXPECT_EQ(inputHistory().historySize(), row.size);
        EXPECT_EQ(storedListnum(), QString::fromLatin1(row.listnum));
        form->close();
    }
    // No message box appears in any row, and closing after Save asks nothing.
    EXPECT_TRUE(prompter->boxes.isEmpty());
}

TEST_F(NameList, ClosingAsksOnlyAboutUnsavedEdits)
{
    const struct
    {
        const char *name;
        bool edit, saveFirst;
        std::optional<BoxAnswer> answer; // none: no question
        bool closed;
        QByteArray file;
    } rows[] = {
        {"no edit", false, false, {}, true, "one\r\n"},
        {"saved edit", true, true, {}, true, "onex\r\n"},
        {"Yes saves", true, false, BoxAnswer::Yes, true, "onex\r\n"},
        {"No drops the edit", true, false, BoxAnswer::No, true, "one\r\n"},
        {"Cancel stays open", true, false, BoxAnswer::Cancel, false, "one\r\n"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        writeHistoryBytes("one\r\n");
        // Boxes left over from the previous row are cleared, so the size check counts only this
        // row's question.
        prompter->boxes.clear();
        open();
        if (row.edit)
            typeAtEnd(QStringLiteral("x"));
        if (row.saveFirst)
            form->SpeedButton1Click();
        // The answer is queued before Close, so the prompter has it ready when the question is
        // asked.
        if (row.answer)
            prompter->answers.push_back(*row.answer);
        form->SpeedButton2Click();
        if (row.answer) {
            ASSERT_EQ(prompter->boxes.size(), 1);
            EXPECT_TRUE(
                boxIs(prompter->boxes.at(0), QStringLiteral("The content changed, do you want to save?"),
                      QStringLiteral("Save Confirmation"), BoxIcon::Question, BoxButtons::YesNoCancel));
        } else {
            EXPECT_TRUE(prompter->boxes.isEmpty());
        }
        EXPECT_EQ(form->isVisible(), !row.closed);
        EXPECT_EQ(historyBytes(), row.file);
        // After No the file still holds "one", and the list's lines are empty.
        if (row.answer == BoxAnswer::No) {
            EXPECT_TRUE(form->Lines().isEmpty());
        }
        // Cancel keeps the window open with the edit. No is then queued and the window closed, so
        // the next row starts closed and the file stays as it was.
        if (row.answer == BoxAnswer::Cancel) {
            EXPECT_EQ(form->Lines(), QStringList{QStringLiteral("onex")});
            prompter->answers.push_back(BoxAnswer::No);
            form->close();
        }
    }
}

TEST_F(NameList, OpeningShowsTheFileInTheWindowsTexts)
{
    writeHistoryBytes("one\r\ntwo\r\n");
    open();
    EXPECT_EQ(form->Lines(), (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("new name list"));
    auto *close = form->findChild<QToolButton *>(QStringLiteral("SpeedButton2"));
    EXPECT_EQ(form->findChild<QToolButton *>(QStringLiteral("SpeedButton1"))->text(), QStringLiteral("Save"));
    EXPECT_EQ(close->text(), QStringLiteral("Close"));
    form->resize(600, 400);
    // The Close button sits at the right edge with one pixel to spare. For example, a 600-wide
    // panel and a 75-wide button put it at x 524.
    EXPECT_EQ(close->x(), form->findChild<QWidget *>(QStringLiteral("Panel1"))->width() - close->width() - 1);
    form->close();
    // Without a file the list is empty.
    QFile::remove(historyFile());
    open();
    EXPECT_TRUE(form->Lines().isEmpty());
}

// --- The Options window's history buttons -------------------------------------------------

namespace {

// Starts the whole program and waits for its first tick. It then registers six editable combos
// with the input history. The fixture's vector owns the combos, so they live until TearDown clears
// them.
class OptionsHistory : public ProgramTest
{
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        resetInputHistory();
        start();
        ASSERT_TRUE(waitForFirstTick());
        QList<QComboBox *> list;
        for (int i = 0; i < 6; ++i) {
            auto combo = std::make_unique<QComboBox>();
            combo->setEditable(true);
            list.append(combo.get());
            combos.push_back(std::move(combo));
        }
        inputHistory().setCombos(list);
    }
    void TearDown() override
    {
        ProgramTest::TearDown();
        combos.clear();
    }
    // The history file the Options window works on, in the program's data folder.
    QString file() const { return dataFolder() + QStringLiteral("Newname.txt"); }
    QLineEdit *edit2() const { return forms().Form7->findChild<QLineEdit *>(QStringLiteral("Edit2")); }
    UpDown *upDown2() const { return forms().Form7->findChild<UpDown *>(QStringLiteral("UpDown2")); }
    // Item texts of combo i, top to bottom.
    QStringList items(int i) const
    {
        QStringList list;
        for (int r = 0; r < combos[i]->count(); ++r)
            list.append(combos[i]->itemText(r));
        return list;
    }

    std::vector<std::unique_ptr<QComboBox>> combos;
};

} // namespace

TEST_F(OptionsHistory, EditSaveLowerSizeAndClearReachTheListAndEveryHistoryBox)
{
    // Twelve lines, more than the five that the list will keep.
    ASSERT_TRUE(writeTextLines(file(), numbered(12)));
    forms().Form7->show();
    // In the list's modal loop: keep five lines and save them, then close.
    QTimer::singleShot(0, forms().Form8, [] {
        TForm8 *list = forms().Form8;
        EXPECT_EQ(list->Lines(), numbered(12));
        list->findChild<QPlainTextEdit *>(QStringLiteral("Memo1"))->setPlainText(numbered(5).join(u'\n'));
        list->SpeedButton1Click();
        list->SpeedButton2Click();
    });
    forms().Form7->Button5Click();
    EXPECT_FALSE(forms().Form8->isVisible());
    // Saving five lines sets the size to 5, and the up-down, the edit box, the shown value and the
    // stored key all follow.
    EXPECT_EQ(upDown2()->position(), 5);
    EXPECT_EQ(edit2()->text(), QStringLiteral("5"));
    EXPECT_EQ(forms().Form7->ListnumShown, 5);
    EXPECT_EQ(settingsSection(QStringLiteral("Option")).value(QStringLiteral("Listnum")),
              QStringLiteral("5"));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(items(i), numbered(5));

    // A lower size at OK trims the file and every list.
    forms().Form7->show();
    // Three is below the current five, so OK trims the file and every combo to the first three
    // names.
    edit2()->setText(QStringLiteral("3"));
    forms().Form7->Button1Click();
    QStringList kept;
    readTextLines(file(), kept);
    EXPECT_EQ(kept, numbered(3));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(items(i), numbered(3));

    // Clear empties the file, the list and every box's list; what a box shows stays.
    combos[0]->setEditText(QStringLiteral("typed"));
    // Reloading the list first lets the test show that Clear empties a list that still holds
    // lines.
    forms().Form8->LoadHistoryFile();
    // Yes is queued to answer the confirmation that Clear asks before deleting.
    prompter->answers.push_back(BoxAnswer::Yes);
    forms().Form7->Button4Click();
    EXPECT_FALSE(QFile::exists(file()));
    EXPECT_TRUE(forms().Form8->Lines().isEmpty());
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(combos[i]->count(), 0) << i;
    // Clear empties only the item lists, so the text typed into the first box remains.
    EXPECT_EQ(combos[0]->currentText(), QStringLiteral("typed"));
}
