// The editor window: the page of each operation, the target texts, switching operations,
// the first focus, the placement beside the Preview window, the language texts, Enter as
// Rename and the three shortcuts.
#include "editor_fixture.h"

#include "engine_state.h"
#include "job_guard.h"
#include "language_table.h"
#include "main_window.h"
#include "preview_window.h"
#include "string_symbols_window.h"

#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QTest>
#include <QTimer>

// The sample name holiday.2024.jpg has two dots, so the pages that drop the extension must show
// "holiday.2024" and not cut at the first dot.
class EditorWindow : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        folder = makeFolder(QStringLiteral("photos"));
        sample = makeFile(folder + QStringLiteral("holiday.2024.jpg"));
    }
    QString folder;
    QString sample;
};

TEST_F(EditorWindow, EachOperationShowsItsPage)
{
    startProgram();
    // For every row exactly one of these six pages may be visible, the one named in that row.
    const char *pages[] = {"Panel4", "Panel6", "Panel2", "Panel7", "Panel3", "Panel8"};
    const struct
    {
        Operation operation;
        const char *page;
        const char *name; // the current name shown
        const char *title;
    } rows[] = {
        {Operation::Remove, "Panel4", "holiday.2024", "Remove - Torvane "},
        {Operation::Replace, "Panel6", "holiday.2024", "Replace - Torvane "},
        {Operation::Insert, "Panel2", "holiday.2024", "Insert - Torvane "},
        {Operation::Change, "Panel7", "holiday.2024", "Change - Torvane "},
        {Operation::Extension, "Panel3", "holiday.2024.jpg", "Extension - Torvane "},
        {Operation::SaveFolder, "Panel8", "holiday.2024.jpg", "Save - Torvane "},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.operation);
        open(r.operation, folder, sample);
        for (const char *page : pages)
            EXPECT_EQ(shown(page), QLatin1String(page) == QLatin1String(r.page)) << page;
        const bool save = r.operation == Operation::SaveFolder;
        const bool extension = r.operation == Operation::Extension;
        EXPECT_EQ(edit("RichEdit2")->text(), QString::fromLatin1(r.name));
        EXPECT_EQ(edit("RichEdit2")->toolTip(), sample);
        EXPECT_EQ(editor->windowTitle(), QString::fromLatin1(r.title));
        EXPECT_EQ(forms().Form6->windowTitle(),
                  QStringLiteral("Preview - ") + QString::fromLatin1(r.title).section(u' ', 0, 0));
        // On the save page SpeedButton9 replaces SpeedButton15, SpeedButton21 is disabled, and
        // CheckBox34 and the scope group are hidden.
        EXPECT_EQ(shown("SpeedButton9"), save);
        EXPECT_EQ(shown("SpeedButton15"), !save);
        EXPECT_EQ(button("SpeedButton21")->isEnabled(), !save);
        EXPECT_EQ(shown("CheckBox34"), !save);
        EXPECT_EQ(shown("GroupBox16"), !save);
        // The Extension page hides CheckBox31 and ComboBox3, and Edit18 starts with the sample's
        // extension, without its dot.
        EXPECT_EQ(shown("CheckBox31"), !extension);
        EXPECT_EQ(shown("ComboBox3"), !extension);
        if (extension) {
            EXPECT_EQ(edit("Edit18")->text(), QStringLiteral("jpg"));
        }
        // Going back between rows lets each open start from the list.
        editor->SpeedButton17Click();
    }
}

TEST_F(EditorWindow, TargetTextsInFolderAndFilesMode)
{
    startProgram();
    // 81 a's between two separators give 83 characters, which Label1 shows in full. 38 b's and 44
    // c's give 84, which Label1 shows shortened around " ... " while the tooltip keeps the whole
    // path.
    const QString f83 = u'/' + QString(81, u'a') + u'/';
    const QString f84 = u'/' + QString(38, u'b') + QString(44, u'c') + u'/';
    ASSERT_EQ(f83.size(), 83);
    ASSERT_EQ(f84.size(), 84);
    const QString files[] = {makeFile(folder + QStringLiteral("x.txt")),
                             makeFile(folder + QStringLiteral("y.txt")), sample};
    const struct
    {
        const char *what;
        QString editFolder;
        QStringList items;
        bool checkBoxes;
        QString label2, label1, hint;
    } rows[] = {
        {"folder", f83, {}, true, QStringLiteral("Target folder,"), f83, f83},
        {"long folder",
         f84,
         {},
         true,
         QStringLiteral("Target folder,"),
         u'/' + QString(37, u'b') + QStringLiteral(" ... ") + u'b' + QString(25, u'c'),
         f84},
        {"files, check boxes",
         QString(),
         {files[0], files[1], files[2]},
         true,
         QStringLiteral("Target file(s),"),
         QStringLiteral("Select 2, total 3"),
         QString()},
        {"files, no check boxes",
         QString(),
         {files[0], files[1], files[2]},
         false,
         QStringLiteral("Target file(s),"),
         QStringLiteral("total 3 Items"),
         QString()},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        // The check box option is set on Form7 and applied to the list before the files are
        // chosen.
        forms().Form7->findChild<QAbstractButton *>(QStringLiteral("CheckBox10"))->setChecked(r.checkBoxes);
        main->ApplyCheckBoxOption(false);
        chooseFiles({files[0], files[1], files[2]});
        // Two of three marked gives "Select 2, total 3" with check boxes, and "total 3 Items"
        // without them.
        main->UpdateListCounts(2);
        open(Operation::Replace, r.editFolder, sample, r.items);
        EXPECT_EQ(label("Label2")->text(), r.label2);
        EXPECT_EQ(label("Label1")->text(), r.label1);
        EXPECT_EQ(label("Label1")->toolTip(), r.hint);
        QWidget *scope = w("GroupBox16");
        // In files mode the scope group is hidden, and the pages sit just under where its top is.
        if (r.editFolder.isEmpty()) {
            EXPECT_TRUE(mainState().FilesMode);
            EXPECT_FALSE(shown("GroupBox16"));
            EXPECT_EQ(w("Panel6")->y(), scope->y() + 3);
            EXPECT_EQ(w("Panel7")->y(), scope->y() + 6);
        } else {
            EXPECT_FALSE(mainState().FilesMode);
            EXPECT_TRUE(shown("GroupBox16"));
            // In folder mode every operation page sits 3 pixels below the bottom of the visible
            // scope group.
            for (const char *page : {"Panel2", "Panel3", "Panel4", "Panel6", "Panel7"})
                EXPECT_EQ(w(page)->y(), scope->y() + scope->height() + 3) << page;
        }
        editor->SpeedButton17Click();
    }
}

TEST_F(EditorWindow, SwitchingOperationsKeepsEachPagesInputs)
{
    startProgram();
    open(Operation::Remove, folder, sample);
    // Checking RadioButton7 and then RadioButton6 leaves RadioButton6 checked, and the checked
    // radio is drawn bold, which the checks below rely on.
    type("Edit1", QStringLiteral("2024"));
    check("RadioButton7", true);
    check("RadioButton6", true);
    button("SpeedButton3")->click();
    EXPECT_EQ(mainState().CurrentOperation, Operation::Replace);
    type("Edit20", QStringLiteral("holiday"));
    button("SpeedButton6")->click();
    check("RadioButton3", true);
    button("SpeedButton2")->click();
    EXPECT_TRUE(shown("Panel4"));
    EXPECT_EQ(edit("Edit1")->text(), QStringLiteral("2024"));
    // Returning to the Remove page shows its earlier text and its checked, bold mode, so switching
    // pages keeps each page's inputs.
    EXPECT_TRUE(bold("RadioButton6"));
    button("SpeedButton3")->click();
    EXPECT_EQ(edit("Edit20")->text(), QStringLiteral("holiday"));
    button("SpeedButton6")->click();
    EXPECT_TRUE(button("RadioButton3")->isChecked());
    EXPECT_TRUE(bold("RadioButton3"));
    // SpeedButton6 leads to the Insert page, as the title confirms.
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Insert - Torvane "));

    // The button of the page shown changes nothing: no new set-up, no focus move.
    editor->Timer3->stop();
    edit("Edit4")->setFocus();
    w("Panel2")->move(0, 150);
    button("SpeedButton6")->click();
    EXPECT_EQ(w("Panel2")->y(), 150);
    EXPECT_FALSE(editor->Timer3->isActive());
    EXPECT_EQ(editor->focusWidget(), edit("Edit4"));
}

TEST_F(EditorWindow, FirstFocusFollowsThePageAndMode)
{
    startProgram();
    const struct
    {
        Operation operation;
        const char *mode;  // radio to check first, or ""
        const char *focus; // "" = none taken
    } rows[] = {
        {Operation::Remove, "", "Edit1"},      {Operation::Remove, "RadioButton7", ""},
        {Operation::Replace, "", "Edit20"},    {Operation::Replace, "RadioButton19", "ComboBox8"},
        {Operation::Insert, "", "ComboBox10"}, {Operation::Insert, "RadioButton3", "Edit4"},
        {Operation::Change, "", "ComboBox7"},  {Operation::Change, "RadioButton15", ""},
        {Operation::Extension, "", "Edit19"},  {Operation::Extension, "RadioButton26", ""},
        {Operation::SaveFolder, "", ""},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(OperationWord(r.operation).toStdString() + " " + r.mode);
        open(r.operation, folder, sample);
        // open starts Timer3, and calling Timer3Timer directly gives the page its first focus.
        EXPECT_TRUE(editor->Timer3->isActive());
        if (*r.mode)
            check(r.mode, true);
        // RichEdit2 holds the focus beforehand, so rows that take no focus must find it still
        // there.
        edit("RichEdit2")->setFocus();
        // AutoCopyTarget starts at 7, and only a first focus on Edit1 sets it, to 1.
        editorState().AutoCopyTarget = 7;
        editor->Timer3Timer();
        EXPECT_FALSE(editor->Timer3->isActive());
        const QString expected = *r.focus ? QString::fromLatin1(r.focus) : QStringLiteral("RichEdit2");
        QWidget *focus = editor->focusWidget();
        // A history box takes the focus in its edit field.
        if (focus && focus->objectName().isEmpty())
            focus = focus->parentWidget();
        EXPECT_EQ(focus ? focus->objectName() : QString(), expected);
        EXPECT_EQ(editorState().AutoCopyTarget, QLatin1String(r.focus) == QLatin1String("Edit1") ? 1 : 7);
        // The first radio of each page is checked again so the next row starts in the default
        // modes.
        for (const char *first :
             {"RadioButton6", "RadioButton18", "RadioButton9", "RadioButton14", "RadioButton24"})
            check(first, true);
        editor->SpeedButton17Click();
    }
}

TEST_F(EditorWindow, RealtimePreviewPlacesThePreviewBesideTheEditorOncePerShowing)
{
    startProgram();
    TForm6 *preview = forms().Form6;
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    // The preview is 515 wide on screens wider than 1000 pixels and 280 otherwise.
    const int previewWidth = screen.width() > 1000 ? 515 : 280;
    open(Operation::Remove, folder, sample);
    EXPECT_TRUE(preview->isVisible());
    // By their frames: the same top and height, side by side, centred together.
    const QRect frame = editor->frameGeometry(), previewFrame = preview->frameGeometry();
    // The preview frame begins one pixel right of the editor's frame, with the same top and
    // height.
    EXPECT_EQ(previewFrame, QRect(frame.right() + 1, frame.y(), previewFrame.width(), frame.height()));
    // Both frames are centred together: on a 1920 by 1080 screen with a 600 by 400 editor frame
    // and a 520 wide preview frame, x is (1920-600-520)/2 = 400 and y is (1080-400)/2 = 340.
    EXPECT_EQ(frame.topLeft(), QPoint((screen.width() - frame.width() - previewFrame.width()) / 2,
                                      (screen.height() - frame.height()) / 2));
    EXPECT_EQ(preview->width(), previewWidth);
    EXPECT_FALSE(editorState().CenterEditorWindows);
    EXPECT_TRUE(editorState().PreviewBesideEditor);

    // Moved by hand, the editor stays where the user put it when the operation changes.
    editor->move(10, 20);
    button("SpeedButton3")->click();
    EXPECT_EQ(editor->pos(), QPoint(10, 20));
    editor->SpeedButton17Click();
    EXPECT_FALSE(preview->isVisible());

    // The next showing places both again, with the stored width.
    SettingsIni().writeInteger(QStringLiteral("Form"), QStringLiteral("PreviewWidth"), 270);
    open(Operation::Remove, folder, sample);
    EXPECT_EQ(preview->width(), 270);
    // The new showing centres again, this time with the preview's new frame width.
    EXPECT_EQ(editor->x(), (screen.width() - frame.width() - preview->frameGeometry().width()) / 2);
    editor->SpeedButton17Click();

    // Without realtime preview both are centred and the preview stays closed.
    setRealtimePreview(false);
    open(Operation::Remove, folder, sample);
    EXPECT_FALSE(preview->isVisible());
    EXPECT_EQ(editor->pos(),
              QPoint((screen.width() - editor->width()) / 2, (screen.height() - editor->height()) / 2));
    EXPECT_FALSE(editorState().PreviewBesideEditor);
    EXPECT_TRUE(editorState().CenterEditorWindows);
}

TEST_F(EditorWindow, TextsInEnglishAndGerman)
{
    const struct
    {
        const char *control;
        const char *english;
        const char *german;
    } rows[] = {
        {"SpeedButton2", "Remove", "Entfernen"},
        {"SpeedButton15", "Rename", "Umbenennen"},
        {"Label23", "One old filename:", "Alter Dateiname (Beispiel):"},
        {"RadioButton6", "Remove a string", "Zeichenfolge entfernen"},
        {"GroupBox7", "Remove a string", "Zeichenfolge entfernen"},
        {"CheckBox6", "Case sensitive", "Groß-/Kleinschreibung beachten"},
        {"CheckBox21", "Only Most Left", "Nur erstes Vorkommen"},
        {"RadioButton10", "From Head", "Vom Anfang"},
        {"Label32", "Direction:", "Richtung:"},
        {"Button10", "Special", "Spezial"},
        {"RadioButton31", "Lower case", "Kleinbuchstaben"},
        {"GroupBox14", "Convert extention case", "Schreibweise der Erweiterung ändern"},
        {"CheckBox33", "Include Subfolders", "Unterordner einbeziehen"},
        {"Label20", "Folder Option", "Ordneroptionen"},
        {"CheckBox34", "Move the renamed files to a new folder", "Move the renamed files to a new folder"},
    };
    const struct
    {
        const char *control;
        const char *english;
        const char *german;
    } hints[] = {
        {"SpeedButton15", "Finish edit and execute rename(Ctrl+R)",
         "Bearbeitung abschließen und umbenennen(Ctrl+R)"},
        {"Button4", "Use Numbers, date and disordered string",
         "Nummern, Datum und Zufallszeichenfolgen verwenden"},
        {"ComboBox3", "Use comma(,) to seperate types, no space included",
         "Typen durch Komma (,) trennen, ohne Leerzeichen"},
        {"CheckBox8", "mp3,wma,wav,swf", "mp3,wma,wav,swf"},
        {"SpeedButton2", "Remove a part of filenames", "Einen Teil der Dateinamen entfernen"},
    };
    for (const bool german : {false, true}) {
        SCOPED_TRACE(german ? "German" : "English");
        stop();
        resetProgram(programFolder() + QStringLiteral("torvane"));
        // Every language starts from fresh settings: Language=Deutsch selects German, and an
        // Option section without it gives English.
        writeSettings(german ? QStringLiteral("[Option]\r\nLanguage=Deutsch\r\n")
                             : QStringLiteral("[Option]\r\n"));
        startProgram();
        open(Operation::Remove, folder, sample);
        for (const auto &r : rows) {
            QWidget *widget = w(r.control);
            // The text is read according to the widget's kind: a group box title, a label's text,
            // and otherwise a button's text.
            const QString text = qobject_cast<QGroupBox *>(widget) ? static_cast<QGroupBox *>(widget)->title()
                                 : qobject_cast<QLabel *>(widget)
                                     ? static_cast<QLabel *>(widget)->text()
                                     : static_cast<QAbstractButton *>(widget)->text();
            EXPECT_EQ(text, QString::fromUtf8(german ? r.german : r.english)) << r.control;
        }
        for (const auto &h : hints) {
            EXPECT_EQ(w(h.control)->toolTip(), QString::fromUtf8(german ? h.german : h.english)) << h.control;
        }
        // Item 3 of ComboBox1 is the this-folder scope in both languages.
        EXPECT_EQ(combo("ComboBox1")->itemText(3), german ? QStringLiteral("Nur Name DIESES Ordners")
                                                          : QStringLiteral("Only THIS folder name"));
        EXPECT_EQ(editor->windowTitle(),
                  german ? QStringLiteral("Entfernen - Torvane ") : QStringLiteral("Remove - Torvane "));
    }
}

TEST_F(EditorWindow, ALanguageChangeReachesTheEditorAndKeepsTheScope)
{
    startProgram();
    makeFolder(QStringLiteral("photos/sub")); // folder names: the scope holds one
    open(Operation::Insert, folder, sample);
    // A folder scope, RadioButton3 and item 2 of ComboBox2 are chosen so that Edit17 shows, and
    // the language change can be checked against them.
    pick("ComboBox1", 2);
    check("RadioButton3", true);
    pick("ComboBox2", 2);
    ASSERT_TRUE(shown("Edit17"));

    mainState().LanguageName = QStringLiteral("Deutsch");
    main->LoadLanguage();
    // The flag is cleared so that firing Timer5 alone must set it again when it applies the texts
    // to the editor.
    editorState().EditorLanguageApplied = false;
    ASSERT_TRUE(ui.Timer5->isActive());
    fire(ui.Timer5);
    EXPECT_TRUE(editorState().EditorLanguageApplied);
    EXPECT_EQ(forms().Form3->windowTitle(), QStringLiteral("Spezielle Zeichenfolge"));
    // The scope index survives the new texts, while ComboBox2 falls back to item 0, which hides
    // Edit17 and Label14.
    EXPECT_EQ(combo("ComboBox1")->currentIndex(), 2);
    EXPECT_EQ(combo("ComboBox1")->currentText(), QStringLiteral("Nur Ordnernamen"));
    EXPECT_EQ(combo("ComboBox2")->currentIndex(), 0);
    EXPECT_EQ(combo("ComboBox2")->itemText(2), QStringLiteral("ZWISCHEN zwei Zeichenfolgen"));
    EXPECT_FALSE(shown("Edit17"));
    EXPECT_FALSE(shown("Label14"));
    EXPECT_EQ(button("SpeedButton6")->text(), QStringLiteral("Einfügen"));
}

TEST_F(EditorWindow, EnterRenamesAndEscapeDoesNothing)
{
    startProgram();
    open(Operation::Remove, folder, sample);
    EditorState &e = editorState();
    for (const char *box :
         {"Edit1", "Edit2", "Edit10", "Edit11", "Edit12", "Edit14", "Edit16", "RichEdit2"}) {
        SCOPED_TRACE(box);
        // PreviewOnly is set true before each Enter; the run clears it, which shows Enter acted as
        // Rename.
        engineState().PreviewOnly = true;
        // The run's check asks for a string to remove.
        prompter->expectBoxes(1);
        QTest::keyClick(w(box), Qt::Key_Return);
        // The Enter that answers the box comes up in the box again, and does nothing.
        QTest::keyRelease(w(box), Qt::Key_Return);
        EXPECT_FALSE(engineState().PreviewOnly);
        // Exactly one box per field shows that the release which answered the box did not start a
        // second run.
        EXPECT_EQ(prompter->boxes.size(), 1);
        prompter->boxes.clear();
    }
    // Escape must neither close nor hide the editor.
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_TRUE(editor->isVisible());

    // Enter in an extension box acts when the key comes up; the run's own change of the boxes
    // (the old extension gets its dot) refreshes nothing, the user's next edit does.
    button("SpeedButton8")->click();
    engineState().PreviewOnly = true;
    // In the extension box the key press alone does nothing; only the release acts.
    QTest::keyPress(edit("Edit19"), Qt::Key_Return);
    EXPECT_TRUE(engineState().PreviewOnly);
    // Pending refresh counts are drained first, so only refreshes caused by the run are counted
    // below.
    takeRefreshes();
    prompter->expectBoxes(1, BoxAnswer::Cancel); // the empty new extension removes extensions?
    QTest::keyRelease(edit("Edit19"), Qt::Key_Return);
    QTest::keyRelease(edit("Edit19"), Qt::Key_Return); // the Enter that answered the box
    EXPECT_FALSE(engineState().PreviewOnly);
    EXPECT_EQ(prompter->boxes.size(), 1);
    // The run's own change to the boxes triggers no refresh, and it clears SkipExtensionChange
    // afterwards so the next edit is seen.
    EXPECT_EQ(takeRefreshes(), 0);
    EXPECT_FALSE(e.SkipExtensionChange);
    type("Edit19", QStringLiteral("gif"));
    // A single user edit afterwards gives exactly one refresh.
    EXPECT_EQ(takeRefreshes(), 1);
}

TEST_F(EditorWindow, ShortcutsActOnlyInTheEditorsOwnWindows)
{
    startProgram();
    open(Operation::Remove, folder, sample);
    TForm6 *preview = forms().Form6;
    // Returns whether the window really became active, since window activation is asynchronous.
    const auto activate = [](QWidget *window) {
        window->activateWindow();
        return QTest::qWaitForWindowActive(window);
    };

    // Active editor: Ctrl+R renames.
    ASSERT_TRUE(activate(editor));
    EXPECT_TRUE(editor->ShortcutsMayAct());
    engineState().PreviewOnly = true;
    prompter->expectBoxes(1); // no string to remove
    // Ctrl+R starts the run: its check shows one box and PreviewOnly is cleared.
    QTest::keyClick(edit("Edit1"), Qt::Key_R, Qt::ControlModifier);
    EXPECT_FALSE(engineState().PreviewOnly);
    EXPECT_EQ(prompter->boxes.size(), 1);

    // Active Preview window: the shortcuts act too.
    ASSERT_TRUE(activate(preview));
    EXPECT_TRUE(editor->ShortcutsMayAct());

    // Another window in front, a box above the editor, a job running: nothing.
    ASSERT_TRUE(activate(main));
    // With the main window active the shortcuts are off, so Ctrl+E there leaves the editor open.
    EXPECT_FALSE(editor->ShortcutsMayAct());
    QTest::keyClick(main, Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(editor->isVisible());
    ASSERT_TRUE(activate(editor));
    {
        // A held job blocks the shortcuts even with the editor active.
        JobGuard job;
        EXPECT_FALSE(editor->ShortcutsMayAct());
        QTest::keyClick(edit("Edit1"), Qt::Key_E, Qt::ControlModifier);
        EXPECT_TRUE(editor->isVisible());
    }
    // An application-modal box above the editor also blocks them.
    QDialog box(editor);
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    ASSERT_TRUE(activate(&box));
    EXPECT_FALSE(editor->ShortcutsMayAct());
    QTest::keyClick(&box, Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(editor->isVisible());
    box.close();

    // Ctrl+E goes back to the list, also from an input box that knows the key itself.
    ASSERT_TRUE(activate(editor));
    edit("Edit1")->setFocus();
    // Ctrl+E in Edit1 still goes back to the list even though that field handles the key itself.
    QTest::keyClick(edit("Edit1"), Qt::Key_E, Qt::ControlModifier);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(mainState().CurrentOperation, Operation::Browse);
}
