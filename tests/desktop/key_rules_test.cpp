// Keys as a user presses them: sent through the X server to the focused control of the real
// windows, every box that acts on Enter, Esc or a key's release does what it must, and Tab
// leaves the file list.
#include "desktop_fixture.h"

#include "engine_state.h"
#include "file_list_model.h"
#include "main_window.h"
#include "rename_file_window.h"
#include "special_string_splice.h"
#include "string_symbols_window.h"

#include <QApplication>
#include <QStackedWidget>

namespace {

// Adds to the desktop base a started program listing a folder of two pictures; every key rule and
// the Tab test act on that listing.
class DesktopKeys : public DesktopTest
{
protected:
    // The order matters: startDesktop brings up the X server and only then the editor fixture, and
    // the settings are written before startProgram so the program reads them when it starts.
    void startWithFolder()
    {
        startDesktop();
        writeSettings(QStringLiteral("[Option]\r\nShowguide=0\r\n"));
        folder = makeFolder(QStringLiteral("photos"));
        sample = makeFile(folder + QStringLiteral("holiday.jpg"));
        makeFile(folder + QStringLiteral("beach.jpg"));
        startProgram();
        ASSERT_TRUE(waitForFirstTick());
        list(folder);
    }
    // One of the Insert page's position rows checked, so that the run's check asks once.
    void checkOnly(const char *box)
    {
        // Sets all three rows, not just the named one: checkOnly("CheckBox3") unchecks CheckBox2,
        // checks CheckBox3 and unchecks CheckBox4, so a row checked for an earlier rule does not
        // stay checked.
        for (const char *row : {"CheckBox2", "CheckBox3", "CheckBox4"})
            check(row, qstrcmp(row, box) == 0);
    }
    // Ends with the path separator, since file names are appended to it directly and the folder
    // box rule chops "photos/" off its end.
    QString folder;
    // Full path of holiday.jpg, the item the editor pages and the rename dialog act on.
    QString sample;
};

// What a key in a box must do: the box (shown by `show`), the key, and whether the action
// comes with the key's release rather than its press.
struct KeyRule
{
    // Only a label for the trace; the widget itself comes from show.
    const char *box;
    // An X key name handed to the desktop's keyDown and keyUp, such as "Return", "KP_Enter" or
    // "r".
    const char *key;
    const char *action;
    // Puts the box's window and page into the needed state and returns the widget to focus; a null
    // return stops the test.
    std::function<QWidget *()> show;
    // Polled after the key comes up, until it holds or waitFor gives up.
    std::function<bool()> done;
    // When true, done must still be false 200 ms after the press while the key is held.
    bool onRelease = false;
    // Ctrl is held with the key on both press and release.
    bool ctrl = false;
};

} // namespace

TEST_F(DesktopKeys, EveryBoxActsOnItsKeys)
{
    startWithFolder();
    // The loop sets PreviewOnly before each rule, so this holds only once the key has led to it
    // being cleared.
    const auto renamed = [] { return !engineState().PreviewOnly; };
    // Builds a show function for a box on an editor page; the editor is reopened only when the
    // current operation differs, so rows on one page share it, while ready runs for every row to
    // set the page's choices afresh.
    const auto page = [this](Operation operation, const char *box, std::function<void()> ready = {}) {
        return [this, operation, box, ready]() -> QWidget * {
            if (mainState().CurrentOperation != operation) {
                editor->hide();
                open(operation, folder, sample);
                // The page gives its first input the focus once it is prepared.
                const auto *firstFocus = editor->findChild<QTimer *>(QStringLiteral("Timer3"));
                // Waiting for Timer3 to stop keeps the page's own focus move from taking the focus
                // away after focusByClick has put it on the box; a page without that timer is not
                // waited for.
                waitFor([firstFocus] { return !firstFocus || !firstFocus->isActive(); });
            }
            if (ready)
                ready();
            return w(box);
        };
    };
    TForm7 *options = forms().Form7;
    const OptionsControls o = FindOptionsControls(options);
    const auto showOptions = [options](QWidget *box) {
        return [options, box]() -> QWidget * {
            options->show();
            // The page of the box.
            for (QWidget *page = box; page->parentWidget(); page = page->parentWidget()) {
                // At each stacked widget between the box and its window, the ancestor holding the
                // box is made current, so nested pages all show it.
                if (auto *pages = qobject_cast<QStackedWidget *>(page->parentWidget()))
                    pages->setCurrentWidget(page);
            }
            return box;
        };
    };
    TForm3 *chooser = forms().Form3;
    const auto showChooser = [chooser](const char *box) {
        return [chooser, box]() -> QWidget * {
            // Reset to no choice on every show, so the done checks can tell OK, which leaves a
            // choice, from Cancel, which leaves none.
            chooser->SpecialStringChoice = kChoiceNone;
            chooser->show();
            return chooser->findChild<QWidget *>(QString::fromLatin1(box));
        };
    };
    TForm2 *renamer = forms().Form2;
    const auto showRenamer = [renamer, this](const char *box) {
        return [renamer, box, this]() -> QWidget * {
            // Prepared on holiday.jpg with Edit1 set to sunset, so OK must leave renamedSample and
            // Cancel must leave sample in place.
            renamer->PrepareRename(sample, false);
            renamer->show();
            namedChild<QLineEdit>(renamer, "Edit1")->setText(QStringLiteral("sunset"));
            return renamer->findChild<QWidget *>(QString::fromLatin1(box));
        };
    };
    const QString renamedSample = folder + QStringLiteral("sunset.jpg");

    // The two trailing flags are onRelease then ctrl: the Ctrl+R row passes false, true and the
    // Extension rows pass true alone.
    const KeyRule rules[] = {
        {"Edit1 (Remove)", "Return", "Rename", page(Operation::Remove, "Edit1"), renamed},
        {"RichEdit2 (current name)", "Return", "Rename", page(Operation::Remove, "RichEdit2"), renamed},
        {"Edit20 (Replace)", "Return", "Rename", page(Operation::Replace, "Edit20"), renamed},
        {"ComboBox8 (Replace)", "Return", "Rename", page(Operation::Replace, "ComboBox8"), renamed},
        {"ComboBox8 (Replace)", "KP_Enter", "Rename", page(Operation::Replace, "ComboBox8"), renamed},
        {"ComboBox8 (Replace)", "r", "Ctrl+R renames", page(Operation::Replace, "ComboBox8"), renamed, false,
         true},
        {"ComboBox8 (Replace)", "End", "the caret is kept for a special string",
         page(Operation::Replace, "ComboBox8",
              [this] { combo("ComboBox8")->setEditText(QStringLiteral("abcd")); }),
         [this] {
             const InputCaretTracker *caret = InputCaretTracker::of(combo("ComboBox8"));
             // End on "abcd" puts the caret after the fourth character with nothing selected, so
             // the tracker must have stored start 4, length 0.
             return caret && caret->remembered() == CaretRange{4, 0};
         }},
        {"ComboBox10 (Insert)", "Return", "Rename",
         page(Operation::Insert, "ComboBox10", [this] { checkOnly("CheckBox2"); }), renamed},
        {"ComboBox11 (Insert)", "Return", "Rename",
         page(Operation::Insert, "ComboBox11", [this] { checkOnly("CheckBox3"); }), renamed},
        {"ComboBox12 (Insert)", "Return", "Rename",
         page(Operation::Insert, "ComboBox12", [this] { checkOnly("CheckBox4"); }), renamed},
        {"ComboBox9 (Insert)", "Return", "Rename",
         page(Operation::Insert, "ComboBox9", [this] { check("RadioButton3", true); }), renamed},
        {"ComboBox7 (Change)", "Return", "Rename", page(Operation::Change, "ComboBox7"), renamed},
        {"Edit18 (Extension)", "Return", "Rename when the key comes up", page(Operation::Extension, "Edit18"),
         renamed, true},
        {"Edit19 (Extension)", "Return", "Rename when the key comes up", page(Operation::Extension, "Edit19"),
         renamed, true},
        {"Edit1 (Options)", "Return", "OK: the options are stored", showOptions(o.Edit1),
         [&] {
             // OK is told from Cancel by the stored Prenum value as well as by the window closing.
             return !options->isVisible() &&
                    settingsSection(QStringLiteral("Option")).value(QStringLiteral("Prenum")) ==
                        QLatin1String("20");
         }},
        {"CheckBox1 (Options)", "Escape", "Cancel", showOptions(o.CheckBox1),
         [&] { return !options->isVisible(); }},
        {"Edit3 (Options)", "Return", "OK", showOptions(o.Edit3), [&] { return !options->isVisible(); }},
        {"RadioButton1 (Special string)", "Return", "OK", showChooser("RadioButton1"),
         [&] { return !chooser->isVisible() && chooser->SpecialStringChoice != kChoiceNone; }},
        {"CheckBox1 (Special string)", "Escape", "Cancel",
         showChooser("RadioButton3"), // the class boxes are enabled with the random string
         [&] { return !chooser->isVisible() && chooser->SpecialStringChoice == kChoiceNone; }},
        {"Edit2 (Rename file)", "Escape", "Cancel", showRenamer("Edit2"),
         [&] { return !renamer->isVisible() && QFileInfo::exists(sample); }},
        {"Edit1 (Rename file)", "Return", "OK: the item is renamed", showRenamer("Edit1"),
         [&] { return !renamer->isVisible() && QFileInfo::exists(renamedSample); }},
        {"ComboBox1 (folder box)", "Return", "lists the typed folder",
         [&]() -> QWidget * {
             editor->hide();
             // Removes the trailing "photos/" from folder, leaving its parent, so listing the
             // typed folder shows photos as an item.
             ui.ComboBox1->setEditText(folder.chopped(int(qstrlen("photos/"))));
             return ui.ComboBox1;
         },
         [&] { return captions().contains(QStringLiteral("photos")); }},
    };
    for (const KeyRule &rule : rules) {
        SCOPED_TRACE(std::string(rule.box) + " " + rule.key + ": " + rule.action);
        // Every rule starts from the same state: preview-only on and the prompter's record and
        // answers emptied.
        engineState().PreviewOnly = true;
        prompter->boxes.clear();
        prompter->answers.clear();
        // The run's checks and question, when it asks: cancelled.
        prompter->expectBoxes(3, BoxAnswer::Cancel);
        QWidget *box = rule.show();
        ASSERT_NE(box, nullptr);
        // A failure here stops the whole test, since the key would otherwise go to another
        // control.
        ASSERT_TRUE(focusByClick(box));
        desktop.keyDown(rule.key, false, rule.ctrl);
        // For rules that act on release, the key is held for 200 ms first to show the press alone
        // did nothing.
        if (rule.onRelease) {
            runFor(200);
            EXPECT_FALSE(rule.done()) << "acted before the key came up";
        }
        desktop.keyUp(rule.key, false, rule.ctrl);
        EXPECT_TRUE(waitFor(rule.done));
        // Lets events the action left queued run before the next rule resets the state.
        runFor(20);
    }
}

TEST_F(DesktopKeys, TabLeavesTheFileList)
{
    startWithFolder();
    main->activateWindow();
    // Both files must be listed before a row can be clicked.
    ASSERT_TRUE(waitFor([&] { return captions().size() == 2; }));
    // Into the list with a click on a row; Shift+Tab from the list the program put the focus in.
    desktop.click(ui.ListView1->viewport(), ui.ListView1->visualRect(ui.ListModel->index(0, 0)).center());
    ASSERT_TRUE(waitFor([&] { return ui.ListView1->hasFocus(); }));
    for (const bool shift : {false, true}) {
        SCOPED_TRACE(shift ? "Shift+Tab" : "Tab");
        // The focus is put back on the list for each direction, since the previous Tab moved it
        // off.
        ui.ListView1->setFocus();
        ASSERT_TRUE(waitFor([&] { return ui.ListView1->hasFocus(); }));
        desktop.key("Tab", shift);
        EXPECT_TRUE(waitFor([&] { return !ui.ListView1->hasFocus(); }));
        // Leaving by Tab or Shift+Tab must not move the list's current row.
        EXPECT_EQ(ui.ListView1->currentIndex().row(), 0);
    }
}
