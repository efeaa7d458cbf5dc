// The Options window: loading from the settings file, the interlock, the number fields, OK,
// Cancel, Default, the history buttons, the language and icon-set lists, and the effect on
// the main window.
#include "program_fixture.h"

#include "editor_state.h"
#include "file_list_model.h"
#include "main_window.h"
#include "new_name_list_window.h"
#include "options_window.h"
#include "program_windows.h"
#include "quickstart_window.h"
#include "text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// The boolean keys with their check box, their default and their design state.
struct BoolKey
{
    // The [Option] key name as written in the settings file; it is also streamed into each failed
    // expectation, so a failure names the key.
    const char *key;
    // A pointer to a member of OptionsControls, so one table serves every box: `o().*(k.box)`
    // picks the check box out of a freshly found OptionsControls value.
    QCheckBox *OptionsControls::*box;
    // The state the Default button (Button6Click) sets and OK then stores; byDefault returns it.
    bool defaultValue;
    // The state a box keeps when no settings file exists or its key is absent or unreadable. In
    // this table it differs from defaultValue only for Confirm (CheckBox6: default false, design
    // true), which is why MissingOrUnreadableKeysTakeTheirDesignStates varies only that box.
    bool designState;
};

// Fifteen keys, CheckBox1 to CheckBox16 without CheckBox12, which the tests handle on its own.
// Options1 comes before Options3, so loops over this table meet the interlock between CheckBox1
// and CheckBox3 in that order.
const BoolKey kBoolKeys[] = {
    {"Options1", &OptionsControls::CheckBox1, false, false},
    {"Options2", &OptionsControls::CheckBox2, false, false},
    {"Options3", &OptionsControls::CheckBox3, true, true},
    {"Autocopy", &OptionsControls::CheckBox4, true, true},
    {"Capevery", &OptionsControls::CheckBox5, true, true},
    {"Confirm", &OptionsControls::CheckBox6, false, true},
    {"Contextmenu", &OptionsControls::CheckBox7, true, true},
    {"Endsound", &OptionsControls::CheckBox8, true, true},
    {"PreviewMax", &OptionsControls::CheckBox9, false, false},
    {"Checkbox", &OptionsControls::CheckBox10, true, true},
    {"Showguide", &OptionsControls::CheckBox11, true, true},
    {"Showhiddenfile", &OptionsControls::CheckBox13, false, false},
    {"Showsysfile", &OptionsControls::CheckBox14, false, false},
    {"AutoPreview", &OptionsControls::CheckBox15, true, true},
    {"Autoloadfolder", &OptionsControls::CheckBox16, true, true},
};

// Every [Option] key set away from its default.
const char *const kNonDefaultSettings = "[Option]\n"
                                        "Options1=1\nOptions2=1\nOptions3=0\nAutocopy=0\nCapevery=0\n"
                                        "Confirm=1\nContextmenu=0\nEndsound=0\nPreviewMax=1\nCheckbox=0\n"
                                        "Showguide=0\nShowhiddenfile=1\nShowsysfile=1\nAutoPreview=0\n"
                                        "Autoloadfolder=0\nPrenum=345\nListnum=7\nFoldernum=25\n";

// The expected state of the boxes after loading kNonDefaultSettings (the interlock leaves
// Options1 on and Options3 off as stored).
bool nonDefault(const BoolKey &k)
{
    // Predicate for expectBoxes and expectStoredBoxes: the opposite of each default, which matches
    // kNonDefaultSettings key by key (for example Autocopy default true, stored 0; Confirm default
    // false, stored 1).
    return !k.defaultValue;
}

// Predicate for the state after the Default button, both in the controls and in the file after OK.
bool byDefault(const BoolKey &k)
{
    return k.defaultValue;
}

// Reads literals as UTF-8 so non-ASCII expected rows and captions compare equal to the program's
// QStrings.
QString q(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

// Fixture on top of ProgramTest; every helper reaches the Options window's controls through o() at
// the moment of use, so helpers keep working across restart().
class Options : public ProgramTest
{
protected:
    // Starts the program and lets the first timer tick load the options.
    void startLoaded()
    {
        // ASSERT_TRUE inside a void helper returns only from this helper, not from the calling
        // test; the test goes on even if the first tick never came.
        start();
        ASSERT_TRUE(waitForFirstTick());
    }

    // Starts again in the same program folder, as a new run would, with the options loaded.
    void restart()
    {
        // The settings file written before this call is what the new run loads on its first tick.
        ProgramTest::restart();
        ASSERT_TRUE(waitForFirstTick());
    }

    TForm7 *options() const { return forms().Form7; }
    // Returns OptionsControls by value and calls FindOptionsControls each time, so no control
    // pointers are held across a restart.
    OptionsControls o() const { return FindOptionsControls(forms().Form7); }

    // Uses show(), which returns at once, so a test can work the window's controls directly;
    // MainWindowTimerIsStoppedWhileTheWindowIsOpen opens it through the main window instead.
    TForm7 *openOptions()
    {
        options()->show();
        return options();
    }

    // A missing file gives a marker instead of empty bytes, so a before/after comparison cannot
    // pass by matching an empty file against an absent one.
    QByteArray settingsBytes() const
    {
        QFile file(settingsFile());
        if (!file.open(QIODevice::ReadOnly))
            return QByteArray("<missing>");
        return file.readAll();
    }

    // Sets every option control away from its default (numbers inside their ranges).
    void setControlsAwayFromDefaults()
    {
        // Runs in table order: checking CheckBox1 unchecks CheckBox3, and unchecking CheckBox3
        // afterwards leaves CheckBox1 on, so the result is 1 on and 3 off, matching nonDefault.
        for (const BoolKey &k : kBoolKeys)
            (o().*(k.box))->setChecked(!k.defaultValue);
        o().CheckBox1->setChecked(true); // the interlock leaves CheckBox3 off
        // 345, 7 and 25 lie inside the limits 1000, 100 and 30, so setting them raises no message
        // box.
        o().Edit1->setText(QStringLiteral("345"));
        o().Edit2->setText(QStringLiteral("7"));
        o().Edit3->setText(QStringLiteral("25"));
    }

    // expected maps each key to its wanted state; the key is streamed so a failure names it.
    void expectBoxes(const std::function<bool(const BoolKey &)> &expected)
    {
        for (const BoolKey &k : kBoolKeys)
            EXPECT_EQ((o().*(k.box))->isChecked(), expected(k)) << k.key;
    }

    // Checks both the text and the up-down position, because each field and its spinner are
    // expected to agree.
    void expectNumbers(int prenum, int listnum, int foldernum)
    {
        EXPECT_EQ(o().Edit1->text(), QString::number(prenum));
        EXPECT_EQ(o().Edit2->text(), QString::number(listnum));
        EXPECT_EQ(o().Edit3->text(), QString::number(foldernum));
        EXPECT_EQ(o().UpDown1->position(), prenum);
        EXPECT_EQ(o().UpDown2->position(), listnum);
        EXPECT_EQ(o().UpDown3->position(), foldernum);
    }

    // The [Option] keys of the settings file as written: each box's key "1" or "0" by
    // expected(), the numbers as given.
    void expectStoredBoxes(const std::function<bool(const BoolKey &)> &expected)
    {
        // value() returns an empty QString for an absent key, so a missing key fails against both
        // "1" and "0".
        const QMap<QString, QString> option = settingsSection(QStringLiteral("Option"));
        for (const BoolKey &k : kBoolKeys)
            EXPECT_EQ(option.value(QString::fromLatin1(k.key)), QLatin1String(expected(k) ? "1" : "0"))
                << k.key;
    }

    // Numbers are compared as the text stored in the file, not parsed.
    void expectStoredNumbers(int prenum, int listnum, int foldernum)
    {
        const QMap<QString, QString> option = settingsSection(QStringLiteral("Option"));
        EXPECT_EQ(option.value(QStringLiteral("Prenum")), QString::number(prenum));
        EXPECT_EQ(option.value(QStringLiteral("Listnum")), QString::number(listnum));
        EXPECT_EQ(option.value(QStringLiteral("Foldernum")), QString::number(foldernum));
    }

    // The main window follows the option "Use CheckBox in file list".
    void expectCheckBoxRule(bool shown)
    {
        // With check boxes shown, the seven check actions are visible and the two selection
        // actions hidden; with them off it is the other way round.
        EXPECT_EQ(ui.ListModel->checkBoxesShown(), shown);
        for (QAction *item : {ui.CheckAll1, ui.UncheckAll1, ui.Inversecheck1, ui.OnlyCheckthese1,
                              ui.OnlyUncheckthese1, ui.CheckThese1, ui.UncheckThese1})
            EXPECT_EQ(item->isVisible(), shown) << item->objectName().toStdString();
        EXPECT_EQ(ui.SelectAll1->isVisible(), !shown);
        EXPECT_EQ(ui.Inverseselect1->isVisible(), !shown);
        // isHidden() tests the widget's own hidden flag, while isVisible() would also depend on
        // every parent being shown.
        EXPECT_EQ(!ui.CheckBox2->isHidden(), shown);
    }

    // The New name list window's memo.
    QPlainTextEdit *memo1() const { return namedChild<QPlainTextEdit>(forms().Form8, "Memo1"); }

    // Collects the visible texts of all rows in order, for comparing whole lists and for finding a
    // row by name.
    QStringList rows(QListWidget *list) const
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts.append(list->item(i)->text());
        return texts;
    }

    // Same for the main window's folder box, ComboBox1.
    QStringList folderBoxItems() const
    {
        QStringList items;
        for (int i = 0; i < ui.ComboBox1->count(); ++i)
            items.append(ui.ComboBox1->itemText(i));
        return items;
    }
};

// --- Loading ---------------------------------------------------------------------------

TEST_F(Options, LoadingPutsEveryStoredValueIntoItsControl)
{
    // Written before start so the first timer tick reads it.
    writeSettings(q(kNonDefaultSettings));
    startLoaded();

    expectBoxes(nonDefault);
    expectNumbers(345, 7, 25);
    // Checkbox=0 in kNonDefaultSettings turns the file-list check boxes off.
    expectCheckBoxRule(false);
    // Loading is expected to raise no message box at all.
    EXPECT_TRUE(prompter->boxes.isEmpty()) << prompter->texts().join(u'|').toStdString();
}

TEST_F(Options, WithoutSettingsFileTheControlsKeepTheirStates)
{
    startLoaded();
    // Starting alone does not create the settings file.
    ASSERT_FALSE(QFileInfo::exists(settingsFile()));
    expectBoxes([](const BoolKey &k) { return k.designState; });
    // 20, 20 and 10 are the design numbers; the Default button sets the same values (see
    // DefaultSetsTheDefaultsWithoutWriting).
    expectNumbers(20, 20, 10);

    // Nothing is read, so states set in the window stand.
    o().CheckBox2->setChecked(true);
    o().CheckBox6->setChecked(false);
    o().Edit1->setText(QStringLiteral("44"));
    // Calling LoadOptions directly runs the loader again on the running program; with no file it
    // changes nothing.
    main->LoadOptions();
    EXPECT_TRUE(o().CheckBox2->isChecked());
    EXPECT_FALSE(o().CheckBox6->isChecked());
    EXPECT_EQ(o().Edit1->text(), QStringLiteral("44"));
}

TEST_F(Options, MissingOrUnreadableKeysTakeTheirDesignStates)
{
    struct Case
    {
        const char *settings;
        bool confirm;
    };
    // Each case leaves every key but Confirm absent or unreadable: Endsound=1 equals its design
    // state anyway, a [Form]-only file has no [Option] section, "yes" is not read as 1, and
    // non-numeric numbers fall back to 20, 20, 10.
    const Case cases[] = {
        {"[Option]\nConfirm=1\n", true},
        // Without the key the confirmation box stays checked, as it is by design, although
        // the Default button unchecks it.
        {"[Option]\nEndsound=1\n", true},
        {"[Form]\nLeft=10\n", true},
        {"[Option]\nConfirm=yes\n", true},
        // A stored key keeps its value.
        {"[Option]\nConfirm=0\n", false},
        {"[Option]\nConfirm=1\nPrenum=abc\nListnum=\nFoldernum=x1\n", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.settings);
        writeSettings(q(c.settings));
        // A restart per case, so each file is loaded by a fresh run before the loader is called
        // again.
        restart();
        // Every box away from its design state first, so the loader has to set each one.
        setControlsAwayFromDefaults();
        // setControlsAwayFromDefaults leaves CheckBox6 checked, which equals its design state, so
        // it is unchecked here to make the loader visibly set it.
        o().CheckBox6->setChecked(false);
        main->LoadOptions();
        expectBoxes([&](const BoolKey &k) {
            // Compares member pointers to single out the Confirm box.
            return k.box == &OptionsControls::CheckBox6 ? c.confirm : k.designState;
        });
        expectNumbers(20, 20, 10);
        // No Checkbox key is readable in any case, so its design state (true) shows the check
        // boxes.
        expectCheckBoxRule(true);
    }
}

TEST_F(Options, LoadingRunsTheInterlockInKeyOrder)
{
    struct Case
    {
        const char *settings;
        bool box1;
        bool box3;
    };
    // Options1 is applied before Options3. Traced: 1,1 checks box1 (unchecking box3), then checks
    // box3 (unchecking box1), giving off/on; 1,0 leaves on/off; 0,0 unchecks box1 (checking box3),
    // then unchecks box3, giving off/off; 0,1 gives off/on.
    const Case cases[] = {
        {"[Option]\nOptions1=1\nOptions3=1\n", false, true},
        {"[Option]\nOptions1=1\nOptions3=0\n", true, false},
        {"[Option]\nOptions1=0\nOptions3=0\n", false, false},
        {"[Option]\nOptions1=0\nOptions3=1\n", false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.settings);
        writeSettings(q(c.settings));
        restart();
        // Both start states for CheckBox1, because setChecked with the current state emits no
        // toggled signal, so the interlock could fire in one run and not the other; the result
        // must not depend on it.
        for (bool start1 : {false, true}) {
            o().CheckBox1->setChecked(start1);
            main->LoadOptions();
            EXPECT_EQ(o().CheckBox1->isChecked(), c.box1) << "CheckBox1 before: " << start1;
            EXPECT_EQ(o().CheckBox3->isChecked(), c.box3) << "CheckBox1 before: " << start1;
        }
    }
}

TEST_F(Options, FolderHistoryFillsAnEmptyFolderBoxUpToTheStoredSize)
{
    struct Case
    {
        const char *form;
        QStringList items;
    };
    // With Foldernum=3, indexes 0 to 2 are read: an empty Folder1 is skipped but still uses up an
    // index, so /d is not reached and only two items appear.
    const Case cases[] = {
        {"Folder0=/a\nFolder1=/b\nFolder2=/c\nFolder3=/d\nFolder4=/e\n", {"/a", "/b", "/c"}},
        {"Folder0=/a\nFolder1=\nFolder2=/c\nFolder3=/d\nFolder4=/e\n", {"/a", "/c"}},
        // Reading stops at the first missing index.
        {"Folder0=/a\nFolder2=/c\nFolder3=/d\n", {"/a"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.form);
        writeSettings(QStringLiteral("[Option]\nFoldernum=3\n[Form]\n") + q(c.form));
        restart();
        EXPECT_EQ(folderBoxItems(), c.items);
        // Filling the history leaves the box's edit text blank.
        EXPECT_EQ(ui.ComboBox1->currentText(), QString());
    }

    // A folder box that already holds items is left alone.
    ui.ComboBox1->clear();
    ui.ComboBox1->addItem(QStringLiteral("/kept"));
    main->LoadOptions();
    EXPECT_EQ(folderBoxItems(), QStringList{QStringLiteral("/kept")});
}

// --- The window's own rules --------------------------------------------------------------

TEST_F(Options, InterlockOfExitAutomaticallyAndDisplayResult)
{
    startLoaded();
    openOptions();
    // Checking CheckBox1 unchecks CheckBox3.
    o().CheckBox3->setChecked(true);
    o().CheckBox1->setChecked(true);
    EXPECT_FALSE(o().CheckBox3->isChecked());
    // Unchecking CheckBox1 checks CheckBox3.
    o().CheckBox1->setChecked(false);
    EXPECT_TRUE(o().CheckBox3->isChecked());
    // Checking CheckBox3 unchecks CheckBox1.
    o().CheckBox1->setChecked(true);
    o().CheckBox3->setChecked(true);
    EXPECT_FALSE(o().CheckBox1->isChecked());
    // Unchecking CheckBox3 leaves CheckBox1 as it is.
    o().CheckBox3->setChecked(false);
    EXPECT_FALSE(o().CheckBox1->isChecked());
    EXPECT_FALSE(o().CheckBox3->isChecked());

    // The same through mouse clicks.
    QTest::mouseClick(o().CheckBox1, Qt::LeftButton);
    EXPECT_TRUE(o().CheckBox1->isChecked());
    EXPECT_FALSE(o().CheckBox3->isChecked());
    QTest::mouseClick(o().CheckBox3, Qt::LeftButton);
    EXPECT_TRUE(o().CheckBox3->isChecked());
    EXPECT_FALSE(o().CheckBox1->isChecked());
}

TEST_F(Options, NumberFieldsKeepTheirLimits)
{
    struct Case
    {
        const char *edit;
        const char *before;
        const char *typed;
        const char *after;
        // "" marks a case that expects no message box.
        const char *boxText; // "" = no box
        // Every box is checked with the Warning icon and an Ok button, whatever its caption.
        const char *boxCaption;
    };
    // Limits: Edit1 at most 1000 and at least 1 (0 becomes 1 silently), Edit2 at most 100, Edit3
    // at most 30, both accepting 0. A value over the limit is cut to it with an Information box;
    // text that is not a whole number, or empty, brings back the previous text with an Error box.
    const Case cases[] = {
        {"Edit1", "20", "1500", "1000", "Sorry! Maximum is 1000.", "Information"},
        {"Edit1", "20", "1000", "1000", "", ""},
        {"Edit1", "20", "1001", "1000", "Sorry! Maximum is 1000.", "Information"},
        {"Edit2", "20", "101", "100", "Sorry! Maximum is 100.", "Information"},
        {"Edit2", "20", "100", "100", "", ""},
        {"Edit3", "10", "31", "30", "Sorry! Maximum is 30.", "Information"},
        {"Edit3", "10", "30", "30", "", ""},
        {"Edit3", "10", "100", "30", "Sorry! Maximum is 30.", "Information"},
        {"Edit1", "20", "0", "1", "", ""},
        {"Edit2", "20", "0", "0", "", ""},
        {"Edit3", "10", "0", "0", "", ""},
        {"Edit1", "55", "x", "55", "Please input a number!", "Error"},
        {"Edit1", "55", "", "55", "Please input a number!", "Error"},
        {"Edit1", "55", "5.5", "55", "Please input a number!", "Error"},
        {"Edit2", "12", "12a", "12", "Please input a number!", "Error"},
        {"Edit2", "12", "", "12", "Please input a number!", "Error"},
        {"Edit3", "7", "x", "7", "Please input a number!", "Error"},
        {"Edit3", "7", "", "7", "Please input a number!", "Error"},
    };
    startLoaded();
    openOptions();
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.edit) + " <- \"" + c.typed + "\"");
        // Looked up by object name so the cases can name their field as a string.
        auto *edit = options()->findChild<QLineEdit *>(QString::fromLatin1(c.edit));
        ASSERT_NE(edit, nullptr);
        // The starting text is in range and raises no box; boxes are cleared next anyway so only
        // the typed value's box is counted.
        edit->setText(q(c.before));
        prompter->boxes.clear();
        // An Ok answer is queued only for the one box the case expects.
        if (*c.boxText != 0)
            prompter->answers.push_back(BoxAnswer::Ok);
        // The check happens inside setText, so the corrected text can be read on the next line.
        edit->setText(q(c.typed));
        EXPECT_EQ(edit->text(), q(c.after));
        if (*c.boxText == 0) {
            EXPECT_TRUE(prompter->boxes.isEmpty()) << prompter->texts().join(u'|').toStdString();
            continue;
        }
        ASSERT_EQ(prompter->boxes.size(), 1) << prompter->texts().join(u'|').toStdString();
        EXPECT_TRUE(
            boxIs(prompter->boxes.first(), q(c.boxText), q(c.boxCaption), BoxIcon::Warning, BoxButtons::Ok));
    }
}

TEST_F(Options, TypingIntoThePreviewFieldIsCorrectedOnce)
{
    startLoaded();
    openOptions();
    o().PageControl1->setCurrentWidget(o().TabSheet3);
    QLineEdit *edit = o().Edit1;

    // Selecting all makes the first typed character replace the old text.
    edit->selectAll();
    prompter->answers.push_back(BoxAnswer::Ok);
    // Typed one character at a time: "1", "15", "150" pass, and only "1500" crosses 1000, so
    // exactly one box appears.
    QTest::keyClicks(edit, QStringLiteral("1500"));
    EXPECT_EQ(edit->text(), QStringLiteral("1000"));
    EXPECT_EQ(prompter->texts(), QStringList{QStringLiteral("Sorry! Maximum is 1000.")});
    EXPECT_EQ(o().UpDown1->position(), 1000);

    prompter->boxes.clear();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("0"));
    EXPECT_EQ(edit->text(), QStringLiteral("1"));
    EXPECT_TRUE(prompter->boxes.isEmpty());

    // Deleting every digit brings the previous text back, with no undo step left.
    edit->setText(QStringLiteral("64"));
    prompter->boxes.clear();
    edit->selectAll();
    prompter->answers.push_back(BoxAnswer::Ok);
    // Backspace on the selected text leaves the field empty, which is not a number.
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QStringLiteral("64"));
    EXPECT_EQ(prompter->texts(), QStringList{QStringLiteral("Please input a number!")});
    // The restored text replaces the rejected empty one without an undo step, so undo cannot bring
    // back the empty field.
    EXPECT_FALSE(edit->isUndoAvailable());
    EXPECT_EQ(o().UpDown1->position(), 64);
}

TEST_F(Options, NegativeNumbersStayTypedButAreClampedWhereUsed)
{
    startLoaded();
    openOptions();
    // The minus sign is not rejected as text, so each value is kept as typed.
    o().Edit1->setText(QStringLiteral("-5"));
    o().Edit2->setText(QStringLiteral("-3"));
    o().Edit3->setText(QStringLiteral("-7"));
    EXPECT_TRUE(prompter->boxes.isEmpty()) << prompter->texts().join(u'|').toStdString();
    EXPECT_EQ(o().Edit1->text(), QStringLiteral("-5"));
    EXPECT_EQ(o().Edit2->text(), QStringLiteral("-3"));
    EXPECT_EQ(o().Edit3->text(), QStringLiteral("-7"));
    // The spinners are held at each field's minimum: 1 for Edit1, 0 for Edit2 and Edit3, the same
    // results as typing 0.
    EXPECT_EQ(o().UpDown1->position(), 1);
    EXPECT_EQ(o().UpDown2->position(), 0);
    EXPECT_EQ(o().UpDown3->position(), 0);

    options()->Button1Click();
    // OK stores the clamped values, not the typed negatives.
    expectStoredNumbers(1, 0, 0);
}

// --- OK, Cancel, Default -----------------------------------------------------------------

TEST_F(Options, OkWritesEveryKeyAndTheNextRunShowsTheSameValues)
{
    startLoaded();
    openOptions();
    setControlsAwayFromDefaults();
    // CheckBox12 is outside kBoolKeys, so none of the stored-key checks below cover it.
    o().CheckBox12->setChecked(false);
    options()->Button1Click();
    // OK hides the window.
    EXPECT_FALSE(options()->isVisible());

    expectStoredBoxes(nonDefault);
    expectStoredNumbers(345, 7, 25);
    expectCheckBoxRule(false);

    // The new run reads the file OK just wrote.
    restart();
    expectBoxes(nonDefault);
    expectNumbers(345, 7, 25);

    // Default, then OK, stores the defaults.
    openOptions();
    // Button6Click is Default; its values reach the file only through the following OK.
    options()->Button6Click();
    options()->Button1Click();
    expectStoredBoxes(byDefault);
    expectStoredNumbers(20, 20, 10);
}

TEST_F(Options, EnterInAFieldIsOk)
{
    startLoaded();
    openOptions();
    o().Edit1->setText(QStringLiteral("77"));
    // Return in a field acts as OK: the window closes and the field's value is stored.
    QTest::keyClick(o().Edit1, Qt::Key_Return);
    EXPECT_FALSE(options()->isVisible());
    EXPECT_EQ(settingsSection(QStringLiteral("Option")).value(QStringLiteral("Prenum")),
              QStringLiteral("77"));
}

TEST_F(Options, EveryOtherCloseLeavesTheFileAndRevertsTheControls)
{
    struct Way
    {
        const char *name;
        std::function<void(TForm7 *)> close;
    };
    // Four ways to close without OK: calling the Cancel handler, clicking Cancel, closing the
    // window and pressing Escape in a field.
    const Way ways[] = {
        {"Cancel", [](TForm7 *w) { w->Button2Click(); }},
        {"Cancel button",
         [](TForm7 *w) { QTest::mouseClick(FindOptionsControls(w).Button2, Qt::LeftButton); }},
        {"close box", [](TForm7 *w) { w->close(); }},
        {"Escape", [](TForm7 *w) { QTest::keyClick(FindOptionsControls(w).Edit1, Qt::Key_Escape); }},
    };
    // Loaded from non-default values so the reverted state differs from the defaults set below.
    writeSettings(q(kNonDefaultSettings));
    startLoaded();
    const QByteArray before = settingsBytes();
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        openOptions();
        for (const BoolKey &k : kBoolKeys)
            (o().*(k.box))->setChecked(k.defaultValue);
        o().Edit1->setText(QStringLiteral("99"));
        o().Edit2->setText(QStringLiteral("50"));
        o().Edit3->setText(QStringLiteral("3"));
        way.close(options());
        EXPECT_FALSE(options()->isVisible());
        // The settings file must keep its exact bytes.
        EXPECT_EQ(settingsBytes(), before);
        expectBoxes(nonDefault);
        expectNumbers(345, 7, 25);
        expectCheckBoxRule(false);
        // The main window's Timer2 is running again after the window closes.
        EXPECT_TRUE(ui.Timer2->isActive());
    }
}

TEST_F(Options, DefaultSetsTheDefaultsWithoutWriting)
{
    writeSettings(q(kNonDefaultSettings));
    startLoaded();
    const QByteArray before = settingsBytes();
    openOptions();
    // CheckBox12 and the chosen language row are not touched by Default, as the checks below show.
    o().CheckBox12->setChecked(true);
    // indexOf gives -1 when no row is named Deutsch; the ASSERT stops the test before
    // setCurrentRow(-1) could hide that.
    const int language = int(rows(o().ListView1).indexOf(QStringLiteral("Deutsch")));
    ASSERT_GE(language, 0);
    o().ListView1->setCurrentRow(language);

    options()->Button6Click();
    expectBoxes(byDefault);
    expectNumbers(20, 20, 10);
    EXPECT_TRUE(o().CheckBox12->isChecked());
    EXPECT_EQ(o().ListView1->currentRow(), language);
    EXPECT_TRUE(o().ListView1->currentItem()->isSelected());
    // Default puts the icon-set list back on its first row, the built-in set.
    EXPECT_EQ(o().ListView2->currentRow(), 0);
    EXPECT_EQ(settingsBytes(), before);

    // Cancel after Default still brings back the loaded values and writes nothing.
    options()->Button2Click();
    EXPECT_EQ(settingsBytes(), before);
    expectBoxes(nonDefault);
    expectNumbers(345, 7, 25);
}

// --- History buttons ---------------------------------------------------------------------

TEST_F(Options, ClearingTheUsedFolderListAsksFirst)
{
    // No Foldernum key, so the design size 10 takes all three entries.
    writeSettings(QStringLiteral("[Form]\nFolder0=/a\nFolder1=/b\nFolder2=/c\n"));
    startLoaded();
    ASSERT_EQ(folderBoxItems().size(), 3);
    openOptions();

    // No leaves both the folder box and the stored entries as they were.
    prompter->answers.push_back(BoxAnswer::No);
    options()->Button8Click();
    ASSERT_EQ(prompter->boxes.size(), 1);
    EXPECT_TRUE(boxIs(prompter->boxes.first(), QStringLiteral("Clear Used folder list history?"),
                      QStringLiteral("Clear Confirmation"), BoxIcon::Question, BoxButtons::YesNo));
    EXPECT_EQ(folderBoxItems().size(), 3);
    EXPECT_EQ(settingsSection(QStringLiteral("Form")).value(QStringLiteral("Folder1")), QStringLiteral("/b"));

    prompter->answers.push_back(BoxAnswer::Yes);
    options()->Button8Click();
    EXPECT_EQ(ui.ComboBox1->count(), 0);
    // After Yes the keys remain in [Form] with empty values rather than being removed.
    const auto form = settingsSection(QStringLiteral("Form"));
    for (const char *key : {"Folder0", "Folder1", "Folder2"}) {
        EXPECT_TRUE(form.contains(QString::fromLatin1(key))) << key;
        EXPECT_EQ(form.value(QString::fromLatin1(key)), QString()) << key;
    }

    // Cancel afterwards does not bring the list back.
    options()->Button2Click();
    EXPECT_EQ(ui.ComboBox1->count(), 0);
}

TEST_F(Options, ClearingTheNewNameListDeletesItsFileOnYes)
{
    startLoaded();
    const QString file = dataFolder() + QStringLiteral("Newname.txt");
    ASSERT_TRUE(writeTextLines(file, {QStringLiteral("one"), QStringLiteral("two")}));
    // The memo is filled so that emptying the new name list after Yes can be observed.
    memo1()->setPlainText(QStringLiteral("one\ntwo"));
    openOptions();

    prompter->answers.push_back(BoxAnswer::No);
    options()->Button4Click();
    ASSERT_EQ(prompter->boxes.size(), 1);
    EXPECT_TRUE(boxIs(prompter->boxes.first(), QStringLiteral("Do you want to clear the new name list?"),
                      QStringLiteral("Clear Confirmation"), BoxIcon::Question, BoxButtons::YesNo));
    // After No the file and the list both remain.
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_FALSE(forms().Form8->Lines().isEmpty());

    prompter->answers.push_back(BoxAnswer::Yes);
    options()->Button4Click();
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_TRUE(forms().Form8->Lines().isEmpty());
}

TEST_F(Options, LoweringTheNewNameListSizeKeepsTheNewestEntries)
{
    startLoaded();
    const QString file = dataFolder() + QStringLiteral("Newname.txt");
    QStringList names;
    // Twelve lines, name1 to name12.
    for (int i = 1; i <= 12; ++i)
        names.append(QStringLiteral("name%1").arg(i));
    ASSERT_TRUE(writeTextLines(file, names));

    openOptions();
    o().Edit2->setText(QStringLiteral("5"));
    options()->Button1Click();
    QStringList kept;
    readTextLines(file, kept);
    // OK with Edit2 at 5 cuts the file to its first five lines, name1 to name5.
    EXPECT_EQ(kept, names.mid(0, 5));

    openOptions();
    o().Edit2->setText(QStringLiteral("20"));
    options()->Button1Click();
    readTextLines(file, kept);
    // Raising the size to 20 does not bring the dropped lines back.
    EXPECT_EQ(kept, names.mid(0, 5));
}

// --- Language and icon-set lists -----------------------------------------------------------

TEST_F(Options, LanguageListNamesTheFilesWithALanguageLine)
{
    const QString languages = programFolder() + QStringLiteral("Languages/");
    // Six comment lines with CRLF endings, to put a Language line seventh or eighth in a file.
    const QByteArray six(";a\r\n;b\r\n;c\r\n;d\r\n;e\r\n;f\r\n");
    // Language line on the seventh line: listed. The file name still gives the first row,
    // Afrikaans.
    makeFile(languages + QStringLiteral("zz_seventh.lng"), six + "Language=Afrikaans\r\n[000]x\r\n");
    // Language line on the eighth line: not listed.
    makeFile(languages + QStringLiteral("eighth.lng"), six + ";g\r\nLanguage=Eighth\r\n[000]x\r\n");
    // No Language line: not listed.
    makeFile(languages + QStringLiteral("none.lng"), ";nothing\r\n[000]x\r\n");
    // The lowercase key is not matched, so Lower is not listed.
    makeFile(languages + QStringLiteral("lower.lng"), "language=Lower\r\n");
    makeFile(languages + QStringLiteral("bom.lng"), "\xEF\xBB\xBFLanguage=Espa\xC3\xB1ol\r\n[000]x\r\n");
    // A folder whose name ends in .lng is not listed either.
    QDir().mkpath(languages + QStringLiteral("Folder.lng"));
    startLoaded();
    openOptions();

    // Deutsch and the Chinese row are not made by this test but are expected in the list too.
    EXPECT_EQ(rows(o().ListView1), (QStringList{QStringLiteral("Afrikaans"), QStringLiteral("Deutsch"),
                                                q("Español"), q("简体中文")}));
    // With no Language key stored, no row is selected.
    EXPECT_EQ(o().ListView1->selectedItems().size(), 0);
    // The window's texts come from the language table when it opens.
    EXPECT_EQ(o().CheckBox1->text(), QStringLiteral("Exit program after rename operation"));
    EXPECT_EQ(options()->windowTitle(), QStringLiteral("Options"));
}

TEST_F(Options, TheCurrentLanguageIsSelectedAndAnotherIsAppliedAtOk)
{
    // A stored Language key selects its row when the window opens.
    writeSettings(QStringLiteral("[Option]\nLanguage=Deutsch\n"));
    startLoaded();
    openOptions();
    ASSERT_NE(o().ListView1->currentItem(), nullptr);
    EXPECT_EQ(o().ListView1->currentItem()->text(), QStringLiteral("Deutsch"));
    EXPECT_TRUE(o().ListView1->currentItem()->isSelected());
    options()->Button2Click();

    // Rewritten without a Language key, so the next run starts in English with no row selected.
    writeSettings(QStringLiteral("[Option]\nConfirm=1\n"));
    restart();
    EXPECT_EQ(ui.SpeedButton1->text(), QStringLiteral("Remove"));
    openOptions();
    EXPECT_TRUE(o().ListView1->selectedItems().isEmpty());
    o().ListView1->setCurrentRow(int(rows(o().ListView1).indexOf(QStringLiteral("Deutsch"))));
    options()->Button1Click();

    // OK applies the language to the main window at once and stores its name.
    EXPECT_EQ(ui.SpeedButton1->text(), QStringLiteral("Entfernen"));
    EXPECT_EQ(mainState().LanguageName, QStringLiteral("Deutsch"));
    EXPECT_EQ(settingsSection(QStringLiteral("Option")).value(QStringLiteral("Language")),
              QStringLiteral("Deutsch"));
    EXPECT_EQ(o().CheckBox1->text(), QStringLiteral("Programm nach dem Umbenennen beenden"));
    // The flag is clear after OK, and opening the window sets it again, together with the
    // translated title.
    EXPECT_FALSE(options()->OptionsLanguageApplied);

    openOptions();
    EXPECT_TRUE(options()->OptionsLanguageApplied);
    EXPECT_EQ(options()->windowTitle(), QStringLiteral("Optionen"));
    options()->Button2Click();

    // A name with blanks around it in its file is stored trimmed and found again at the next
    // start.
    makeFile(programFolder() + QStringLiteral("Languages/blank.lng"),
             ";NOTE\r\nLanguage= Blank \r\nVersion=7.0\r\n\r\n[000]Weg\r\n");
    openOptions();
    // The row keeps the blanks around the name as they appear in the file.
    o().ListView1->setCurrentRow(int(rows(o().ListView1).indexOf(QStringLiteral(" Blank "))));
    options()->Button1Click();
    restart();
    EXPECT_EQ(ui.SpeedButton1->text(), QStringLiteral("Weg"));
    openOptions();
    ASSERT_NE(o().ListView1->currentItem(), nullptr);
    EXPECT_EQ(o().ListView1->currentItem()->text(), QStringLiteral(" Blank "));
}

TEST_F(Options, IconSetListAndChoosingASet)
{
    // Each folder under Icons becomes a row; readme.txt, a plain file, does not.
    for (const char *set : {"classic", "Blue", "Zeta"})
        QDir().mkpath(programFolder() + QStringLiteral("Icons/") + QString::fromLatin1(set));
    makeFile(programFolder() + QStringLiteral("Icons/readme.txt"));
    startLoaded();
    openOptions();
    // The built-in set comes first; the other rows are expected in an order that ignores case:
    // Blue, classic, Zeta.
    EXPECT_EQ(rows(o().ListView2), (QStringList{TForm7::BuiltInIconSetCaption(), QStringLiteral("Blue"),
                                                QStringLiteral("classic"), QStringLiteral("Zeta")}));
    EXPECT_EQ(o().ListView2->currentRow(), 0);

    // The built-in set while it is in use: nothing happens.
    options()->Button1Click();
    EXPECT_TRUE(prompter->boxes.isEmpty()) << prompter->texts().join(u'|').toStdString();
    EXPECT_FALSE(settingsSection(QStringLiteral("Option")).contains(QStringLiteral("Icon")));

    openOptions();
    o().ListView2->setCurrentRow(1);
    // Choosing Blue raises no box, stores its name and makes it the active set at once.
    options()->Button1Click();
    EXPECT_TRUE(prompter->boxes.isEmpty()) << prompter->texts().join(u'|').toStdString();
    EXPECT_EQ(settingsSection(QStringLiteral("Option")).value(QStringLiteral("Icon")),
              QStringLiteral("Blue"));
    EXPECT_EQ(mainState().IconSetName, QStringLiteral("Blue"));

    openOptions();
    // Reopening selects the active set's row.
    EXPECT_EQ(o().ListView2->currentRow(), 1);
    o().ListView2->setCurrentRow(0);
    // Run twice to show that going back to the built-in set asks for a restart each time while
    // Blue stays active; the Icon key is then absent from the file.
    for (int ok = 0; ok < 2; ++ok) {
        SCOPED_TRACE(ok);
        prompter->boxes.clear();
        prompter->answers.push_back(BoxAnswer::Ok);
        options()->Button1Click();
        ASSERT_EQ(prompter->boxes.size(), 1);
        const MessageBoxRequest &box = prompter->boxes.first();
        EXPECT_EQ(box.text, QStringLiteral("Please restart program to make selected icons display"));
        EXPECT_EQ(box.caption, QStringLiteral("Confirmation"));
        EXPECT_EQ(box.icon, BoxIcon::Information);
        EXPECT_FALSE(settingsSection(QStringLiteral("Option")).contains(QStringLiteral("Icon")));
        // Until the next start the window still shows the active set; the built-in row is chosen again.
        openOptions();
        o().ListView2->setCurrentRow(0);
    }
}

// --- Effects on the main window -----------------------------------------------------------

TEST_F(Options, CheckBoxOptionIsAppliedToTheMainWindowAtOk)
{
    // Checkbox=1 shows the check boxes from the start.
    writeSettings(QStringLiteral("[Option]\nCheckbox=1\n"));
    startLoaded();
    expectCheckBoxRule(true);

    openOptions();
    o().CheckBox10->setChecked(false);
    options()->Button1Click();
    expectCheckBoxRule(false);

    // Switched on again, the main window's check-all box comes back checked.
    ui.CheckBox2->setChecked(false);
    openOptions();
    o().CheckBox10->setChecked(true);
    options()->Button1Click();
    expectCheckBoxRule(true);
    EXPECT_TRUE(ui.CheckBox2->isChecked());

    // While it stays shown, OK leaves its check mark alone.
    ui.CheckBox2->setChecked(false);
    openOptions();
    options()->Button1Click();
    // OK without a change to the option leaves the main window's check-all box as the user set it.
    EXPECT_FALSE(ui.CheckBox2->isChecked());
}

TEST_F(Options, OkShowsOrHidesTheGuideByItsOption)
{
    // Showguide=0 keeps the guide (Form12) hidden after start.
    writeSettings(QStringLiteral("[Option]\nShowguide=0\n"));
    startLoaded();
    TForm12 *guide = forms().Form12;
    ASSERT_FALSE(guide->isVisible());

    openOptions();
    o().CheckBox11->setChecked(true);
    options()->Button1Click();
    EXPECT_TRUE(guide->isVisible());

    openOptions();
    o().CheckBox11->setChecked(false);
    options()->Button1Click();
    EXPECT_FALSE(guide->isVisible());

    // With rows in the list the guide stays away.
    addRows({makeFile(makeFolder(QStringLiteral("rows")) + QStringLiteral("a.txt"))});
    ASSERT_EQ(ui.ListModel->count(), 1);
    openOptions();
    o().CheckBox11->setChecked(true);
    options()->Button1Click();
    EXPECT_FALSE(guide->isVisible());
}

TEST_F(Options, ANewLanguageReachesTheOpenGuideAtOnceAndTheOtherWindowsLater)
{
    startLoaded();
    TForm12 *guide = forms().Form12;
    // With no settings file, Showguide keeps its design state (true), so the guide is open.
    ASSERT_TRUE(guide->isVisible());
    // Set beforehand so that clearing it can be seen.
    mainState().Form9TextsApplied = true;
    openOptions();
    o().ListView1->setCurrentRow(int(rows(o().ListView1).indexOf(QStringLiteral("Deutsch"))));
    options()->Button1Click();
    // The open guide gets the new language at once; the cleared flags leave the Form9 and editor
    // texts to be applied later.
    EXPECT_EQ(guide->windowTitle(), QStringLiteral("Schnellstart"));
    EXPECT_FALSE(mainState().Form9TextsApplied);
    EXPECT_FALSE(editorState().EditorLanguageApplied);
}

TEST_F(Options, RealtimePreviewChangeRecentresTheEditorWindows)
{
    startLoaded();
    // The editor was placed: the flag is clear until something asks for a new placement.
    editorState().CenterEditorWindows = false;
    openOptions();
    options()->Button1Click();
    // OK with AutoPreview unchanged leaves the flag clear.
    EXPECT_FALSE(editorState().CenterEditorWindows);

    openOptions();
    o().CheckBox15->setChecked(false);
    options()->Button1Click();
    // Changing AutoPreview sets the flag so the editor windows are placed again.
    EXPECT_TRUE(editorState().CenterEditorWindows);
    EXPECT_EQ(settingsSection(QStringLiteral("Option")).value(QStringLiteral("AutoPreview")),
              QStringLiteral("0"));
}

TEST_F(Options, MainWindowTimerIsStoppedWhileTheWindowIsOpen)
{
    startLoaded();
    ASSERT_TRUE(ui.Timer2->isActive());
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        bool shown = false;
        bool timerDuring = true;
        // The click on SpeedButton30 is expected not to return until the window closes, so this
        // zero-delay timer runs inside that wait, records the window and timer state, then closes
        // by OK or Cancel. With options() as context the timer is dropped if the window is
        // destroyed.
        QTimer::singleShot(0, options(), [&] {
            shown = options()->isVisible();
            timerDuring = ui.Timer2->isActive();
            QTest::mouseClick(ok ? o().Button1 : o().Button2, Qt::LeftButton);
        });
        // Never block the test on a window that did not close.
        QTimer::singleShot(5000, options(), [this] {
            if (options()->isVisible())
                options()->reject();
        });
        QTest::mouseClick(ui.SpeedButton30, Qt::LeftButton);
        EXPECT_TRUE(shown);
        // Timer2 was stopped while the window was open and is expected to run again once it
        // closes.
        EXPECT_FALSE(timerDuring);
        EXPECT_FALSE(options()->isVisible());
        EXPECT_TRUE(ui.Timer2->isActive());
    }
}
