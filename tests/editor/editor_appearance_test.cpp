// The editor's appearance: the icon set's pictures, F1 on the editor face, the About face and
// its web pages, and the choice of the move-to-folder target.
#include "editor_fixture.h"

#include "file_system.h"
#include "language_table.h"
#include "main_window.h"
#include "options_window.h"
#include "url_catcher.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// The picture a button shows, and a bitmap as a button would show it.
QImage picture(const QAbstractButton *button)
{
    return button->icon().pixmap(QSize(24, 24)).toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage bitmap(const QString &path)
{
    return QPixmap(path).toImage().convertToFormat(QImage::Format_ARGB32);
}

void copyFolder(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    for (const QString &name : QDir(from).entryList(QDir::Files))
        QFile::copy(from + u'/' + name, to + u'/' + name);
}

} // namespace

class EditorAppearance : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        folder = makeFolder(QStringLiteral("Photos"));
        sample = makeFile(folder + QStringLiteral("a.jpg"));
    }
    static QString slate() { return QStringLiteral(TORVANE_SOURCE_DIR "/resources/Icons/Slate/"); }
    bool activate(QWidget *window) const
    {
        window->activateWindow();
        return QTest::qWaitForWindowActive(window);
    }
    // The About face as the main window's About button shows it, without waiting.
    void openAbout()
    {
        mainState().CurrentOperation = Operation::Browse;
        editor->ShowAboutFace();
        editor->ShowModeless();
    }

    QString folder;
    QString sample;
};

TEST_F(EditorAppearance, IconSetChosenInTheOptionsWindowReachesTheOpenEditor)
{
    const QString set = programFolder() + QStringLiteral("Icons/Slate/");
    copyFolder(slate(), set);
    for (const char *file : {"Undo.bmp", "Tools.bmp", "Preview.bmp"})
        makeFile(set + QString::fromLatin1(file), "not a bitmap");
    startProgram();
    ASSERT_TRUE(waitForFirstTick());
    list(folder);
    open(Operation::Remove, folder, sample);
    const QToolButton *undo = forms().Form4->findChild<QToolButton *>(QStringLiteral("SpeedButton10"));
    const QImage undoBefore = picture(undo), previewBefore = picture(button("SpeedButton21"));
    prompter->expectBoxes(2);
    forms().Form7->show();
    forms().Form7->findChild<QListWidget *>(QStringLiteral("ListView2"))->setCurrentRow(1);
    forms().Form7->Button1Click();
    // The files that are no pictures: one box for the main window's, one for the editor's;
    // their buttons keep their pictures and the pictures after them load.
    ASSERT_EQ(prompter->boxes.size(), 2);
    const QString text = GetLangText(AddedText::IconPicturesNotRead);
    EXPECT_TRUE(
        boxIs(prompter->boxes.at(0),
              text.arg(u'\n' + set + QStringLiteral("Undo.bmp\n") + set + QStringLiteral("Tools.bmp")),
              QStringLiteral("Error"), BoxIcon::Error, BoxButtons::Ok));
    EXPECT_EQ(prompter->boxes.at(1).text, text.arg(u'\n' + set + QStringLiteral("Preview.bmp")));
    EXPECT_EQ(picture(undo), undoBefore);
    EXPECT_EQ(picture(button("SpeedButton21")), previewBefore);
    // Its own bitmaps, and copies of the main window's pictures.
    const std::pair<const char *, const char *> shown[] = {
        {"SpeedButton15", "OK"},   {"SpeedButton17", "Back"},  {"SpeedButton1", "Home"},
        {"SpeedButton24", "Back"}, {"SpeedButton2", "Remove"}, {"SpeedButton8", "Extension"},
        {"SpeedButton9", "Save"},  {"SpeedButton22", "Exit"},
    };
    for (const auto &[name, file] : shown)
        EXPECT_EQ(picture(button(name)), bitmap(slate() + QString::fromLatin1(file) + QStringLiteral(".bmp")))
            << name;
}

TEST_F(EditorAppearance, F1OpensTheHelpPageOfTheOperationShown)
{
    copyFolder(QStringLiteral(TORVANE_SOURCE_DIR "/resources/help"),
               programFolder() + QStringLiteral("help"));
    QFile::remove(programFolder() + QStringLiteral("help/Insert.htm"));
    UrlCatcher urls;
    startProgram();
    setRealtimePreview(false); // F1 in the Preview window opens its own page
    // The operation, and the page opened ("" = none: the page is missing).
    const std::pair<Operation, const char *> rows[] = {
        {Operation::Remove, "Remove.htm"},
        {Operation::Replace, "Replace.htm"},
        {Operation::Change, "Change.htm"},
        {Operation::Extension, "Change ext.htm"},
        {Operation::SaveFolder, "Save.htm"},
        {Operation::SaveChosen, "How to use.htm"},
        {Operation::Insert, ""},
    };
    for (const auto &[operation, page] : rows) {
        SCOPED_TRACE(operation);
        open(operation, folder, sample);
        ASSERT_TRUE(activate(editor));
        QTest::keyClick(editor, Qt::Key_F1);
        EXPECT_EQ(urls.take(),
                  *page ? QStringList{programFolder() + QStringLiteral("help/") + QString::fromLatin1(page)}
                        : QStringList());
        editor->SpeedButton17Click();
    }
    // The About face has no page.
    openAbout();
    ASSERT_TRUE(activate(editor));
    QTest::keyClick(editor, Qt::Key_F1);
    EXPECT_EQ(urls.take(), QStringList());
}

TEST_F(EditorAppearance, AboutButtonShowsTheAboutFaceWithItsWebPages)
{
    UrlCatcher urls;
    startProgram();
    mainState().EditorOnlySession = true;
    QTimer *housekeeping = main->findChild<QTimer *>(QStringLiteral("Timer2"));
    const QByteArray localeBefore = qgetenv("LC_ALL");
    // The system's language, the control clicked, and the page opened.
    const char *const rows[][3] = {
        {"C.UTF-8", "SpeedButton1", "index.html"},
        {"C.UTF-8", "Image1", "index.html"},
        {"zh_CN.UTF-8", "Image2", "cn/contact.html"},
    };
    bool seen = false;
    // Works the About face once it is shown with its texts, then closes it.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, editor, [&] {
        if (!editor->isVisible() || !editorState().EditorLanguageApplied)
            return;
        poll.stop();
        seen = true;
        EXPECT_EQ(editor->windowModality(), Qt::ApplicationModal);
        EXPECT_TRUE(shown("Panel1") && !shown("Panel11") && !shown("SpeedButton24"));
        EXPECT_EQ(editor->windowTitle(), QStringLiteral("About - Torvane"));
        EXPECT_EQ(w("Image1")->toolTip(), QStringLiteral("Check update"));
        EXPECT_EQ(button("SpeedButton22")->toolTip(), QStringLiteral("Close the window"));
        EXPECT_FALSE(housekeeping->isActive());
        for (const auto &[locale, control, page] : rows) {
            qputenv("LC_ALL", locale);
            if (auto *clickable = qobject_cast<QAbstractButton *>(w(control)))
                clickable->click();
            else
                QTest::mouseClick(w(control), Qt::LeftButton);
            EXPECT_EQ(urls.take(), QStringList{QStringLiteral("https://kestrelmoor.example/torvane/") +
                                               QString::fromLatin1(page)})
                << control;
        }
        // A press that ends outside the picture is no click.
        QTest::mousePress(w("Image1"), Qt::LeftButton);
        QTest::mouseRelease(w("Image1"), Qt::LeftButton, {}, QPoint(-5, -5));
        EXPECT_EQ(urls.take(), QStringList());
        button("SpeedButton22")->click();
    });
    poll.start(10);
    main->findChild<QAbstractButton *>(QStringLiteral("SpeedButton5"))->click();
    qputenv("LC_ALL", localeBefore);
    EXPECT_TRUE(seen);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_FALSE(mainState().EditorOnlySession);
    EXPECT_TRUE(housekeeping->isActive());

    // Ctrl+E reaches the hidden Back button, which closes the About face too.
    openAbout();
    ASSERT_TRUE(activate(editor));
    QTest::keyClick(editor, Qt::Key_E, Qt::ControlModifier);
    EXPECT_FALSE(editor->isVisible());
}

TEST_F(EditorAppearance, MoveTargetIsCreatedRefusedAndClearedByItsRules)
{
    UrlCatcher urls;
    startProgram();
    // The edited folder is work/Photos; "T/" names the Trash's files.
    const QString work = QDir::cleanPath(folder + QStringLiteral("..")) + u'/';
    const QString trash = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                          QStringLiteral("/Trash/files/");
    for (const char *name : {"A", "B", "C", "D", "Made/Photos", "Photos/inner"})
        QDir().mkpath(work + QString::fromLatin1(name));
    makeFile(work + QStringLiteral("Blocked/Photos")); // a file where the target folder would go
    QFile::link(folder, work + QStringLiteral("Link"));
    const auto path = [&](const char *p) {
        return QLatin1String(p).startsWith(QLatin1String("T/")) ? trash + QString::fromLatin1(p + 2)
                                                                : work + QString::fromLatin1(p);
    };
    const QString boxes[] = {
        QString(), QStringLiteral("The target folder can not be inside the folder being renamed."),
        QStringLiteral("Can not create new folder!"), QStringLiteral("The target folder does not create!")};

    // One step: the check box set on ('+') or off ('-') or the Folder button ('F'), the folder
    // picked ("" = cancelled), the box shown (index into boxes), the target then held ("" = the
    // option is off), a path that must exist and one that must be gone afterwards.
    struct Step
    {
        char via;
        const char *picked;
        int box;
        const char *target, *existing, *gone;
    };
    const Step folderMode[] = {
        {'+', "", 0, "", "", ""},                                         // cancelled
        {'+', "A", 0, "A/Photos/", "A/Photos", ""},                       // made in the chosen folder
        {'F', "A/", 0, "A/Photos/", "A/Photos", ""},                      // the same choice keeps it
        {'F', "B", 0, "B/Photos/", "T/Photos", "A/Photos"},               // the unused one made before goes
        {'F', "C", 0, "C/Photos/", "B/Photos/sub", ""},                   // one holding an empty folder stays
        {'F', "Made", 0, "Made/Photos/", "", "C/Photos"},                 // an existing folder is taken
        {'F', "D", 0, "D/Photos/", "Made/Photos", ""},                    // one not made here never goes
        {'F', "Photos/inner", 1, "D/Photos/", "", "Photos/inner/Photos"}, // inside the edited folder
        {'F', "", 0, "D/Photos/", "", ""},                                // cancelled: kept
        {'F', ".", 1, "D/Photos/", "", ""},                               // the edited folder itself
        {'F', "Link", 1, "D/Photos/", "", ""},                            // the same through a link
        {'F', "Blocked", 2, "D/Photos/", "", ""},                         // a file in the way
        {'-', "", 0, "", "D/Photos", ""},                                 // off: no target
        {'+', "Photos", 1, "", "", ""},                                   // a refusal unchecks the box
    };
    const Step filesMode[] = {
        {'+', "A", 0, "A/", "", ""},        // the chosen folder itself
        {'F', "Gone", 3, "A/", "", "Gone"}, // a folder that is gone
    };
    const auto run = [&](const auto &steps) {
        for (const Step &step : steps) {
            SCOPED_TRACE(std::string(1, step.via) + " " + step.picked);
            // The target made in B gets an empty folder before it is left.
            if (QLatin1String(step.picked) == QLatin1String("C"))
                QDir().mkpath(path("B/Photos/sub"));
            prompter->boxes.clear();
            prompter->folderTitles.clear();
            prompter->expectBoxes(step.box ? 1 : 0);
            if (step.via != '-')
                prompter->folders.push_back(*step.picked ? path(step.picked) : QString());
            if (step.via == 'F')
                button("Button3")->click();
            else
                check("CheckBox34", step.via == '+');
            EXPECT_EQ(prompter->folderTitles,
                      step.via == '-' ? QStringList()
                                      : QStringList{QStringLiteral("Select a folder to move renamed files")});
            EXPECT_EQ(prompter->texts(), step.box ? QStringList{boxes[step.box]} : QStringList());
            EXPECT_EQ(button("Button3")->toolTip(), *step.target ? path(step.target) : QString());
            EXPECT_EQ(button("CheckBox34")->isChecked(), *step.target != 0);
            EXPECT_EQ(shown("Button3") && shown("CheckBox35"), *step.target != 0);
            EXPECT_TRUE(!*step.existing || pathExists(path(step.existing))) << step.existing;
            EXPECT_TRUE(!*step.gone || !pathExists(path(step.gone))) << step.gone;
        }
    };
    open(Operation::Replace, folder, sample);
    run(folderMode);
    editor->SpeedButton17Click();
    open(Operation::Replace, QString(), sample, {sample});
    run(filesMode);
    editor->SpeedButton17Click();
    EXPECT_TRUE(boxIs(prompter->boxes.value(0), boxes[3], QStringLiteral("Information"), BoxIcon::Information,
                      BoxButtons::Ok));
    EXPECT_EQ(urls.take(), QStringList());

    // After a run the target is opened when "Open" is checked; it stays on disk.
    for (const bool openIt : {true, false}) {
        list(folder);
        open(Operation::Replace, folder, sample);
        prompter->folders.push_back(path("A"));
        check("CheckBox34", true);
        check("CheckBox35", openIt);
        mainState().RenameJustDone = true;
        editor->ReturnToBrowse();
        EXPECT_EQ(urls.take(), openIt ? QStringList{path("A/Photos")} : QStringList()) << openIt;
        EXPECT_TRUE(folderExists(path("A/Photos")));
    }
}
