// The editor's appearance: the icon set's pictures, F1 on the editor face, the About face and
// its web pages, and the choice of the move-to-folder target.
#include "editor_fixture.h"

#include "file_system.h"
#include "main_window.h"
#include "options_window.h"
#include "url_catcher.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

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

void copyFolder(const QString &from, const QString &to, const QStringList &only = {})
{
    QDir().mkpath(to);
    for (const QString &name : QDir(from).entryList(QDir::Files)) {
        if (only.isEmpty() || only.contains(name))
            QFile::copy(from + u'/' + name, to + u'/' + name);
    }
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
    QString slate(const QString &file) const
    {
        return QStringLiteral(TORVANE_SOURCE_DIR "/resources/Icons/Slate/") + file;
    }
    bool activate(QWidget *window) const
    {
        window->activateWindow();
        return QTest::qWaitForWindowActive(window);
    }
    // The About face as the main window's About button shows it, without waiting.
    void openAbout()
    {
        mainState().CurrentOperation = QStringLiteral("Browsefile");
        editor->ShowAboutFace();
        editor->ShowModeless();
    }

    QString folder;
    QString sample;
};

TEST_F(EditorAppearance, IconSetPicturesAreLoadedOrCopiedFromTheMainWindow)
{
    // A set with only the Rename bitmap: the others keep their design pictures ("").
    copyFolder(slate(QString()), programFolder() + QStringLiteral("Icons/Part"), {QStringLiteral("OK.bmp")});
    writeSettings(QStringLiteral("[Option]\r\nIcon=Part\r\n"));
    startProgram();
    ASSERT_TRUE(waitForFirstTick());
    const QImage designPreview = picture(button("SpeedButton21"));
    list(folder);
    open(QStringLiteral("Removpart"), folder, sample);
    EXPECT_EQ(picture(button("SpeedButton15")), bitmap(slate(QStringLiteral("OK.bmp"))));
    EXPECT_EQ(picture(button("SpeedButton21")), designPreview);

    // A whole set chosen in the Options window reaches the open editor at once: its own
    // bitmaps, and copies of the main window's pictures.
    copyFolder(slate(QString()), programFolder() + QStringLiteral("Icons/Slate"));
    forms().Form7->show();
    auto *sets = forms().Form7->findChild<QListWidget *>(QStringLiteral("ListView2"));
    sets->setCurrentItem(sets->findItems(QStringLiteral("Slate"), Qt::MatchExactly).value(0));
    forms().Form7->Button1Click();
    const std::pair<const char *, const char *> shown[] = {
        {"SpeedButton15", "OK"},       {"SpeedButton21", "Preview"}, {"SpeedButton17", "Back"},
        {"SpeedButton1", "Home"},      {"SpeedButton24", "Back"},    {"SpeedButton2", "Remove"},
        {"SpeedButton8", "Extension"}, {"SpeedButton9", "Save"},     {"SpeedButton22", "Exit"},
    };
    for (const auto &[name, file] : shown)
        EXPECT_EQ(picture(button(name)), bitmap(slate(QString::fromLatin1(file) + QStringLiteral(".bmp"))))
            << name;
    EXPECT_TRUE(editorState().EditorIconsApplied);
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
    const std::pair<const char *, const char *> rows[] = {
        {"Removpart", "Remove.htm"}, {"Replapart", "Replace.htm"},
        {"Changnew", "Change.htm"},  {"Changexten", "Change ext.htm"},
        {"Savealls", "Save.htm"},    {"Savesomes", "How to use.htm"},
        {"Addnewnum", ""},
    };
    for (const auto &[operation, page] : rows) {
        SCOPED_TRACE(operation);
        open(QString::fromLatin1(operation), folder, sample);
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

TEST_F(EditorAppearance, AboutButtonShowsTheAboutFaceModally)
{
    startProgram();
    mainState().EditorOnlySession = true;
    QTimer *housekeeping = main->findChild<QTimer *>(QStringLiteral("Timer2"));
    bool seen = false;
    // Looks at the About face once it is shown with its texts, then closes it.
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
        EXPECT_FALSE(label("Image2")->pixmap().isNull());
        EXPECT_FALSE(housekeeping->isActive());
        button("SpeedButton22")->click();
    });
    poll.start(10);
    main->findChild<QAbstractButton *>(QStringLiteral("SpeedButton5"))->click();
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

TEST_F(EditorAppearance, AboutFaceOpensTheWebPagesInTheSystemsLanguage)
{
    UrlCatcher urls;
    startProgram();
    openAbout();
    const QByteArray localeBefore = qgetenv("LC_ALL");
    const struct
    {
        const char *locale;
        const char *control;
        const char *page;
    } rows[] = {
        {"C.UTF-8", "SpeedButton1", "index.html"},      {"C.UTF-8", "Image1", "index.html"},
        {"zh_CN.UTF-8", "Image2", "cn/contact.html"},   {"zh_TW.UTF-8", "SpeedButton1", "index.html"},
        {"de_DE.UTF-8@euro", "Image2", "contact.html"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.locale) + " " + row.control);
        qputenv("LC_ALL", row.locale);
        if (auto *clickable = qobject_cast<QAbstractButton *>(w(row.control)))
            clickable->click();
        else
            QTest::mouseClick(w(row.control), Qt::LeftButton);
        EXPECT_EQ(urls.take(), QStringList{QStringLiteral("https://kestrelmoor.example/torvane/") +
                                           QString::fromLatin1(row.page)});
    }
    qputenv("LC_ALL", localeBefore);
    // A press that ends outside the picture is no click.
    QTest::mousePress(w("Image1"), Qt::LeftButton);
    QTest::mouseRelease(w("Image1"), Qt::LeftButton, {}, QPoint(-5, -5));
    EXPECT_EQ(urls.take(), QStringList());
}

TEST_F(EditorAppearance, MoveTargetIsCreatedRefusedAndClearedByItsRules)
{
    UrlCatcher urls;
    startProgram();
    const QString work = QDir::cleanPath(folder + QStringLiteral("..")) + u'/';
    const QString trash = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                          QStringLiteral("/Trash/files/");
    for (const char *name : {"A", "B", "C", "D", "Made/Photos", "Photos/inner"})
        QDir().mkpath(work + QString::fromLatin1(name));
    makeFile(work + QStringLiteral("Blocked/Photos")); // a file where the target folder would go
    QFile::link(folder, work + QStringLiteral("Link"));
    const auto in = [&](const char *name) {
        return work + QString::fromLatin1(name) + QStringLiteral("/Photos/");
    };
    const QString inside = QStringLiteral("The target folder can not be inside the folder being renamed.");

    // One step: the check box (on or off) or the Folder button, the folder picked ("" =
    // cancelled), the box shown, the target then held ("" = the option is off), and paths that
    // must exist or be gone afterwards.
    enum class Via { On, Off, Folder };
    struct Step
    {
        const char *what;
        Via via;
        QString picked, box, target;
        QStringList existing = {}, gone = {};
        std::function<void()> before = {};
    };
    const std::vector<Step> folderMode = {
        {"cancelled", Via::On, QString(), QString(), QString()},
        {"a folder of the edited folder's name is made", Via::On, work + u'A', QString(), in("A"), {in("A")}},
        {"the same choice keeps it", Via::Folder, work + QStringLiteral("A/"), QString(), in("A"), {in("A")}},
        {"the unused target made before goes to the Trash",
         Via::Folder,
         work + u'B',
         QString(),
         in("B"),
         {trash + QStringLiteral("Photos")},
         {in("A")}},
        {"a target holding an empty folder stays",
         Via::Folder,
         work + u'C',
         QString(),
         in("C"),
         {in("B") + QStringLiteral("sub")},
         {},
         [&] { QDir().mkpath(in("B") + QStringLiteral("sub")); }},
        {"an existing folder is taken",
         Via::Folder,
         work + QStringLiteral("Made"),
         QString(),
         in("Made"),
         {},
         {in("C")}},
        {"a folder not made here never goes", Via::Folder, work + u'D', QString(), in("D"), {in("Made")}},
        {"inside the edited folder",
         Via::Folder,
         folder + QStringLiteral("inner"),
         inside,
         in("D"),
         {},
         {folder + QStringLiteral("inner/Photos")}},
        {"the edited folder itself", Via::Folder, work, inside, in("D")},
        {"the edited folder through a link", Via::Folder, work + QStringLiteral("Link"), inside, in("D")},
        {"a file in the way", Via::Folder, work + QStringLiteral("Blocked"),
         QStringLiteral("Can not create new folder!"), in("D")},
        {"off", Via::Off, QString(), QString(), QString(), {in("D")}},
        {"a refusal from the check box", Via::On, folder, inside, QString()},
    };
    const std::vector<Step> filesMode = {
        {"the chosen folder itself", Via::On, work + u'A', QString(), work + QStringLiteral("A/")},
        {"a folder that is gone", Via::Folder, work + QStringLiteral("Gone"),
         QStringLiteral("The target folder does not create!"), work + QStringLiteral("A/")},
    };
    const auto run = [&](const std::vector<Step> &steps) {
        for (const Step &step : steps) {
            SCOPED_TRACE(step.what);
            if (step.before)
                step.before();
            prompter->boxes.clear();
            prompter->folderTitles.clear();
            if (!step.box.isEmpty())
                prompter->expectBoxes(1);
            if (step.via != Via::Off)
                prompter->folders.push_back(step.picked);
            if (step.via == Via::Folder)
                button("Button3")->click();
            else
                check("CheckBox34", step.via == Via::On);
            EXPECT_EQ(prompter->folderTitles.size(), step.via == Via::Off ? 0 : 1);
            EXPECT_EQ(prompter->folderTitles.value(0),
                      step.via == Via::Off ? QString()
                                           : QStringLiteral("Select a folder to move renamed files"));
            ASSERT_EQ(prompter->boxes.size(), step.box.isEmpty() ? 0 : 1);
            if (!step.box.isEmpty()) {
                EXPECT_TRUE(boxIs(prompter->boxes.first(), step.box, QStringLiteral("Information"),
                                  BoxIcon::Information, BoxButtons::Ok));
            }
            const bool on = !step.target.isEmpty();
            EXPECT_EQ(button("Button3")->toolTip(), step.target);
            EXPECT_EQ(button("CheckBox34")->isChecked(), on);
            EXPECT_EQ(shown("Button3") && shown("CheckBox35"), on);
            for (const QString &path : step.existing)
                EXPECT_TRUE(pathExists(path)) << path.toStdString();
            for (const QString &path : step.gone)
                EXPECT_FALSE(pathExists(path)) << path.toStdString();
        }
    };
    open(QStringLiteral("Replapart"), folder, sample);
    run(folderMode);
    editor->SpeedButton17Click();
    open(QStringLiteral("Replapart"), QString(), sample, {sample});
    run(filesMode);
    editor->SpeedButton17Click();
    EXPECT_EQ(urls.take(), QStringList());

    // After a run the target is opened when "Open" is checked; it stays on disk.
    for (const bool openIt : {true, false}) {
        list(folder);
        open(QStringLiteral("Replapart"), folder, sample);
        prompter->folders.push_back(work + u'A');
        check("CheckBox34", true);
        check("CheckBox35", openIt);
        mainState().RenameJustDone = true;
        editor->ReturnToBrowse();
        EXPECT_EQ(urls.take(), openIt ? QStringList{work + QStringLiteral("A/Photos")} : QStringList())
            << openIt;
        EXPECT_TRUE(folderExists(in("A")));
    }
}
