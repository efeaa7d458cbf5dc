// The editor's history combos: the Special buttons put the chosen string at each box's own
// caret and selection, an edit refreshes the preview once after the delay, the strings a run
// used come back after a restart, Enter renames, and the Options window's size, Default and Clear
// reach the six boxes.
#include "run_fixture.h"

#include "input_history.h"
#include "string_symbols_window.h"
#include "up_down.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Builds "entry 1" up to "entry n" in that order, and an empty list for n of zero or less. The
// same list is written to the history file and expected in the boxes, so a box that shows its
// first k entries equals numbered(k).
QStringList numbered(int n)
{
    QStringList lines;
    for (int i = 1; i <= n; ++i)
        lines.append(QStringLiteral("entry %1").arg(i));
    return lines;
}

// All six boxes are expected to hold one shared list: a string used in any one of them shows up as
// an item in every one.
const char *const kHistoryBoxes[] = {"ComboBox10", "ComboBox11", "ComboBox12",
                                     "ComboBox8",  "ComboBox7",  "ComboBox9"};

} // namespace

// Adds helpers on top of RunTest to answer the modal string chooser and to read a combo's items.
class EditorHistory : public RunTest
{
protected:
    // The chooser, once its modal loop runs, takes the radio button and OK (or Cancel for "").
    static void chooseNext(const char *radio)
    {
        // The lambda takes its own copy of the name because it runs after chooseNext has returned.
        const QString name = QString::fromLatin1(radio);
        // A zero-delay timer fires only when an event loop next runs. Here that is the chooser's
        // modal loop, opened by the Special button's click, so chooseNext must be called before
        // that click. Form3 is the context, so Qt drops the call if that window is gone.
        QTimer::singleShot(0, forms().Form3, [name] {
            TForm3 *chooser = forms().Form3;
            // An empty name means Cancel (Button2), which closes the chooser without choosing a
            // string.
            if (name.isEmpty()) {
                chooser->findChild<QPushButton *>(QStringLiteral("Button2"))->click();
                return;
            }
            // The radio button picks the string and Button1 confirms it. Clicking OK without a
            // radio button would confirm whatever the chooser last held.
            chooser->findChild<QRadioButton *>(name)->click();
            chooser->findChild<QPushButton *>(QStringLiteral("Button1"))->click();
        });
    }
    // Selects part of a combo's text with the box focused, as the user does.
    void selectIn(QComboBox *box, const QString &text, int start, int length) const
    {
        // The text is set before the focus, and the selection last, so the focus change cannot
        // move the caret after the selection is placed. Once the selection is set, the caret
        // stands at start + length.
        box->setEditText(text);
        box->setFocus();
        box->lineEdit()->setSelection(start, length);
    }
    QStringList items(const char *name) const
    {
        // Only the list items are read; the box's edit text is not an item, so what a box shows
        // never appears here.
        QComboBox *box = combo(name);
        QStringList list;
        for (int i = 0; i < box->count(); ++i)
            list.append(box->itemText(i));
        return list;
    }
};

TEST_F(EditorHistory, SpecialButtonsPutTheStringAtTheBoxsOwnCaretAndSelection)
{
    makeFiles({QStringLiteral("a.txt")});
    const struct
    {
        Operation operation;
        const char *show; // the control that shows the box
        const char *button;
        const char *box;
    } rows[] = {
        {Operation::Insert, "CheckBox2", "Button9", "ComboBox10"},
        {Operation::Insert, "CheckBox3", "Button6", "ComboBox11"},
        {Operation::Insert, "CheckBox4", "Button7", "ComboBox12"},
        {Operation::Insert, "RadioButton3", "Button10", "ComboBox9"},
        {Operation::Replace, "RadioButton18", "Button4", "ComboBox8"},
        {Operation::Change, "RadioButton14", "Button8", "ComboBox7"},
    };
    // Realtime preview stays off for every row; only the box's text and caret are checked.
    setRealtimePreview(false);
    for (const auto &r : rows) {
        SCOPED_TRACE(r.button);
        // Each row must open the editor afresh, so an editor still shown from the previous row is
        // closed first with SpeedButton17.
        if (!editor->isHidden())
            button("SpeedButton17")->click();
        openOnFolder(r.operation);
        // Checking this control makes the row's box visible, so it can take the focus that
        // selectIn gives it.
        check(r.show, true);
        QComboBox *box = combo(r.box);
        // The 3rd to 5th characters selected; the button takes the focus when pressed.
        selectIn(box, QStringLiteral("abcdefg"), 2, 3);
        chooseNext("RadioButton3");
        // The click returns only after the chooser's modal loop has ended. Trace: "abcdefg" with
        // "cde" selected (start 2, length 3) has the selection replaced by "%6%", giving "ab%6%fg"
        // with the caret at 2 + 3 = 5.
        QTest::mouseClick(button(r.button), Qt::LeftButton);
        EXPECT_EQ(box->currentText(), QStringLiteral("ab%6%fg"));
        EXPECT_EQ(box->lineEdit()->cursorPosition(), 5);
        // The next string goes where the caret now stands, after the first.
        chooseNext("RadioButton5");
        QTest::mouseClick(button(r.button), Qt::LeftButton);
        EXPECT_EQ(box->currentText(), QStringLiteral("ab%6%##fg"));
    }
}

TEST_F(EditorHistory, AfterASpecialStringThePreviewRefreshesWhenThePageCanShowIt)
{
    makeFiles({QStringLiteral("a.txt")});
    const struct
    {
        const char *what;
        Operation operation;
        std::function<void()> set;
        const char *button;
        const char *box;
        int refreshes;
    } rows[] = {
        {"replace without the old string", Operation::Replace, [] {}, "Button4", "ComboBox8", 0},
        {"replace with the old string", Operation::Replace, [&] { type("Edit20", QStringLiteral("a")); },
         "Button4", "ComboBox8", 1},
        {"insert to position, no row checked", Operation::Insert, [] {}, "Button9", "ComboBox10", 0},
        {"insert to position, HEAD checked", Operation::Insert, [&] { check("CheckBox2", true); }, "Button9",
         "ComboBox10", 1},
        {"insert to string", Operation::Insert, [&] { check("RadioButton3", true); }, "Button10", "ComboBox9",
         1},
    };
    // From here on the fixture counts preview refreshes; takeRefreshes returns the count so far
    // and starts it again.
    countRefreshesOnly();
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        if (!editor->isHidden())
            button("SpeedButton17")->click();
        openOnFolder(r.operation);
        r.set();
        QComboBox *box = combo(r.box);
        // Caret between "x" and "y" with nothing selected, so the chosen "@@" is inserted there,
        // giving "x@@y" with the caret at 1 + 2 = 3.
        selectIn(box, QStringLiteral("xy"), 1, 0);
        // Drops the refreshes caused by opening the page and by the row's setup, so only the
        // button's own refreshes are compared.
        takeRefreshes();
        chooseNext("RadioButton4");
        QTest::mouseClick(button(r.button), Qt::LeftButton);
        EXPECT_EQ(box->currentText(), QStringLiteral("x@@y"));
        EXPECT_EQ(takeRefreshes(), r.refreshes);
        // A refresh must not take the focus from the box (the combo or its line edit both count)
        // nor move the caret from after the inserted string.
        if (r.refreshes) {
            EXPECT_TRUE(editor->focusWidget() == box || editor->focusWidget() == box->lineEdit())
                << editor->focusWidget()->objectName().toStdString();
            EXPECT_EQ(box->lineEdit()->cursorPosition(), 3);
        }
    }
    // The Change page's button leaves the refresh to the delayed one of an edit.
    button("SpeedButton17")->click();
    openOnFolder(Operation::Change);
    selectIn(combo("ComboBox7"), QStringLiteral("new"), 3, 0);
    takeRefreshes();
    chooseNext("RadioButton1");
    QTest::mouseClick(button("Button8"), Qt::LeftButton);
    EXPECT_EQ(combo("ComboBox7")->currentText(), QStringLiteral("new$$$")); // no listed paths: three digits
    EXPECT_EQ(takeRefreshes(), 0);
    // The edit arms Timer4 instead of refreshing at once. Calling Timer4Timer runs its tick
    // without waiting for the delay.
    ASSERT_TRUE(editor->Timer4->isActive());
    editor->Timer4Timer();
    EXPECT_EQ(takeRefreshes(), 1);
}

TEST_F(EditorHistory, AnEditInAHistoryBoxRefreshesOnceAfterTheDelay)
{
    makeFiles({QStringLiteral("a.txt")});
    const struct
    {
        const char *what;
        Operation operation;
        std::function<void()> set;
        const char *box;
        const char *keys;
        bool armed;
        int refreshes; // at the tick
    } rows[] = {
        {"new string with the old one", Operation::Replace, [&] { type("Edit20", QStringLiteral("a")); },
         "ComboBox8", "xyz", true, 1},
        {"new string without the old one", Operation::Replace, [&] { type("Edit20", QString()); },
         "ComboBox8", "x", false, 0},
        {"HEAD unchecked", Operation::Insert, [] {}, "ComboBox10", "x", true, 0},
        {"HEAD checked", Operation::Insert, [&] { check("CheckBox2", true); }, "ComboBox10", "x", true, 1},
        {"END checked", Operation::Insert, [&] { check("CheckBox3", true); }, "ComboBox11", "x", true, 1},
        {"string to insert without the existing string", Operation::Insert,
         [&] { check("RadioButton3", true); }, "ComboBox9", "x", false, 0},
        {"string to insert", Operation::Insert,
         [&] {
             check("RadioButton3", true);
             type("Edit4", QStringLiteral("a"));
         },
         "ComboBox9", "x", true, 1},
        {"new name of blanks", Operation::Change, [] {}, "ComboBox7", "  ", false, 0},
        {"new name", Operation::Change, [] {}, "ComboBox7", "n", true, 1},
        {"realtime preview off", Operation::Change, [&] { setRealtimePreview(false); }, "ComboBox7", "n",
         false, 0},
    };
    countRefreshesOnly();
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        if (!editor->isHidden())
            button("SpeedButton17")->click();
        openOnFolder(r.operation);
        r.set();
        QComboBox *box = combo(r.box);
        // Emptying the box first means the typed keys are its whole text, so the caret's expected
        // end is the key count.
        box->setEditText(QString());
        box->setFocus();
        takeRefreshes();
        // Every key is a separate edit. For "xyz" that is three edits, none of which refreshes at
        // once, and the tick later refreshes once.
        QTest::keyClicks(box->lineEdit(), QString::fromLatin1(r.keys));
        EXPECT_EQ(takeRefreshes(), 0);
        // Rows with nothing worth previewing ("x" without the old string, blanks as a new name,
        // realtime preview off) do not arm the timer at all. "HEAD unchecked" arms it, but its
        // tick refreshes nothing.
        EXPECT_EQ(editor->Timer4->isActive(), r.armed);
        if (r.armed) {
            // The caret is moved away first, so the check after the tick proves that the tick puts
            // it back.
            box->lineEdit()->setCursorPosition(0);
            editor->Timer4Timer();
            // The caret goes back where the last edit left it.
            EXPECT_EQ(box->lineEdit()->cursorPosition(), int(qstrlen(r.keys)));
        }
        EXPECT_EQ(takeRefreshes(), r.refreshes);
        // Turns realtime preview back on after the row that turned it off, so every row starts
        // with it on.
        setRealtimePreview(true);
    }

    // Emptying the new string clears the preview list at once.
    button("SpeedButton17")->click();
    openOnFolder(Operation::Replace);
    type("Edit20", QStringLiteral("a"));
    combo("ComboBox8")->setEditText(QStringLiteral("b"));
    // One row is put into Form6's list so that its clearing can be seen.
    forms().Form6->AddRow(QStringLiteral("a.txt"), QStringLiteral("b.txt"));
    combo("ComboBox8")->setFocus();
    // Backspace removes the only character "b", leaving the new string empty.
    QTest::keyClick(combo("ComboBox8")->lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(forms().Form6->RowCount(), 0);
    EXPECT_FALSE(editor->Timer4->isActive());
}

TEST_F(EditorHistory, StringsARunUsedComeBackAfterARestart)
{
    makeFiles({QStringLiteral("a.txt"), QStringLiteral("b.txt")});
    setRealtimePreview(false);
    openOnFolder(Operation::Insert);
    check("CheckBox2", true);
    combo("ComboBox10")->setEditText(QStringLiteral("pre_"));
    combo("ComboBox11")->setEditText(QStringLiteral("unused")); // END is not checked
    clickRename();
    // HEAD is the only checked row, so each name gets "pre_" in front.
    EXPECT_EQ(entries(folder), QStringList({QStringLiteral("pre_a.txt"), QStringLiteral("pre_b.txt")}));
    // Although only ComboBox10 was used, all six boxes list "pre_", and "unused" was not added
    // because its row was off.
    for (const char *box : kHistoryBoxes)
        EXPECT_EQ(items(box), QStringList{QStringLiteral("pre_")}) << box;

    openOnFolder(Operation::Replace);
    type("Edit20", QStringLiteral("pre_"));
    combo("ComboBox8")->setEditText(QStringLiteral("post_"));
    // Enter in the new string renames.
    combo("ComboBox8")->setFocus();
    QTest::keyClick(combo("ComboBox8")->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(entries(folder), QStringList({QStringLiteral("post_a.txt"), QStringLiteral("post_b.txt")}));

    // A Remove run adds nothing.
    openOnFolder(Operation::Remove);
    type("Edit1", QStringLiteral("post_"));
    clickRename();
    EXPECT_EQ(entries(folder), QStringList({QStringLiteral("a.txt"), QStringLiteral("b.txt")}));

    restart();
    ASSERT_TRUE(waitForFirstTick());
    // The restart makes new forms, so the editor pointer is fetched again.
    editor = forms().Form1;
    openOnFolder(Operation::Change);
    // Newest first: "post_" from the second run comes before "pre_" from the first.
    for (const char *box : kHistoryBoxes)
        EXPECT_EQ(items(box), QStringList({QStringLiteral("post_"), QStringLiteral("pre_")})) << box;
    // The lists come without changing what the boxes show.
    EXPECT_EQ(combo("ComboBox7")->currentText(), QString());
}

TEST_F(EditorHistory, TheOptionsWindowsSizeDefaultAndClearReachTheSixBoxes)
{
    ASSERT_TRUE(waitForFirstTick());
    // Writes 25 entries into the history file the boxes load, more than the Default size but fewer
    // than 30.
    ASSERT_TRUE(writeTextLines(dataFolder() + QStringLiteral("Newname.txt"), numbered(25)));
    TForm7 *options = forms().Form7;
    auto *size = options->findChild<QLineEdit *>(QStringLiteral("Edit2"));
    const struct
    {
        const char *what;
        std::function<void()> act;
        int entries;
    } steps[] = {
        {"raised to 30", [&] { size->setText(QStringLiteral("30")); }, 25},
        {"Default (20)", [&] { options->Button6Click(); }, 20},
        {"lowered to 4", [&] { size->setText(QStringLiteral("4")); }, 4},
    };
    makeFiles({QStringLiteral("a.txt")});
    openOnFolder(Operation::Insert);
    for (const auto &s : steps) {
        SCOPED_TRACE(s.what);
        // Each step shows the Options window again, changes it and applies with Button1, as a user
        // would.
        options->FormShow();
        s.act();
        options->Button1Click();
        for (const char *box : kHistoryBoxes)
            EXPECT_EQ(items(box), numbered(s.entries)) << box;
    }
    // Clear empties every list; the boxes keep what they show.
    combo("ComboBox10")->setEditText(QStringLiteral("typed"));
    // Clear asks for confirmation; the queued Yes lets it proceed.
    prompter->answers.push_back(BoxAnswer::Yes);
    options->Button4Click();
    for (const char *box : kHistoryBoxes)
        EXPECT_EQ(combo(box)->count(), 0) << box;
    EXPECT_EQ(combo("ComboBox10")->currentText(), QStringLiteral("typed"));
}
