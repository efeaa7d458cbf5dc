// The editor's appearance: the icon set's pictures, F1 on the editor face, the About face and
// its web pages, and the choice of the move-to-folder target.
#include "editor_fixture.h"

#include "file_system.h"
#include "main_window.h"
#include "options_window.h"
#include "preview_window.h"
#include "url_catcher.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QListWidget>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

const QString Resources = QStringLiteral(TORVANE_SOURCE_DIR "/resources/");

// The picture a button shows, at the size the icon set's bitmaps have.
QImage picture(const QAbstractButton *button)
{
    return button->icon().pixmap(QSize(24, 24)).toImage().convertToFormat(QImage::Format_ARGB32);
}

// A bitmap as a button would show it.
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

// The value of an environment variable, given back when the test ends.
class EnvironmentValue
{
public:
    EnvironmentValue(const char *name, const QByteArray &value) : m_name(name), m_before(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~EnvironmentValue() { qputenv(m_name, m_before); }

private:
    const char *m_name;
    QByteArray m_before;
};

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
    // Ships an icon set (all of Slate, or some of its bitmaps) under the given name.
    void shipIconSet(const QString &name, const QStringList &only = {})
    {
        copyFolder(Resources + QStringLiteral("Icons/Slate"),
                   programFolder() + QStringLiteral("Icons/") + name, only);
    }
    QString slate(const char *file) const
    {
        return programFolder() + QStringLiteral("Icons/Slate/") + QString::fromLatin1(file);
    }
    QAbstractButton *mainButton(const char *name) const
    {
        return main->findChild<QAbstractButton *>(QString::fromLatin1(name));
    }
    bool activate(QWidget *window) const
    {
        window->activateWindow();
        return QTest::qWaitForWindowActive(window);
    }
    // Shows the About face as the main window's About button does, without waiting.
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
    // Each set: the set named in the settings, the bitmaps it ships, and what the buttons
    // show: a bitmap of the set, a copy of another button, or their design picture ("").
    const struct
    {
        const char *set;
        QStringList shipped;
        std::vector<std::pair<const char *, const char *>> expected;
    } sets[] = {
        {"Slate",
         {},
         {{"SpeedButton15", "OK.bmp"},
          {"SpeedButton21", "Preview.bmp"},
          {"SpeedButton17", "Back.bmp"},
          {"SpeedButton1", "Home.bmp"},
          {"SpeedButton24", "Back.bmp"},
          {"SpeedButton2", "Remove.bmp"},
          {"SpeedButton3", "Replace.bmp"},
          {"SpeedButton6", "Insert.bmp"},
          {"SpeedButton7", "Change.bmp"},
          {"SpeedButton8", "Extension.bmp"},
          {"SpeedButton9", "Save.bmp"},
          {"SpeedButton22", "Exit.bmp"}}},
        // Only the Rename bitmap: the other buttons keep their design pictures.
        {"OnlyOK", {QStringLiteral("OK.bmp")}, {{"SpeedButton15", "OK.bmp"}, {"SpeedButton21", ""}}},
        // A set whose folder is missing counts as none.
        {"Missing", {}, {{"SpeedButton15", ""}, {"SpeedButton2", ""}}},
    };
    shipIconSet(QStringLiteral("Slate"));
    for (const auto &set : sets) {
        SCOPED_TRACE(set.set);
        stop();
        resetProgram(programFolder() + QStringLiteral("torvane"));
        if (QLatin1String(set.set) != QLatin1String("Missing"))
            shipIconSet(QString::fromLatin1(set.set), set.shipped);
        writeSettings(QStringLiteral("[Option]\r\nIcon=%1\r\n").arg(QString::fromLatin1(set.set)));
        startProgram();
        std::map<std::string, QImage> design;
        for (const auto &[name, file] : set.expected)
            design[name] = picture(button(name));
        open(QStringLiteral("Removpart"), folder, sample);
        EXPECT_TRUE(editorState().EditorIconsApplied);
        for (const auto &[name, file] : set.expected) {
            SCOPED_TRACE(name);
            const QImage expected = *file ? bitmap(slate(file)) : design[name];
            EXPECT_EQ(picture(button(name)), expected);
        }
        editor->SpeedButton17Click();
    }
}

TEST_F(EditorAppearance, ChoosingASetInTheOptionsWindowChangesTheEditorAtOnce)
{
    shipIconSet(QStringLiteral("Slate"));
    startProgram();
    ASSERT_TRUE(waitForFirstTick());
    list(folder);
    open(QStringLiteral("Replapart"), folder, sample);
    const QImage before = picture(button("SpeedButton15"));
    ASSERT_NE(before, bitmap(slate("OK.bmp")));

    TForm7 *options = forms().Form7;
    options->show();
    auto *sets = options->findChild<QListWidget *>(QStringLiteral("ListView2"));
    ASSERT_EQ(sets->count(), 2);
    sets->setCurrentRow(1);
    options->Button1Click();
    EXPECT_EQ(picture(button("SpeedButton15")), bitmap(slate("OK.bmp")));
    EXPECT_EQ(picture(button("SpeedButton3")), bitmap(slate("Replace.bmp")));
    EXPECT_EQ(picture(mainButton("SpeedButton2")), bitmap(slate("Replace.bmp")));
    EXPECT_TRUE(editorState().EditorIconsApplied);
}

TEST_F(EditorAppearance, F1OpensTheHelpPageOfTheOperationShown)
{
    copyFolder(Resources + QStringLiteral("help"), programFolder() + QStringLiteral("help"));
    UrlCatcher urls;
    startProgram();
    // The Preview window stays closed: F1 there opens its own page.
    setRealtimePreview(false);
    const struct
    {
        const char *operation;
        const char *page;
    } rows[] = {
        {"Removpart", "Remove.htm"},
        {"Replapart", "Replace.htm"},
        {"Addnewnum", "Insert.htm"},
        {"Changnew", "Change.htm"},
        {"Changexten", "Change ext.htm"},
        {"Savealls", "Save.htm"},
        // Any other word: the general page.
        {"Savesomes", "How to use.htm"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.operation);
        open(QString::fromLatin1(row.operation), folder, sample);
        ASSERT_TRUE(activate(editor));
        QTest::keyClick(editor, Qt::Key_F1);
        EXPECT_EQ(urls.take(),
                  QStringList{programFolder() + QStringLiteral("help/") + QString::fromLatin1(row.page)});
        editor->SpeedButton17Click();
    }

    // A page that is missing opens nothing.
    QFile::remove(programFolder() + QStringLiteral("help/Insert.htm"));
    open(QStringLiteral("Addnewnum"), folder, sample);
    editor->ShowContextHelp();
    EXPECT_EQ(urls.take(), QStringList());
    editor->SpeedButton17Click();

    // The About face has no help page of its own.
    openAbout();
    ASSERT_TRUE(activate(editor));
    QTest::keyClick(editor, Qt::Key_F1);
    EXPECT_EQ(urls.take(), QStringList());
}

TEST_F(EditorAppearance, AboutButtonShowsTheAboutFaceModallyAndCloseReturns)
{
    startProgram();
    mainState().EditorOnlySession = true;
    bool checked = false;
    // Looks at the About face once it has been shown and waits modally.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, editor, [&] {
        if (!editor->isVisible() || !editorState().EditorLanguageApplied)
            return;
        poll.stop();
        checked = true;
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(editor->windowModality(), Qt::ApplicationModal);
        EXPECT_TRUE(shown("Panel1"));
        EXPECT_FALSE(shown("Panel11"));
        EXPECT_FALSE(shown("SpeedButton24"));
        EXPECT_EQ(editor->windowTitle(), QStringLiteral("About - Torvane"));
        EXPECT_FALSE(main->findChild<QTimer *>(QStringLiteral("Timer2"))->isActive());
        // Texts: the pictures' hints, the Close hint of a normal session.
        EXPECT_EQ(w<QGroupBox>("GroupBox15")->title(), QStringLiteral("Version info"));
        EXPECT_EQ(w<QGroupBox>("GroupBox6")->title(), QStringLiteral("Contact info"));
        EXPECT_EQ(w("Image1")->toolTip(), QStringLiteral("Check update"));
        EXPECT_EQ(w("Image2")->toolTip(), QStringLiteral("Contact and get support"));
        EXPECT_EQ(button("SpeedButton22")->toolTip(), QStringLiteral("Close the window"));
        EXPECT_FALSE(label("Image1")->pixmap().isNull());
        EXPECT_FALSE(label("Image2")->pixmap().isNull());
        button("SpeedButton22")->click();
    });
    poll.start();
    mainButton("SpeedButton5")->click();
    EXPECT_TRUE(checked);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_FALSE(mainState().EditorOnlySession);
    EXPECT_EQ(mainState().CurrentOperation, QStringLiteral("Browsefile"));
    // The main window's housekeeping goes on.
    EXPECT_TRUE(main->findChild<QTimer *>(QStringLiteral("Timer2"))->isActive());

    // Ctrl+E reaches the hidden Back button, which closes the About face too.
    openAbout();
    ASSERT_TRUE(activate(editor));
    QTest::keyClick(editor, Qt::Key_E, Qt::ControlModifier);
    EXPECT_FALSE(editor->isVisible());

    // In an editor-only session the Close button closes the program.
    mainState().EditorOnlySession = true;
    editor->ApplyLanguage();
    EXPECT_EQ(button("SpeedButton22")->toolTip(), QStringLiteral("Close the program"));
}

TEST_F(EditorAppearance, AboutFaceOpensTheWebPagesInTheSystemsLanguage)
{
    UrlCatcher urls;
    startProgram();
    openAbout();
    const QString site = QStringLiteral("https://kestrelmoor.example/torvane/");
    const struct
    {
        const char *locale;
        const char *control;
        const char *address;
    } rows[] = {
        {"C.UTF-8", "SpeedButton1", "index.html"},      {"C.UTF-8", "Image1", "index.html"},
        {"C.UTF-8", "Image2", "contact.html"},          {"zh_CN.UTF-8", "SpeedButton1", "cn/index.html"},
        {"zh_CN.UTF-8", "Image2", "cn/contact.html"},   {"zh_TW.UTF-8", "Image1", "index.html"},
        {"de_DE.UTF-8@euro", "Image2", "contact.html"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string(row.locale) + " " + row.control);
        const EnvironmentValue locale("LC_ALL", row.locale);
        QWidget *control = w(row.control);
        if (auto *clickable = qobject_cast<QAbstractButton *>(control))
            clickable->click();
        else
            QTest::mouseClick(control, Qt::LeftButton);
        EXPECT_EQ(urls.take(), QStringList{site + QString::fromLatin1(row.address)});
    }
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
    for (const char *name : {"Backup", "Other", "Third", "Fourth", "Existing/Photos"})
        QDir().mkpath(work + QString::fromLatin1(name));
    makeFile(work + QStringLiteral("Blocked/Photos")); // a file where the target folder would go
    QFile::link(folder, work + QStringLiteral("LinkToPhotos"));
    const QString inside = makeFolder(QStringLiteral("Photos/inner"));

    const QString title = QStringLiteral("Select a folder to move renamed files");
    const QString insideText =
        QStringLiteral("The target folder can not be inside the folder being renamed.");
    const QString cannotCreate = QStringLiteral("Can not create new folder!");
    const QString notCreated = QStringLiteral("The target folder does not create!");
    // One step: how the target is chosen (the check box or the Folder button), the folder
    // picked ("" = cancelled), the box shown (or none), the target then held, whether the
    // option stays checked, and folders that must exist or be gone afterwards.
    enum class Via { CheckBox, FolderButton, Uncheck };
    struct Step
    {
        const char *what;
        Via via;
        QString picked;
        QString box;
        QString target;
        bool checked;
        QStringList existing = {};
        QStringList gone = {};
        std::function<void()> before = {};
    };
    const QString backup = work + QStringLiteral("Backup/Photos/");
    const QString other = work + QStringLiteral("Other/Photos/");
    const QString third = work + QStringLiteral("Third/Photos/");
    const QString existing = work + QStringLiteral("Existing/Photos/");
    const QString fourth = work + QStringLiteral("Fourth/Photos/");
    const std::vector<Step> folderMode = {
        {"cancelled picker: the option unchecks", Via::CheckBox, QString(), QString(), QString(), false},
        {"a folder of the edited folder's name is made in the chosen one",
         Via::CheckBox,
         work + QStringLiteral("Backup"),
         QString(),
         backup,
         true,
         {backup}},
        {"the same choice keeps the target",
         Via::FolderButton,
         work + QStringLiteral("Backup/"),
         QString(),
         backup,
         true,
         {backup}},
        {"a new choice sends the unused target it made to the Trash",
         Via::FolderButton,
         work + QStringLiteral("Other"),
         QString(),
         other,
         true,
         {other, trash + QStringLiteral("Photos")},
         {backup}},
        {"a target holding an (empty) folder stays",
         Via::FolderButton,
         work + QStringLiteral("Third"),
         QString(),
         third,
         true,
         {other + QStringLiteral("sub")},
         {},
         [&] { QDir().mkpath(other + QStringLiteral("sub")); }},
        {"an existing folder is taken; the unused target made before goes",
         Via::FolderButton,
         work + QStringLiteral("Existing"),
         QString(),
         existing,
         true,
         {existing},
         {third}},
        {"a folder the session did not make never goes to the Trash",
         Via::FolderButton,
         work + QStringLiteral("Fourth"),
         QString(),
         fourth,
         true,
         {existing, fourth}},
        {"inside the edited folder: refused",
         Via::FolderButton,
         inside,
         insideText,
         fourth,
         true,
         {},
         {inside + QStringLiteral("Photos")}},
        {"the edited folder itself: refused", Via::FolderButton, work, insideText, fourth, true},
        {"the edited folder through a link: refused", Via::FolderButton,
         work + QStringLiteral("LinkToPhotos"), insideText, fourth, true},
        {"a file in the way: no folder can be made", Via::FolderButton, work + QStringLiteral("Blocked"),
         cannotCreate, fourth, true},
        {"unchecking clears the target", Via::Uncheck, QString(), QString(), QString(), false, {fourth}},
        {"a refusal from the check box unchecks it", Via::CheckBox, inside, insideText, QString(), false},
    };
    const std::vector<Step> filesMode = {
        {"the chosen folder itself", Via::CheckBox, work + QStringLiteral("Backup"), QString(),
         work + QStringLiteral("Backup/"), true},
        {"a folder that is gone: nothing made",
         Via::FolderButton,
         work + QStringLiteral("Gone"),
         notCreated,
         work + QStringLiteral("Backup/"),
         true,
         {},
         {work + QStringLiteral("Gone")}},
        {"any folder may take chosen files", Via::FolderButton, folder, QString(), folder, true},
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
            if (step.via != Via::Uncheck)
                prompter->folders.push_back(step.picked);
            switch (step.via) {
            case Via::CheckBox:
                check("CheckBox34", true);
                break;
            case Via::FolderButton:
                button("Button3")->click();
                break;
            case Via::Uncheck:
                check("CheckBox34", false);
                break;
            }
            EXPECT_EQ(prompter->folderTitles, step.via == Via::Uncheck ? QStringList() : QStringList{title});
            ASSERT_EQ(prompter->boxes.size(), step.box.isEmpty() ? 0 : 1);
            if (!step.box.isEmpty()) {
                EXPECT_TRUE(boxIs(prompter->boxes.first(), step.box, QStringLiteral("Information"),
                                  BoxIcon::Information, BoxButtons::Ok));
            }
            EXPECT_EQ(button("Button3")->toolTip(), step.target);
            EXPECT_EQ(button("CheckBox34")->isChecked(), step.checked);
            EXPECT_EQ(shown("Button3"), step.checked);
            EXPECT_EQ(shown("CheckBox35"), step.checked);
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
}

TEST_F(EditorAppearance, ReturnAfterARunOpensTheMoveTargetWhenAsked)
{
    UrlCatcher urls;
    startProgram();
    const QString backup = makeFolder(QStringLiteral("Backup"));
    for (const bool openIt : {true, false}) {
        SCOPED_TRACE(openIt);
        list(folder);
        open(QStringLiteral("Replapart"), folder, sample);
        prompter->folders.push_back(backup);
        check("CheckBox34", true);
        check("CheckBox35", openIt);
        mainState().RenameJustDone = true;
        editor->ReturnToBrowse();
        const QString target = backup + QStringLiteral("Photos");
        EXPECT_EQ(urls.take(), openIt ? QStringList{target} : QStringList());
        // The folder made for the run stays, and the next session starts without a target.
        EXPECT_TRUE(folderExists(target));
        EXPECT_EQ(button("Button3")->toolTip(), QString());
    }
}
