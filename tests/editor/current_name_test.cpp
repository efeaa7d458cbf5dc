// The current-name display in the editor: which box a mouse selection is copied into, when
// leaving the display refreshes the preview, the insert position, the input boxes' presses,
// the selection a run reads after the focus moved, and the context menu.
#include "run_fixture.h"

#include "current_name_display.h"
#include "editor_current_name.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QTest>

// Every test works on a folder of holiday_2024.jpg and weekend_2025.jpg with the editor opened on
// the first, so display positions count within holiday_2024: positions 8 to 12 span "2024".
class CurrentNameTest : public RunTest
{
protected:
    void SetUp() override
    {
        RunTest::SetUp();
        makeFiles({QStringLiteral("holiday_2024.jpg"), QStringLiteral("weekend_2025.jpg")});
    }

    // The editor's current-name display, found by its object name.
    CurrentNameDisplay *display() const { return w<CurrentNameDisplay>("RichEdit2"); }
    // A point of the display where a press puts the caret before the character at position.
    QPoint at(int position) const
    {
        CurrentNameDisplay *d = display();
        const int y = d->height() / 2;
        // Scans left to right at half height and returns the first x whose caret position matches;
        // with no match the failure is recorded and the left edge returned, so the test goes on.
        for (int x = 0; x < d->width(); ++x) {
            if (d->cursorPositionAt(QPoint(x, y)) == position)
                return {x, y};
        }
        ADD_FAILURE() << "no point for position " << position;
        return {0, y};
    }
    // Drags over the display from one character position to another.
    void drag(int from, int to) const
    {
        // Press, move and release as separate events select from..to; with from equal to to this
        // is a plain click, as the refresh rows with nothing selected use.
        QTest::mousePress(display(), Qt::LeftButton, {}, at(from));
        QTest::mouseMove(display(), at(to));
        QTest::mouseRelease(display(), Qt::LeftButton, {}, at(to));
    }
    void leave() const
    {
        // The Leave event is sent straight to the display, so no real pointer has to move.
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(display(), &event);
    }
    // The editor on the operation, from the list again.
    void reopen(Operation operation)
    {
        // Going back to the list first, when the editor shows, makes openOnFolder open it anew, so
        // each row starts from an editor opened from the list.
        if (!editor->isHidden())
            button("SpeedButton17")->click();
        openOnFolder(operation);
        // All positions the tests use count within this name, so the first file must be the one
        // shown.
        ASSERT_TRUE(display()->text().startsWith(QStringLiteral("holiday_2024")));
    }
    // Every input box empty, the drop-down lists and the insert rows at their first state.
    void clearInputs()
    {
        // Radio buttons are left as they are; each row checks its own.
        for (const char *box : kBoxes)
            setTextOf(box, QString());
        for (const char *box : {"ComboBox8", "ComboBox9", "ComboBox12"})
            setTextOf(box, QString());
        for (const char *box : {"ComboBox13", "ComboBox14", "ComboBox2"})
            pick(box, 0);
        for (const char *box : {"CheckBox2", "CheckBox3", "CheckBox4"})
            check(box, false);
    }
    // An input box's text, edit or combo.
    QString textOf(const char *name) const
    {
        QWidget *box = w(name);
        if (auto *c = qobject_cast<QComboBox *>(box))
            return c->currentText();
        // Any other widget is taken as a QLineEdit, so only names of line edits or combo boxes may
        // be passed.
        return static_cast<QLineEdit *>(box)->text();
    }
    void setTextOf(const char *name, const QString &text) const
    {
        QWidget *box = w(name);
        if (auto *c = qobject_cast<QComboBox *>(box))
            c->setEditText(text);
        else
            static_cast<QLineEdit *>(box)->setText(text);
    }
    // The boxes a selection may be copied into; ComboBox7 is the only combo box among them, and
    // the copy test fills each one to see that only the target changes.
    static constexpr const char *kBoxes[] = {"Edit1",  "Edit2",  "Edit10",   "Edit11", "Edit12",
                                             "Edit13", "Edit15", "Edit14",   "Edit16", "Edit20",
                                             "Edit4",  "Edit17", "ComboBox7"};
};

TEST_F(CurrentNameTest, ASelectionIsCopiedIntoTheBoxOfThePageAndMode)
{
    const struct
    {
        const char *what;
        Operation operation;
        // Checked in order; the entry "BETWEEN" instead picks item 2 of ComboBox2.
        std::vector<const char *> radios;
        // The AutoCopyTarget value as a press in a box sets it (1 for Edit1, 5 for Edit12, 0 for
        // Edit4, per the press test below); the row shows which box the page and mode pick for it,
        // so code 5 in the plain remove mode still copies into Edit1.
        int code;
        const char *box; // "" = nothing is copied
        // Refreshes expected when the display is left, 0 where the page's inputs call for none.
        int refreshAtLeave;
    } rows[] = {
        {"remove strings", Operation::Remove, {"RadioButton6"}, 1, "Edit1", 1},
        {"remove strings, second box pressed", Operation::Remove, {"RadioButton6"}, 2, "Edit2", 1},
        {"remove strings, third box pressed", Operation::Remove, {"RadioButton6"}, 3, "Edit10", 1},
        {"remove strings, another page's box pressed", Operation::Remove, {"RadioButton6"}, 5, "Edit1", 1},
        {"between two strings", Operation::Remove, {"RadioButton7", "RadioButton13"}, 4, "Edit11", 1},
        {"between two strings, second", Operation::Remove, {"RadioButton7", "RadioButton13"}, 5, "Edit12", 1},
        {"part by mouse", Operation::Remove, {"RadioButton7", "RadioButton12"}, 5, "", 1},
        {"all numbers", Operation::Remove, {"RadioButton7", "RadioButton35"}, 1, "", 0},
        {"clean symbols", Operation::Remove, {"RadioButton23"}, 1, "Edit15", 0},
        {"clean symbols, also erase pressed", Operation::Remove, {"RadioButton23"}, 7, "Edit13", 0},
        {"keep strings", Operation::Remove, {"RadioButton25", "RadioButton29"}, 9, "Edit14", 1},
        {"keep strings after the between box",
         Operation::Remove,
         {"RadioButton25", "RadioButton29"},
         5,
         "Edit14",
         1},
        {"keep strings, second", Operation::Remove, {"RadioButton25", "RadioButton29"}, 10, "Edit16", 1},
        {"keep the part by mouse", Operation::Remove, {"RadioButton25", "RadioButton30"}, 10, "", 1},
        {"replace a string", Operation::Replace, {"RadioButton18"}, 1, "Edit20", 1},
        {"replace the length by mouse", Operation::Replace, {"RadioButton19"}, 1, "", 1},
        {"new full name, special strings replaced", Operation::Change, {"RadioButton14"}, 1, "ComboBox7", 0},
        {"case of the name", Operation::Change, {"RadioButton15"}, 1, "", 0},
        {"insert to string", Operation::Insert, {"RadioButton3"}, 1, "Edit4", 1},
        {"insert to string, second box pressed but not BETWEEN",
         Operation::Insert,
         {"RadioButton3"},
         6,
         "Edit4",
         1},
        {"insert BETWEEN, second box pressed",
         Operation::Insert,
         {"RadioButton3", "BETWEEN"},
         6,
         "Edit17",
         1},
        {"insert BETWEEN, first box pressed", Operation::Insert, {"RadioButton3", "BETWEEN"}, 0, "Edit4", 1},
        {"insert to position", Operation::Insert, {"RadioButton9", "CheckBox4"}, 1, "", 1},
        {"extension", Operation::Extension, {}, 1, "", 0},
    };
    // takeRefreshes returns the refreshes counted since its last call; calls whose result is
    // ignored clear the count.
    countRefreshesOnly();
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        // Each row reopens the editor and clears every input before checking its radio buttons, so
        // no row sees another's text.
        reopen(r.operation);
        clearInputs();
        for (const char *radio : r.radios) {
            if (QLatin1String(radio) == QLatin1String("BETWEEN"))
                pick("ComboBox2", 2);
            else
                check(radio, true);
        }
        // Every box gets text other than the selection, so the one box the copy changes stands
        // out, and the page's inputs are filled for the refresh at leave.
        for (const char *box : kBoxes)
            setTextOf(box, QStringLiteral("a$$b"));
        for (const char *box : {"ComboBox8", "ComboBox9", "ComboBox12"})
            setTextOf(box, QStringLiteral("new"));
        // Set directly, as a press in the matching box would set it.
        editorState().AutoCopyTarget = r.code;
        takeRefreshes();

        drag(8, 12);
        EXPECT_EQ(display()->selectedText(), QStringLiteral("2024"));
        for (const char *box : kBoxes) {
            // Rows with an empty box match none, so every box must still hold a$$b.
            const bool target = QLatin1String(box) == QLatin1String(r.box);
            EXPECT_EQ(textOf(box), target ? QStringLiteral("2024") : QStringLiteral("a$$b")) << box;
        }
        // The copies refresh nothing themselves (nor arm the history combos' timer); leaving the
        // display refreshes once where the page's inputs are complete.
        EXPECT_EQ(takeRefreshes(), 0);
        EXPECT_FALSE(editor->Timer4->isActive());
        leave();
        EXPECT_EQ(takeRefreshes(), r.refreshAtLeave);
        EXPECT_FALSE(editorState().SelectingCurrentName);
    }

    // A plain click copies nothing; neither does a selection with the automatic copy off.
    reopen(Operation::Remove);
    // With Edit1 empty, neither the click at 3 nor the drag over 0..7 with Autocopy off may put
    // text into it.
    check("RadioButton6", true);
    setTextOf("Edit1", QString());
    QTest::mouseClick(display(), Qt::LeftButton, {}, at(3));
    setOption(&ProgramOptions::Autocopy, false);
    drag(0, 7);
    EXPECT_EQ(textOf("Edit1"), QString());
    setOption(&ProgramOptions::Autocopy, true);
    // The keyboard extends a selection begun with the mouse while the mouse stays over it.
    QTest::mousePress(display(), Qt::LeftButton, {}, at(0));
    display()->setSelection(0, 3);
    EXPECT_EQ(textOf("Edit1"), QStringLiteral("hol"));
    leave();
    display()->setSelection(0, 5);
    EXPECT_EQ(textOf("Edit1"), QStringLiteral("hol"));
}

TEST_F(CurrentNameTest, LeavingTheDisplayRefreshesOnlyWhenThePagesInputsAreComplete)
{
    const struct
    {
        const char *what;
        Operation operation;
        std::function<void()> set;
        // 0 makes the drag a plain click: the Replace row with a new string then refreshes
        // nothing, while the Insert CURSOR row refreshes after a click.
        int selected; // characters selected before leaving
        int refreshes;
    } rows[] = {
        {"remove strings, all empty", Operation::Remove, [] {}, 4, 0},
        {"remove strings, the third filled", Operation::Remove, [&] { type("Edit10", "x"); }, 4, 1},
        {"from a string to the end", Operation::Remove,
         [&] {
             check("RadioButton7", true);
             check("RadioButton13", true);
             type("Edit11", "a");
             pick("ComboBox14", 1);
         },
         4, 1},
        {"from a string to a missing string", Operation::Remove,
         [&] {
             check("RadioButton7", true);
             check("RadioButton13", true);
             type("Edit11", "a");
         },
         4, 0},
        {"from the head to a string", Operation::Remove,
         [&] {
             check("RadioButton7", true);
             check("RadioButton13", true);
             pick("ComboBox13", 1);
             type("Edit12", "b");
         },
         4, 1},
        {"keep strings, second filled", Operation::Remove,
         [&] {
             check("RadioButton25", true);
             check("RadioButton29", true);
             type("Edit16", "k");
         },
         4, 1},
        {"keep strings, both empty", Operation::Remove,
         [&] {
             check("RadioButton25", true);
             check("RadioButton29", true);
         },
         4, 0},
        {"replace with a new string", Operation::Replace, [&] { setTextOf("ComboBox8", "n"); }, 4, 1},
        {"replace after a plain click", Operation::Replace, [&] { setTextOf("ComboBox8", "n"); }, 0, 0},
        {"replace without a new string", Operation::Replace, [] {}, 4, 0},
        {"CURSOR with its text", Operation::Insert,
         [&] {
             check("CheckBox4", true);
             setTextOf("ComboBox12", "c");
         },
         0, 1},
        {"position without CURSOR", Operation::Insert, [&] { setTextOf("ComboBox12", "c"); }, 0, 0},
        {"BETWEEN without its second string", Operation::Insert,
         [&] {
             check("RadioButton3", true);
             setTextOf("ComboBox9", "i");
             type("Edit4", "e");
             pick("ComboBox2", 2);
         },
         4, 0},
        {"BETWEEN complete", Operation::Insert,
         [&] {
             check("RadioButton3", true);
             setTextOf("ComboBox9", "i");
             type("Edit4", "e");
             pick("ComboBox2", 2);
             type("Edit17", "s");
         },
         4, 1},
        {"change", Operation::Change, [&] { setTextOf("ComboBox7", "x"); }, 4, 0},
        {"realtime preview off", Operation::Remove,
         [&] {
             check("RadioButton7", true);
             setRealtimePreview(false);
         },
         4, 0},
    };
    countRefreshesOnly();
    // The boxes keep what the rows put in them.
    setOption(&ProgramOptions::Autocopy, false);
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        reopen(r.operation);
        clearInputs();
        r.set();
        takeRefreshes();
        // With selected 4 the drag runs from 2 to 6, over "lida".
        drag(2, 2 + r.selected);
        leave();
        // Only refreshes from the leave are counted, those caused by the row's own inputs having
        // been discarded by the takeRefreshes above.
        EXPECT_EQ(takeRefreshes(), r.refreshes);
        // A second leave without a press does nothing.
        leave();
        EXPECT_EQ(takeRefreshes(), 0);
        // Restored after every row, since the last row turns realtime preview off.
        setRealtimePreview(true);
    }
}

TEST_F(CurrentNameTest, APressFixesTheInsertPositionOnlyForInsertToPosition)
{
    // 12, so the row at the end presses after the last character.
    const int n = int(QStringLiteral("holiday_2024").size());
    const struct
    {
        const char *what;
        Operation operation;
        const char *radio;
        // A character position; InsertCursorPos becomes that plus one: press 0 gives 1, press 7
        // gives 8, press 12 gives 13.
        int press;
        int position; // InsertCursorPos afterwards (it was 99)
    } rows[] = {
        {"before the first character", Operation::Insert, "RadioButton9", 0, 1},
        {"after the last character", Operation::Insert, "RadioButton9", n, n + 1},
        {"inside", Operation::Insert, "RadioButton9", 7, 8},
        {"insert to string", Operation::Insert, "RadioButton3", 7, 99},
        {"another page", Operation::Remove, "RadioButton6", 7, 99},
    };
    countRefreshesOnly();
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        reopen(r.operation);
        check(r.radio, true);
        // 99 matches no position pressed, so a row expecting 99 shows the press wrote nothing.
        editorState().InsertCursorPos = 99;
        QTest::mouseClick(display(), Qt::LeftButton, {}, at(r.press));
        EXPECT_EQ(editorState().InsertCursorPos, r.position);
        leave();
    }
    // Back to the list forgets it.
    button("SpeedButton17")->click();
    EXPECT_EQ(editorState().InsertCursorPos, 0);
}

TEST_F(CurrentNameTest, APressInAnInputBoxChoosesTheCopyTargetAndDropsTheSelection)
{
    const struct
    {
        const char *box;
        // The AutoCopyTarget value a press in the box must set; Edit4 gives 0 and Edit17 gives 6.
        int code;
    } rows[] = {{"Edit1", 1},  {"Edit2", 2},  {"Edit10", 3},  {"Edit11", 4}, {"Edit12", 5}, {"Edit13", 7},
                {"Edit15", 8}, {"Edit14", 9}, {"Edit16", 10}, {"Edit4", 0},  {"Edit17", 6}};
    countRefreshesOnly();
    reopen(Operation::Insert);
    for (const auto &r : rows) {
        SCOPED_TRACE(r.box);
        // -1 is none of the codes, so the value read after the click can only have come from it.
        editorState().AutoCopyTarget = -1;
        // Selects "2024"; the press must keep its start at 8 and clear its length.
        display()->setSelection(8, 4);
        QTest::mouseClick(w(r.box), Qt::LeftButton);
        EXPECT_EQ(editorState().AutoCopyTarget, r.code);
        EXPECT_EQ(display()->selLength(), 0);
        EXPECT_EQ(display()->selStart(), 8);
    }
    // The Insert page's boxes refresh when the inputs of "Insert to string" are complete.
    check("RadioButton3", true);
    setTextOf("ComboBox9", QStringLiteral("i"));
    type("Edit4", QStringLiteral("e"));
    // Item 2 of ComboBox2 is the BETWEEN mode, leaving Edit17 as the only input the rows below
    // vary.
    pick("ComboBox2", 2);
    takeRefreshes();
    const struct
    {
        const char *what;
        const char *box;
        const char *second;
        bool realtime;
        int refreshes;
    } presses[] = {
        {"first box, BETWEEN without second", "Edit4", "", true, 0},
        {"second box, BETWEEN without second", "Edit17", "", true, 0},
        {"first box, complete", "Edit4", "s", true, 1},
        {"second box, complete", "Edit17", "s", true, 1},
        {"realtime preview off", "Edit4", "s", false, 0},
    };
    // Presses run in order on the same page, each row setting only Edit17 and the realtime switch.
    for (const auto &p : presses) {
        SCOPED_TRACE(p.what);
        // An empty second string leaves BETWEEN incomplete; "s" completes it.
        type("Edit17", QString::fromLatin1(p.second));
        setRealtimePreview(p.realtime);
        takeRefreshes();
        QTest::mouseClick(w(p.box), Qt::LeftButton);
        EXPECT_EQ(takeRefreshes(), p.refreshes);
        // The click must also leave the focus in the pressed box.
        EXPECT_EQ(editor->focusWidget(), w(p.box));
    }
}

TEST_F(CurrentNameTest, TheSelectionSurvivesAFocusChangeAndARunReadsIt)
{
    // RadioButton19 is the mode that takes the length by mouse, so a run reads the display's
    // selection.
    reopen(Operation::Replace);
    check("RadioButton19", true);
    drag(8, 12);
    leave();
    // Tab to the new string, then the Rename button.
    setTextOf("ComboBox8", QStringLiteral("2026"));
    // The focus moves as Tab would move it, first to the new string and then to the Rename button,
    // so the display has lost the focus when the run's settings are read and must still report
    // start 8, length 4.
    combo("ComboBox8")->setFocus(Qt::TabFocusReason);
    button("SpeedButton15")->setFocus(Qt::TabFocusReason);
    const RunSettings settings = editor->ReadRunSettings();
    EXPECT_EQ(settings.CurrentName.SelStart, 8);
    EXPECT_EQ(settings.CurrentName.SelLength, 4);
    EXPECT_EQ(settings.CurrentName.SelText, QStringLiteral("2024"));
}

TEST_F(CurrentNameTest, TheContextMenu)
{
    reopen(Operation::Remove);
    // The menu belongs to the current-name area rather than the display; its actions are looked up
    // by object name.
    QMenu *menu = editor->findChild<CurrentNameArea *>()->PopupMenu1;
    auto action = [menu](const char *name) { return menu->findChild<QAction *>(QString::fromLatin1(name)); };
    const struct
    {
        const char *what;
        const char *text;
        int start, length;
        // Decides the Discopy1 caption: 311 with the automatic copy on, 312 with it off.
        bool autoCopy;
        // Copy is enabled only with some text selected, Select All only when the text is not empty
        // and not already wholly selected.
        bool copy, selectAll;
        int caption;
    } rows[] = {
        {"part selected", "holiday_2024", 8, 4, true, true, true, 311},
        {"nothing selected", "holiday_2024", 3, 0, true, false, true, 311},
        {"all selected", "holiday_2024", 0, 12, false, true, false, 312},
        {"empty text", "", 0, 0, false, false, false, 312},
    };
    // Text, selection and switch are set before the popup, so the actions' states follow only from
    // them.
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        display()->setText(QString::fromLatin1(r.text));
        display()->setSelection(r.start, r.length);
        setOption(&ProgramOptions::Autocopy, r.autoCopy);
        // Called directly to bring the actions' states up to date for the row.
        editor->findChild<CurrentNameArea *>()->PopupMenu1Popup();
        EXPECT_EQ(action("CopyC1")->isEnabled(), r.copy);
        EXPECT_EQ(action("SelectAllA1")->isEnabled(), r.selectAll);
        EXPECT_EQ(action("Discopy1")->text(), GetLangText(r.caption));
    }

    // A right click opens the menu over the selection, which stays.
    display()->setText(QStringLiteral("holiday_2024"));
    display()->setSelection(8, 4);
    // The right click alone must not drop the selection; the context menu event that follows opens
    // the menu at the same point.
    QTest::mouseClick(display(), Qt::RightButton, {}, at(2));
    QContextMenuEvent request(QContextMenuEvent::Mouse, at(2), display()->mapToGlobal(at(2)));
    QApplication::sendEvent(display(), &request);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(action("CopyC1")->isEnabled());
    EXPECT_EQ(display()->selectedText(), QStringLiteral("2024"));
    action("CopyC1")->trigger();
    menu->close();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("2024"));
    action("SelectAllA1")->trigger();
    EXPECT_EQ(display()->selectedText(), QStringLiteral("holiday_2024"));

    // The switch turns the Options window's box; the settings file hears of it only when that
    // window saves.
    auto *autoCopyBox = forms().Form7->findChild<QAbstractButton *>(QStringLiteral("CheckBox4"));
    setOption(&ProgramOptions::Autocopy, true);
    const auto settingsBefore = settingsSection(QStringLiteral("Option"));
    // Each trigger flips the option and the box together.
    action("Discopy1")->trigger();
    EXPECT_FALSE(autoCopyBox->isChecked());
    EXPECT_FALSE(programOptions().Autocopy);
    action("Discopy1")->trigger();
    EXPECT_TRUE(autoCopyBox->isChecked());
    // The Option section is compared whole, so the two switches must have written nothing to the
    // settings file.
    EXPECT_EQ(settingsSection(QStringLiteral("Option")), settingsBefore);
}
