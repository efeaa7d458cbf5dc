// The option handlers of the six pages and the scope group, one table per page: which
// sub-panels show, which captions are bold, which changes refresh the preview; and which
// programmatic changes run their handlers.
#include "editor_fixture.h"

#include "job_guard.h"

#include <QApplication>
#include <QTimer>

// Each test starts the editor alone, with refreshes counted, and opens its page on a folder
// "photos" holding a single a.jpg.
class EditorPages : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        startEditorAlone();
        countRefreshesOnly();
        folder = makeFolder(QStringLiteral("photos"));
        sample = makeFile(folder + QStringLiteral("a.jpg"));
    }
    // Opens the given operation's page on the fixture's folder and sample file.
    void openPage(Operation operation) { open(operation, folder, sample); }

    QString folder;
    QString sample;
};

TEST_F(EditorPages, RemovePage)
{
    openPage(Operation::Remove);
    EditorState &e = editorState();
    // Each step gives a name, an action, the controls that must show, those that must be hidden,
    // the expected refresh count, and the captions expected bold and not bold. The "design" steps
    // pass -1 as the count.
    runSteps({
        {"design",
         [] {},
         {"GroupBox7", "Panel5", "Panel19"},
         {"GroupBox8", "GroupBox9", "GroupBox12", "Panel15", "Panel20"},
         -1,
         {"RadioButton6", "RadioButton12", "RadioButton30"},
         {"RadioButton7", "RadioButton10", "RadioButton27"}},
        {"remove a part",
         [&] { check("RadioButton7", true); },
         {"GroupBox8"},
         {"GroupBox7", "GroupBox9", "GroupBox12"},
         0,
         {"RadioButton7"},
         {"RadioButton6"}},
        {"between two strings, one missing",
         [&] {
             // Only the first string is typed, so choosing "between two strings" refreshes nothing
             // until Edit12 is typed in the next step.
             type("Edit11", QStringLiteral("a"));
             check("RadioButton13", true);
         },
         {"Panel15"},
         {"Panel5"},
         0,
         {"RadioButton13"},
         {"RadioButton12"}},
        {"second string typed", [&] { type("Edit12", QStringLiteral("b")); }, {}, {}, 1},
        {"all numbers",
         [&] { check("RadioButton35", true); },
         {},
         {"Panel5", "Panel15"},
         1,
         {"RadioButton35"}},
        {"mouse part", [&] { check("RadioButton12", true); }, {"Panel5"}, {"Panel15"}, 0},
        {"between two strings, both there", [&] { check("RadioButton13", true); }, {"Panel15"}, {}, 1},
        {"direction", [&] { check("RadioButton11", true); }, {}, {}, 1, {"RadioButton11"}, {"RadioButton10"}},
        {"clean symbols", [&] { check("RadioButton23", true); }, {"GroupBox9"}, {"GroupBox8"}, 1},
        {"symbol kept", [&] { check("CheckBox24", true); }, {}, {}, 1},
        {"other symbols without text", [&] { check("CheckBox26", true); }, {}, {}, 0},
        {"other symbols typed", [&] { type("Edit15", QStringLiteral("#")); }, {}, {}, 1},
        {"other symbols off", [&] { check("CheckBox26", false); }, {}, {}, 1},
        {"typing while off", [&] { type("Edit15", QStringLiteral("#!")); }, {}, {}, 0},
        {"also erase without text", [&] { check("CheckBox20", true); }, {}, {}, 0},
        {"keep a part",
         [&] { check("RadioButton25", true); },
         {"GroupBox12", "Panel19"},
         {"GroupBox9", "Panel20"},
         0},
        {"keep strings",
         [&] { check("RadioButton29", true); },
         {"Panel20"},
         {"Panel19"},
         0,
         {"RadioButton29"},
         {"RadioButton30"}},
        {"first string only", [&] { type("Edit14", QStringLiteral("x")); }, {}, {}, 0},
        {"both strings", [&] { type("Edit16", QStringLiteral("y")); }, {}, {}, 1},
        {"leftmost", [&] { check("CheckBox28", true); }, {}, {}, 1},
        {"strings mode again",
         [&] {
             // The target is set to 5 before the mode change; once the steps are done it must read
             // 1 again.
             e.AutoCopyTarget = 5;
             check("RadioButton6", true);
         },
         {"GroupBox7"},
         {"GroupBox12"},
         0},
        {"case sensitive with no string", [&] { check("CheckBox6", true); }, {}, {}, 0},
        {"string typed", [&] { type("Edit2", QStringLiteral("z")); }, {}, {}, 1},
        {"string emptied clears instead of refreshing", [&] { type("Edit2", QString()); }, {}, {}, 0},
        {"third string typed", [&] { type("Edit10", QStringLiteral("q")); }, {}, {}, 1},
    });
    EXPECT_EQ(e.AutoCopyTarget, 1);

    // While a mouse selection copies into the boxes, they leave the refresh to its end.
    e.SelectingCurrentName = true;
    type("Edit1", QStringLiteral("copied"));
    EXPECT_EQ(takeRefreshes(), 0);
    e.SelectingCurrentName = false;
    // Without realtime preview nothing refreshes.
    setRealtimePreview(false);
    type("Edit1", QStringLiteral("typed"));
    check("CheckBox22", false);
    EXPECT_EQ(takeRefreshes(), 0);
    setRealtimePreview(true);

    // Clear all empties the three strings and starts again at the first.
    e.AutoCopyTarget = 3;
    button("Button1")->click();
    EXPECT_EQ(edit("Edit1")->text() + edit("Edit2")->text() + edit("Edit10")->text(), QString());
    EXPECT_EQ(e.AutoCopyTarget, 1);
    EXPECT_EQ(editor->focusWidget(), edit("Edit1"));
}

TEST_F(EditorPages, RemoveBetweenTwoStringsEndsExcludeEachOther)
{
    openPage(Operation::Remove);
    check("RadioButton7", true);
    check("RadioButton13", true);
    const struct
    {
        const char *combo;
        int index;
        // Index 0 of ComboBox13 is "from a string" and index 1 is "from head"; index 0 of
        // ComboBox14 is "to a string" and index 1 is "to the end", as the rows' own comments show.
        int from, to;       // the two combos afterwards
        bool first, second; // Edit11, Edit12 shown
        const char *edit11, *edit12;
        // Refreshes caused by the pick alone. A pick refreshes only when every string it now needs
        // is typed, e.g. row 2 needs Edit12 but it is empty, so the count is 0.
        int refreshes;
    } rows[] = {
        {"ComboBox14", 1, 0, 1, true, false, "a", "", 1},  // a string to the end needs the first
        {"ComboBox13", 1, 1, 0, false, true, "a", "", 0},  // from head resets "to the end"; needs the second
        {"ComboBox13", 1, 1, 0, false, true, "", "b", 1},  // from head to a string
        {"ComboBox14", 1, 0, 1, true, false, "", "b", 0},  // "to the end" resets "from head"
        {"ComboBox13", 0, 0, 1, true, false, "a", "b", 1}, // from a string to the end
        {"ComboBox14", 0, 0, 0, true, true, "a", "", 0},   // two strings need both
    };
    // The rows run in order and each pick starts from the combos the previous row left, so
    // reordering them changes what is reset.
    for (const auto &r : rows) {
        SCOPED_TRACE(std::string(r.combo) + " " + std::to_string(r.index));
        // Both strings are set before the count is cleared, so typing them is never counted.
        type("Edit11", QString::fromLatin1(r.edit11));
        type("Edit12", QString::fromLatin1(r.edit12));
        takeRefreshes();
        pick(r.combo, r.index);
        EXPECT_EQ(combo("ComboBox13")->currentIndex(), r.from);
        EXPECT_EQ(combo("ComboBox14")->currentIndex(), r.to);
        EXPECT_EQ(shown("Edit11"), r.first);
        EXPECT_EQ(shown("Edit12"), r.second);
        EXPECT_EQ(takeRefreshes(), r.refreshes);
    }
}

TEST_F(EditorPages, ReplacePage)
{
    openPage(Operation::Replace);
    // Its text is set by code, which refreshes nothing, so the "new string" step counts 0.
    QComboBox *newString = combo("ComboBox8");
    runSteps({
        {"design",
         [] {},
         {"Panel17"},
         {"Panel18"},
         -1,
         {"RadioButton18"},
         {"RadioButton19", "RadioButton20"}},
        {"old string without a new one", [&] { type("Edit20", QStringLiteral("old")); }, {}, {}, 0},
        {"case without a new string", [&] { check("CheckBox7", true); }, {}, {}, 0},
        {"new string", [&] { newString->setEditText(QStringLiteral("new")); }, {}, {}, 0},
        {"old string typed", [&] { type("Edit20", QStringLiteral("older")); }, {}, {}, 1},
        {"leftmost", [&] { check("CheckBox27", true); }, {}, {}, 1},
        {"old string emptied clears instead", [&] { type("Edit20", QString()); }, {}, {}, 0},
        {"length by mouse",
         [&] { check("RadioButton19", true); },
         {"Panel18"},
         {"Panel17"},
         0,
         {"RadioButton19"},
         {"RadioButton18"}},
        {"direction", [&] { check("RadioButton21", true); }, {}, {}, 1, {"RadioButton21"}, {"RadioButton20"}},
        {"string mode without the old string",
         [&] { check("RadioButton18", true); },
         {"Panel17"},
         {"Panel18"},
         0},
    });
    // The last step went back to string mode with the old string empty, so the focus is on Edit20,
    // waiting for it.
    EXPECT_EQ(editor->focusWidget(), edit("Edit20"));
    type("Edit20", QStringLiteral("x"));
    // With the old string filled, the length-by-mouse mode puts the focus on the new string
    // instead.
    check("RadioButton19", true);
    EXPECT_EQ(editor->focusWidget(), newString);
    takeRefreshes();
    // Back in string mode with both strings present, the switch refreshes once.
    check("RadioButton18", true);
    EXPECT_EQ(takeRefreshes(), 1);
}

TEST_F(EditorPages, InsertPage)
{
    openPage(Operation::Insert);
    runSteps({
        {"design",
         [] {},
         {"GroupBox3"},
         {"GroupBox4", "Panel21", "Label14", "Edit17"},
         -1,
         {"RadioButton9"},
         {"RadioButton3", "RadioButton33"}},
        {"HEAD without text", [&] { check("CheckBox2", true); }, {}, {}, 0},
        {"HEAD unchecked", [&] { check("CheckBox2", false); }, {}, {}, 1},
        {"END with text",
         [&] {
             combo("ComboBox11")->setEditText(QStringLiteral("_end"));
             check("CheckBox3", true);
         },
         {},
         {},
         1},
        {"CURSOR", [&] { check("CheckBox4", true); }, {"Panel21"}, {}, 0},
        {"direction without text",
         [&] { check("RadioButton34", true); },
         {},
         {},
         0,
         {"RadioButton34"},
         {"RadioButton33"}},
        {"direction with text",
         [&] {
             combo("ComboBox12")->setEditText(QStringLiteral("x"));
             check("RadioButton33", true);
         },
         {},
         {},
         1},
        {"CURSOR unchecked", [&] { check("CheckBox4", false); }, {}, {"Panel21"}, 1},
        {"to a string",
         [&] { check("RadioButton3", true); },
         {"GroupBox4"},
         {"GroupBox3"},
         0,
         {"RadioButton3"},
         {"RadioButton9"}},
        {"between, inputs missing", [&] { pick("ComboBox2", 2); }, {"Label14", "Edit17"}, {}, 0},
        {"between, second string missing",
         [&] {
             // The second string is still missing, so picking "between" again refreshes nothing.
             type("Edit4", QStringLiteral("IMG"));
             combo("ComboBox9")->setEditText(QStringLiteral("-"));
             pick("ComboBox2", 2);
         },
         {},
         {},
         0},
        {"between, complete",
         [&] {
             // The pick is repeated once all three inputs hold text, and that pick gives the one
             // refresh.
             type("Edit17", QStringLiteral("_"));
             pick("ComboBox2", 2);
         },
         {},
         {},
         1},
        {"before", [&] { pick("ComboBox2", 0); }, {}, {"Label14", "Edit17"}, 1},
        {"to position", [&] { check("RadioButton9", true); }, {"GroupBox3"}, {"GroupBox4"}, 0},
    });
    // Returning to "to position" focuses the HEAD box, ComboBox10.
    EXPECT_EQ(editor->focusWidget(), combo("ComboBox10"));
}

TEST_F(EditorPages, ChangePage)
{
    openPage(Operation::Change);
    runSteps({
        {"design",
         [] {},
         {"Panel22", "CheckBox16"},
         {"Panel16"},
         -1,
         {"RadioButton14"},
         {"RadioButton15", "RadioButton16"}},
        {"case",
         [&] { check("RadioButton15", true); },
         {"Panel16"},
         {"Panel22"},
         1,
         {"RadioButton15"},
         {"RadioButton14"}},
        {"upper case",
         [&] { check("RadioButton17", true); },
         {},
         {"CheckBox16"},
         1,
         {"RadioButton17"},
         {"RadioButton16"}},
        {"every word", [&] { check("RadioButton22", true); }, {}, {"CheckBox16"}, 1},
        {"lower case", [&] { check("RadioButton16", true); }, {"CheckBox16"}, {}, 1, {"RadioButton16"}},
        {"first letter", [&] { check("CheckBox16", false); }, {}, {}, 1},
        {"extension", [&] { check("CheckBox19", false); }, {}, {}, 1},
        {"new name without text", [&] { check("RadioButton14", true); }, {"Panel22"}, {"Panel16"}, 0},
        {"new name with text",
         [&] {
             check("RadioButton15", true);
             combo("ComboBox7")->setEditText(QStringLiteral("holiday"));
             // Clears the count, so the step's single refresh belongs to the switch back to
             // RadioButton14 alone.
             takeRefreshes();
             check("RadioButton14", true);
         },
         {},
         {},
         1},
    });
    EXPECT_EQ(editor->focusWidget(), combo("ComboBox7"));
}

TEST_F(EditorPages, ExtensionPage)
{
    openPage(Operation::Extension);
    EditorState &e = editorState();
    runSteps({
        {"design",
         [] {},
         {"GroupBox13", "Edit18", "Label15"},
         {"GroupBox14"},
         -1,
         {"RadioButton24"},
         {"RadioButton26", "RadioButton31"}},
        {"new extension", [&] { type("Edit19", QStringLiteral("png")); }, {}, {}, 1},
        {"blank old extension", [&] { type("Edit18", QStringLiteral("  ")); }, {}, {}, 0},
        {"new extension with a blank old one", [&] { type("Edit19", QStringLiteral("gif")); }, {}, {}, 0},
        {"ALL types hides the old extension",
         [&] { check("CheckBox1", true); },
         {},
         {"Edit18", "Label15"},
         1},
        {"blank old extension counts no more", [&] { type("Edit18", QStringLiteral("   ")); }, {}, {}, 1},
        {"new extension a dot", [&] { type("Edit19", QStringLiteral(".")); }, {}, {}, 1},
        {"old extension while the new one is a dot",
         [&] { type("Edit18", QStringLiteral("jpg")); },
         {},
         {},
         0},
        {"ALL types off shows it again", [&] { check("CheckBox1", false); }, {"Edit18", "Label15"}, {}, 1},
        {"case",
         [&] { check("RadioButton26", true); },
         {"GroupBox14"},
         {"GroupBox13"},
         1,
         {"RadioButton26"},
         {"RadioButton24"}},
        {"upper case",
         [&] { check("RadioButton32", true); },
         {},
         {},
         1,
         {"RadioButton32"},
         {"RadioButton31"}},
        {"change with a new extension",
         [&] { check("RadioButton24", true); },
         {"GroupBox13"},
         {"GroupBox14"},
         1},
        {"skipped change",
         [&] {
             // The flag is set just before an edit. That edit then refreshes nothing, and the flag
             // must read false once the steps are done.
             e.SkipExtensionChange = true;
             type("Edit19", QStringLiteral("tif"));
         },
         {},
         {},
         0},
    });
    EXPECT_FALSE(e.SkipExtensionChange);
    // The changed box keeps the focus with the caret at its end.
    type("Edit19", QStringLiteral("jpeg"));
    EXPECT_EQ(editor->focusWidget(), edit("Edit19"));
    EXPECT_EQ(edit("Edit19")->cursorPosition(), 4);
    // An empty new extension waits for the user.
    type("Edit19", QString());
    check("RadioButton26", true);
    check("RadioButton24", true);
    EXPECT_EQ(editor->focusWidget(), edit("Edit19"));
}

TEST_F(EditorPages, SavePage)
{
    openPage(Operation::SaveFolder);
    runSteps({
        {"design",
         [] {},
         {"GroupBox2", "CheckBox14", "CheckBox15"},
         {"CheckBox17", "Panel13", "Edit3"},
         -1,
         {"RadioButton8"},
         {"RadioButton1", "RadioButton5"}},
        {"all layers",
         [&] { check("RadioButton5", true); },
         {"GroupBox2", "CheckBox14", "CheckBox15", "CheckBox17"},
         {},
         0,
         {"RadioButton5"},
         {"RadioButton8"}},
        {"folders only",
         [&] { check("RadioButton4", true); },
         {},
         {"GroupBox2", "CheckBox14", "CheckBox15", "CheckBox17"},
         0,
         {"RadioButton4"}},
        {"one layer",
         [&] { check("RadioButton8", true); },
         {"GroupBox2", "CheckBox14", "CheckBox15"},
         {"CheckBox17"},
         0},
        {"special types",
         [&] { check("RadioButton2", true); },
         {"Panel13"},
         {"Edit3"},
         0,
         {"RadioButton2"},
         {"RadioButton1"}},
        {"other types", [&] { check("CheckBox12", true); }, {"Edit3"}, {}, 0},
        {"other types off", [&] { check("CheckBox12", false); }, {}, {"Edit3"}, 0},
        {"all types",
         [&] { check("RadioButton1", true); },
         {},
         {"Panel13"},
         0,
         {"RadioButton1"},
         {"RadioButton2"}},
    });
    // The type boxes' hints are the extension lists the export reads.
    EXPECT_EQ(button("CheckBox11")->toolTip(), QStringLiteral("bmp,jpg,jpeg,gif,tif,tiff,png,psd"));
}

TEST_F(EditorPages, ScopeGroupOptions)
{
    openPage(Operation::Remove);
    EditorState &e = editorState();
    // Right after the page opens the preview is suppressed, so the scope options below refresh
    // nothing until the flag is cleared.
    ASSERT_TRUE(e.PreviewSuppressed);
    QWidget *scopeCombo = combo("ComboBox1");
    const int compactTop = scopeCombo->y();
    runSteps({
        {"more options", [&] { button("Button2")->click(); }, {"Panel12"}, {"CheckBox32", "ComboBox4"}, 0},
        {"hidden entries before any preview", [&] { check("CheckBox29", true); }, {}, {}, 0},
        {"type filter before any preview", [&] { check("CheckBox31", true); }, {}, {}, 0},
        {"after the first preview",
         [&] {
             // With the flag cleared, each of the two option changes refreshes once.
             e.PreviewSuppressed = false;
             check("CheckBox30", true);
             check("CheckBox33", true);
         },
         {},
         {},
         2},
        {"type filter on without types",
         [&] {
             // Off and then on again with no types gives one refresh in all. With types present
             // (next step) the same pair gives two.
             check("CheckBox31", false);
             check("CheckBox31", true);
         },
         {},
         {},
         1},
        {"type filter on with types",
         [&] {
             check("CheckBox31", false);
             combo("ComboBox3")->setEditText(QStringLiteral("jpg"));
             check("CheckBox31", true);
         },
         {},
         {},
         2},
    });
    // Opening more options moves the scope combo down below Panel12; closing them brings it back
    // to its first position.
    EXPECT_GT(scopeCombo->y(), compactTop);
    EXPECT_GE(scopeCombo->y(), w("Panel12")->geometry().bottom());
    EXPECT_EQ(button("Button2")->toolTip(), QStringLiteral("Hide more options"));
    button("Button2")->click();
    EXPECT_FALSE(shown("Panel12"));
    EXPECT_EQ(scopeCombo->y(), compactTop);
    EXPECT_EQ(button("Button2")->toolTip(), QStringLiteral("Show more options"));
    // The type filter's list only offers examples.
    EXPECT_EQ(combo("ComboBox3")->count(), 2);
}

TEST_F(EditorPages, HiddenDateFilterOpensTheDateWindow)
{
    openPage(Operation::Remove);
    // Index 1 of ComboBox4 checks CheckBox32 on its own.
    pick("ComboBox4", 1);
    EXPECT_TRUE(button("CheckBox32")->isChecked());
    bool shownModal = false;
    // Runs inside the modal loop that the next pick opens. It records whether the active modal
    // window is TForm13 and closes it with Button2, so the pick can return.
    QTimer::singleShot(0, editor, [&] {
        QWidget *dates = QApplication::activeModalWidget();
        shownModal = dates && dates->objectName() == QLatin1String("TForm13");
        if (dates)
            dates->findChild<QAbstractButton *>(QStringLiteral("Button2"))->click();
    });
    // The pick blocks until the date window is closed, so shownModal is set by the time it is
    // checked.
    pick("ComboBox4", 4);
    EXPECT_TRUE(shownModal);
}

TEST_F(EditorPages, ProgrammaticChangesRunTheirHandlersAsSpecified)
{
    openPage(Operation::Insert);
    // Check boxes, radio buttons and edits run their handlers when code sets them;
    // drop-down lists only when the user picks.
    const struct
    {
        const char *what;
        std::function<void()> act;
        const char *control; // shown exactly when the handler ran
        bool handlerRan;
    } rows[] = {
        {"check box set by code", [&] { check("CheckBox4", true); }, "Panel21", true},
        {"radio set by code", [&] { check("RadioButton3", true); }, "GroupBox4", true},
        {"drop-down index set by code", [&] { combo("ComboBox2")->setCurrentIndex(2); }, "Edit17", false},
        {"drop-down picked", [&] { pick("ComboBox2", 2); }, "Edit17", true},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        r.act();
        EXPECT_EQ(shown(r.control), r.handlerRan);
    }

    // A history box's text set by code refreshes nothing.
    type("Edit4", QStringLiteral("a"));
    type("Edit17", QStringLiteral("c"));
    takeRefreshes();
    combo("ComboBox9")->setEditText(QStringLiteral("b"));
    EXPECT_EQ(takeRefreshes(), 0);
    // A scope set by the launcher runs no scope handler: no box, no change of scope.
    editor->Scope().SetBoxScope(EditingScope::CheckedFiles);
    EXPECT_EQ(mainState().EditScope, EditingScope::AllFiles);
    EXPECT_TRUE(prompter->boxes.isEmpty());
}

TEST_F(EditorPages, NothingRefreshesWhileAJobRunsOrTheEditorIsAway)
{
    openPage(Operation::Remove);
    {
        // A job counts as running for the life of this guard. The braces end it before the next
        // edit, which refreshes once.
        JobGuard job;
        type("Edit1", QStringLiteral("a"));
        check("CheckBox22", false);
        EXPECT_EQ(takeRefreshes(), 0);
    }
    type("Edit1", QStringLiteral("ab"));
    EXPECT_EQ(takeRefreshes(), 1);
    // Once the editor is hidden, an edit refreshes nothing.
    editor->hide();
    type("Edit1", QStringLiteral("abc"));
    EXPECT_EQ(takeRefreshes(), 0);
}
