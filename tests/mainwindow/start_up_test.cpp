// Start-up: program and data folders from the registry store, start paths from the command
// line and the hand-over file, placement from the settings file, the periodic timer, and
// what the close writes back.
#include "program_fixture.h"

#include "editor_state.h"
#include "file_list_model.h"
#include "ini_file.h"
#include "main_window.h"
#include "options_window.h"
#include "program_windows.h"
#include "quickstart_window.h"
#include "text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>

#include <optional>

#include <unistd.h>

namespace {

// Section name used in every registry store written or read here; the stores are ini files, so the
// registry key path serves as the section header.
const QString kKey = QStringLiteral("HKEY_CURRENT_USER\\Software\\Torvane");

QString userRegistryFile()
{
    // The variable is read at each call, so the path follows the environment the fixture sets for
    // the process.
    return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Torvane/registry.ini");
}

QString defaultsRegistryFile()
{
    // XDG_CONFIG_DIRS is a colon-separated list and only its first entry is used; value(0) gives
    // an empty string rather than failing if there is none.
    return qEnvironmentVariable("XDG_CONFIG_DIRS").split(u':').value(0) +
           QStringLiteral("/Torvane/registry.ini");
}

QString perUserDataFolder()
{
    // Ends in a slash, the same form dataFolder() is compared with in the tests below.
    return qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Kestrelmoor/Vavivav/");
}

int screenHeight()
{
    // The primary screen's full geometry height, not its available area; the placement tests
    // compare stored tops with this value.
    return QGuiApplication::primaryScreen()->geometry().height();
}

// Writes a registry store holding the product's key with the given "name=value" lines.
void writeRegistry(const QString &file, const QStringList &values)
{
    // The folder is made first so the write succeeds whether or not an earlier test left it in
    // place.
    QDir().mkpath(QFileInfo(file).absolutePath());
    // The header comes first so each "name=value" line lands under the key; the lines are written
    // as given, with no escaping.
    QStringList lines{u'[' + kKey + u']'};
    lines.append(values);
    // A failed ASSERT in a void helper only returns from the helper; the calling test carries on.
    ASSERT_TRUE(writeTextLines(file, lines));
}

// A value of the product's key in a registry store; a null string when it is missing.
QString registryValue(const QString &file, const QString &name)
{
    IniFile store(file);
    // Existence is checked apart, so a missing value always comes back as a null string, which the
    // fallback test checks with isNull.
    if (!store.valueExists(kKey, name))
        return QString();
    return store.readString(kKey, name, QString());
}

QString folderKey(int i)
{
    // For example folderKey(3) gives "Folder3"; the history keys count from 0 with no padding.
    return QStringLiteral("Folder") + QString::number(i);
}

} // namespace

// Builds on ProgramTest's start, stop and restart; adds removal of on-disk state shared between
// tests and helpers for hand-over files, waiting and closing.
class StartUp : public ProgramTest
{
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // The tests of one process share the XDG folders: every test starts without a
        // registry store and without the per-user data folder.
        QFile::remove(userRegistryFile());
        // Both the user store and the installed defaults go, because a value in either changes the
        // program and data folders these tests expect.
        QFile::remove(defaultsRegistryFile());
        // The whole parent of the per-user data folder is removed, so tests can check that this
        // folder does not exist until the program makes it.
        QDir(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Kestrelmoor")).removeRecursively();
    }

    // Starts the program again as a new process would; the boxes of the earlier run are
    // forgotten.
    TForm4 *restart(const QStringList &arguments = {})
    {
        // The current instance is stopped before the boxes are cleared, so boxes shown while
        // stopping are dropped too. Tests that count boxes after restart see only those of the new
        // run.
        stop();
        prompter->boxes.clear();
        return ProgramTest::restart(arguments);
    }

    // Writes the hand-over file a second instance leaves in the given folder.
    QString writeHandOver(const QString &folder, const QStringList &lines)
    {
        // The file name is appended directly, so folder must end in a slash; the folders passed
        // here all do.
        const QString file = folder + QStringLiteral("fn000.tmp");
        // An empty list gives a zero-byte file, which the empty hand-over tests rely on.
        if (lines.isEmpty())
            makeFile(file, QByteArray());
        else
            EXPECT_TRUE(writeTextLines(file, lines));
        // Returned so callers can check that the program deletes the file once it has read it.
        return file;
    }

    // Waits until a folder, not chosen files, is shown and read.
    bool waitForFolderShown()
    {
        // FilesMode false means a folder is shown rather than chosen paths, and EnumerationRunning
        // false means its listing has finished. Only then are the captions complete.
        return waitFor([] { return !mainState().FilesMode && !listingState().EnumerationRunning; });
    }

    // Closes the main window as the user would.
    void closeMain()
    {
        main->close();
        // Checked here so that a close the window refused fails at once, not later in the settings
        // checks.
        EXPECT_FALSE(main->isVisible());
    }
};

// ---- Start paths ----

TEST_F(StartUp, PlainStartShowsTheMainWindowWithItsDesignCaption)
{
    // There is no registry store, so the data folder is the program folder, and the Undos folder
    // is created there.
    start();
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Torvane"));
    EXPECT_EQ(dataFolder(), programFolder());
    EXPECT_TRUE(QFileInfo(dataFolder() + QStringLiteral("Undos")).isDir());
    EXPECT_EQ(mainState().CurrentOperation, Operation::Browse);
    EXPECT_FALSE(mainState().StartedWithArguments);
    EXPECT_FALSE(mainState().EditorOnlySession);
    // Timer2 starts at 200 ms and is at 1000 ms after the first tick. Timer1 and Timer3 run only
    // in the hand-over starts tested below.
    ASSERT_TRUE(ui.Timer2->isActive());
    EXPECT_EQ(ui.Timer2->interval(), 200);
    EXPECT_FALSE(ui.Timer1->isActive());
    EXPECT_FALSE(ui.Timer3->isActive());
    // The settings file appears only with the first write.
    EXPECT_FALSE(QFileInfo::exists(settingsFile()));

    // The list stays empty after the first tick because autoload is not set by any settings file.
    ASSERT_TRUE(waitForFirstTick());
    EXPECT_EQ(ui.Timer2->interval(), 1000);
    EXPECT_TRUE(ui.Timer2->isActive());
    EXPECT_EQ(ui.ListModel->count(), 0);
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Torvane"));
}

TEST_F(StartUp, PlainStartOpensTheLastFolderOnlyWhenTheOptionIsOn)
{
    const QString last = makeFolder(QStringLiteral("last"));
    makeFile(last + QStringLiteral("one.txt"));
    const struct
    {
        const char *autoload;
        bool opened;
    } cases[] = {{"1", true}, {"0", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.autoload);
        // The settings use CRLF lines. Autoloadfolder switches the option and Lastfolder names the
        // folder to open.
        writeSettings(QStringLiteral("[Option]\r\nAutoloadfolder=%1\r\n[Form]\r\nLastfolder=%2\r\n")
                          .arg(QLatin1String(c.autoload), last));
        // Each case restarts, so the settings just written are read afresh.
        restart();
        ASSERT_TRUE(waitForFirstTick());
        if (c.opened) {
            ASSERT_TRUE(waitFor([] { return !mainState().FilesMode; }));
            EXPECT_EQ(mainState().ShownFolder, last);
            EXPECT_EQ(captions(), QStringList{QStringLiteral("one.txt")});
        } else {
            // The wait leaves time for a listing that must not come; the list stays in files mode
            // and empty.
            runFor(100);
            EXPECT_TRUE(mainState().FilesMode);
            EXPECT_EQ(ui.ListModel->count(), 0);
        }
    }
}

TEST_F(StartUp, OneFolderArgumentIsListedByTheFirstTick)
{
    const QString folder = makeFolder(QStringLiteral("photos"));
    makeFile(folder + QStringLiteral("b.jpg"));
    makeFile(folder + QStringLiteral("a.jpg"));
    // The path is passed without its trailing slash; ShownFolder is expected with one, so the
    // slash is added on the way.
    start({folder.chopped(1)});
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(mainState().StartedWithArguments);
    EXPECT_EQ(mainState().CurrentOperation, Operation::Browse);
    EXPECT_TRUE(ui.Timer2->isActive());
    // Nothing is shown right after start; the listing comes from the first tick.
    EXPECT_TRUE(mainState().ShownFolder.isEmpty());

    ASSERT_TRUE(waitForFolderShown());
    EXPECT_EQ(mainState().ShownFolder, folder);
    // a.jpg comes before b.jpg although b.jpg was made first, so the captions are sorted, not in
    // creation order.
    EXPECT_EQ(captions(), (QStringList{QStringLiteral("a.jpg"), QStringLiteral("b.jpg")}));
}

TEST_F(StartUp, OneFileArgumentBecomesTheOnlyRow)
{
    const QString file = makeFile(makeFolder(QStringLiteral("docs")) + QStringLiteral("report.txt"));
    start({file});
    EXPECT_TRUE(mainState().StartedWithArguments);
    ASSERT_TRUE(waitForFirstTick());
    EXPECT_TRUE(mainState().FilesMode);
    // A single file argument shows its full path as the caption, unlike a listed folder, which
    // shows bare names.
    EXPECT_EQ(captions(), QStringList{file});
    EXPECT_FALSE(ui.Timer4->isActive());
}

TEST_F(StartUp, SeveralPathArgumentsAllBecomeRowsEvenAFolder)
{
    const QString folder = makeFolder(QStringLiteral("mixed"));
    const QString first = makeFile(folder + QStringLiteral("z.txt"));
    const QString sub = makeFolder(QStringLiteral("mixed/sub")).chopped(1);
    makeFile(sub + QStringLiteral("/inside.txt"));
    const QString last = makeFile(folder + QStringLiteral("a.txt"));
    // With more than one path even a folder becomes a row and is not listed; the rows keep the
    // argument order, z.txt before a.txt.
    start({first, sub, last});
    ASSERT_TRUE(waitForFirstTick());
    EXPECT_TRUE(mainState().FilesMode);
    EXPECT_TRUE(mainState().ShownFolder.isEmpty());
    EXPECT_EQ(captions(), (QStringList{first, sub, last}));
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Torvane - Rename Files"));
}

TEST_F(StartUp, RelativeCommandLinePathsAreMadeAbsolute)
{
    // Every test has a working folder of its own.
    makeFile(workingFolder() + QStringLiteral("rel/a.txt"));
    QDir().mkpath(workingFolder() + QStringLiteral("rel/sub"));

    // "./rel/../rel/sub" is resolved against the working folder and cleaned to rel/sub.
    start({QStringLiteral("rel/a.txt"), QStringLiteral("./rel/../rel/sub")});
    ASSERT_TRUE(waitForFirstTick());
    EXPECT_EQ(captions(), (QStringList{workingFolder() + QStringLiteral("rel/a.txt"),
                                       workingFolder() + QStringLiteral("rel/sub")}));

    restart({QStringLiteral("rel/a.txt")});
    ASSERT_TRUE(waitForFirstTick());
    EXPECT_EQ(captions(), QStringList{workingFolder() + QStringLiteral("rel/a.txt")});

    // One relative folder argument is listed with a trailing slash; sub comes before a.txt here,
    // so the order is not purely by name.
    restart({QStringLiteral("rel")});
    ASSERT_TRUE(waitForFolderShown());
    EXPECT_EQ(mainState().ShownFolder, workingFolder() + QStringLiteral("rel/"));
    EXPECT_EQ(captions(), (QStringList{QStringLiteral("sub"), QStringLiteral("a.txt")}));
}

TEST_F(StartUp, EditorOnlyStartKeepsTheMainWindowParked)
{
    const QString folder = makeFolder(QStringLiteral("batch"));
    const QStringList items{makeFile(folder + QStringLiteral("one.txt")),
                            makeFile(folder + QStringLiteral("two.txt"))};
    // No registry store exists, so the hand-over file is looked for in the program folder.
    const QString handOver = writeHandOver(programFolder(), items);

    // "Remove" with a hand-over file present gives an editor-only session, with the main window
    // hidden and parked.
    start({QStringLiteral("Remove")});
    EXPECT_TRUE(main->isHidden());
    EXPECT_TRUE(main->IsParked());
    EXPECT_TRUE(main->IsShownOrParked());
    EXPECT_TRUE(mainState().EditorOnlySession);
    EXPECT_FALSE(mainState().StartedWithArguments);
    EXPECT_EQ(mainState().CurrentOperation, Operation::Unknown); // "Remove" is no operation's word
    EXPECT_EQ(mainState().EditItemList, items);
    // The first handed item becomes the sample path.
    EXPECT_EQ(mainState().SampleItemPath, items.at(0));
    EXPECT_TRUE(mainState().EditFolder.isEmpty());
    // The hand-over file is deleted once read, so a later start does not take it again.
    EXPECT_FALSE(QFileInfo::exists(handOver));
    EXPECT_TRUE(ui.Timer3->isActive());
    EXPECT_FALSE(ui.Timer2->isActive());
    EXPECT_FALSE(ui.Timer1->isActive());
    // The editor takes its texts when it is shown; no delayed re-labelling.
    EXPECT_FALSE(ui.Timer5->isActive());
    EXPECT_TRUE(prompter->boxes.isEmpty());
}

TEST_F(StartUp, StaleHandOverFileTurnsAOnePathStartIntoAnEditorOnlyStart)
{
    const QString file = makeFile(makeFolder(QStringLiteral("stale")) + QStringLiteral("x.txt"));
    const QString other = makeFile(makeFolder(QStringLiteral("stale")) + QStringLiteral("y.txt"));
    const QString handOver = writeHandOver(programFolder(), {other});

    // A file path argument with a hand-over file present gives an editor-only start; the items
    // come from the hand-over file, not from the argument.
    start({file});
    // Timer3 is stopped right after start so its work does not run while the state is checked.
    ui.Timer3->stop();
    EXPECT_EQ(mainState().CurrentOperation, Operation::Unknown); // the path names no operation
    EXPECT_TRUE(mainState().EditorOnlySession);
    EXPECT_FALSE(mainState().StartedWithArguments);
    EXPECT_EQ(mainState().EditItemList, QStringList{other});
    EXPECT_FALSE(QFileInfo::exists(handOver));
}

TEST_F(StartUp, SavesomesStartShowsTheHandedPathsAsRows)
{
    const QString folder = makeFolder(QStringLiteral("chosen"));
    const QStringList items{makeFile(folder + QStringLiteral("b.txt")),
                            makeFile(folder + QStringLiteral("a.txt")),
                            makeFolder(QStringLiteral("chosen/sub")).chopped(1)};
    const QString handOver = writeHandOver(programFolder(), items);

    // "Savesomes" shows the main window instead of parking it. The handed items become rows in the
    // handed order: b.txt, a.txt, then the folder.
    start({QStringLiteral("Savesomes")});
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(main->IsParked());
    EXPECT_FALSE(mainState().EditorOnlySession);
    EXPECT_TRUE(mainState().FilesMode);
    EXPECT_EQ(mainState().EditItemList, items);
    EXPECT_FALSE(QFileInfo::exists(handOver));
    EXPECT_TRUE(ui.Timer2->isActive());
    EXPECT_TRUE(ui.Timer3->isActive());
    ui.Timer3->stop(); // its work (the names file) is not part of this test

    ASSERT_TRUE(waitForFirstTick());
    EXPECT_EQ(captions(), items);
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Torvane - Rename Files"));
}

TEST_F(StartUp, EmptyHandOverFileEndsTheProgramAfterASecond)
{
    const QString handOver = writeHandOver(programFolder(), {});
    // An empty hand-over file leaves no items and starts Timer1 at 1000 ms, whose tick closes the
    // main window.
    start({QStringLiteral("Insert")});
    EXPECT_FALSE(QFileInfo::exists(handOver));
    EXPECT_TRUE(mainState().EditItemList.isEmpty());
    EXPECT_TRUE(mainState().SampleItemPath.isEmpty());
    EXPECT_TRUE(ui.Timer1->isActive());
    EXPECT_EQ(ui.Timer1->interval(), 1000);
    EXPECT_TRUE(ui.Timer3->isActive());
    ui.Timer3->stop();

    // Timer1 closes the parked main window; its close still records the placement.
    ASSERT_TRUE(tick(ui.Timer1));
    EXPECT_TRUE(QFileInfo::exists(settingsFile()));
    EXPECT_FALSE(ui.Timer1->isActive());
    // The parked window's Top is recorded as screen height plus 200, below the screen; the
    // parked-window test shows the next start replacing it with the design top.
    EXPECT_EQ(IniFile(settingsFile()).readInteger(QStringLiteral("Form"), QStringLiteral("Top"), -1),
              screenHeight() + 200);
}

TEST_F(StartUp, AHandOverLargerThanAnyHandOverIsTakenAsEmpty)
{
    const QString handOver = writeHandOver(programFolder(), {QStringLiteral("/x")});
    // The file grows to one byte past kHandOverFileLimit. It is then handled as empty: deleted, no
    // items, and Timer1 started.
    ASSERT_TRUE(QFile(handOver).resize(kHandOverFileLimit + 1));
    start({QStringLiteral("Insert")});
    EXPECT_FALSE(QFileInfo::exists(handOver));
    EXPECT_TRUE(mainState().EditItemList.isEmpty());
    EXPECT_TRUE(ui.Timer1->isActive());
    // Both timers are stopped so the program does not close itself during teardown.
    ui.Timer1->stop();
    ui.Timer3->stop();
}

TEST_F(StartUp, EmptyFolderHandedOverAsksOrEnds)
{
    const QString empty = makeFolder(QStringLiteral("empty")).chopped(1);
    const QString info = QStringLiteral("There is no file in this folder.");
    const QString question =
        QStringLiteral("There is no file in this folder, do you want to edit this folder name?");
    const struct
    {
        const char *word;
        std::optional<BoxAnswer> answer;
        QString text;
        const char *caption;
        BoxIcon icon;
        BoxButtons buttons;
        bool ends;
        EditingScope scope;
    } cases[] = {
        {"Savealls", std::nullopt, info, "Information", BoxIcon::Information, BoxButtons::Ok, true,
         EditingScope::AllFiles},
        {"Changexten", std::nullopt, info, "Information", BoxIcon::Information, BoxButtons::Ok, true,
         EditingScope::AllFiles},
        {"Remove", BoxAnswer::Yes, question, "Confirmation", BoxIcon::Question, BoxButtons::YesNo, false,
         EditingScope::ThisFolder},
        {"Insert", BoxAnswer::No, question, "Confirmation", BoxIcon::Question, BoxButtons::YesNo, true,
         EditingScope::AllFiles},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.word);
        // Each case writes a new hand-over file, since the previous run deleted it.
        writeHandOver(programFolder(), {empty});
        prompter->answers.clear();
        // One answer is queued per case; the cases with only an information box take Ok.
        prompter->answers.push_back(c.answer.value_or(BoxAnswer::Ok));
        restart({QString::fromLatin1(c.word)});
        ui.Timer3->stop();
        EXPECT_EQ(mainState().EditFolder, empty);
        EXPECT_TRUE(mainState().EditItemList.isEmpty());
        EXPECT_TRUE(mainState().SampleItemPath.isEmpty());
        // Exactly one box is expected, which works because restart dropped the earlier runs'
        // boxes.
        ASSERT_EQ(prompter->boxes.size(), 1);
        EXPECT_TRUE(boxIs(prompter->boxes.at(0), c.text, QString::fromLatin1(c.caption), c.icon, c.buttons));
        EXPECT_EQ(ui.Timer1->isActive(), c.ends);
        EXPECT_EQ(mainState().EditScope, c.scope);
        EXPECT_TRUE(mainState().EditorOnlySession);
        // Timer1 is stopped so an end scheduled by this case does not fire during the next one.
        ui.Timer1->stop();
    }
}

TEST_F(StartUp, FolderWithFilesHandedOverTakesItsFirstFileAsSample)
{
    const QString folder = makeFolder(QStringLiteral("full"));
    makeFile(folder + QStringLiteral("b.txt"));
    makeFile(folder + QStringLiteral("a.txt"));
    // The folder is handed over without its slash, and EditFolder keeps that form. SampleItemPath
    // is a.txt, the first by name although it was made after b.txt.
    writeHandOver(programFolder(), {folder.chopped(1)});
    start({QStringLiteral("Remove")});
    ui.Timer3->stop();
    EXPECT_TRUE(prompter->boxes.isEmpty());
    EXPECT_EQ(mainState().EditFolder, folder.chopped(1));
    EXPECT_TRUE(mainState().EditItemList.isEmpty());
    EXPECT_EQ(mainState().SampleItemPath, folder + QStringLiteral("a.txt"));
    EXPECT_FALSE(ui.Timer1->isActive());
    EXPECT_EQ(mainState().EditScope, EditingScope::AllFiles);
}

// ---- Registry store and data folder ----

TEST_F(StartUp, WithoutARegistryKeyTheKeyIsCreatedEmptyAndDataLivesBesideTheProgram)
{
    start();
    QStringList store;
    // With no key present, the user store is created holding only the section header.
    ASSERT_TRUE(readTextLines(userRegistryFile(), store));
    EXPECT_EQ(store, QStringList{u'[' + kKey + u']'});
    EXPECT_EQ(mainState().ProgramFolder, programFolder());
    EXPECT_EQ(dataFolder(), programFolder());
    EXPECT_FALSE(QFileInfo::exists(perUserDataFolder()));

    // Settings.ini is written to the program folder, the data folder here, only when the window
    // closes.
    closeMain();
    EXPECT_TRUE(QFileInfo::exists(programFolder() + QStringLiteral("Settings.ini")));
}

TEST_F(StartUp, InstallDirWithoutDataDirDerivesThePerUserFolderAndTakesTheHandOverFromTheProgramFolder)
{
    const QString install = makeFolder(QStringLiteral("installed"));
    // InstallDir is stored without a trailing slash, but ProgramFolder is expected with one.
    writeRegistry(userRegistryFile(), {QStringLiteral("InstallDir=") + install.chopped(1)});
    const QString item = makeFile(makeFolder(QStringLiteral("items")) + QStringLiteral("first.txt"));
    // The first run finds its hand-over in the install folder, although the data folder it derives
    // is the per-user one.
    const QString firstHandOver = writeHandOver(install, {item});

    start({QStringLiteral("Remove")});
    ui.Timer3->stop();
    EXPECT_EQ(mainState().ProgramFolder, install);
    EXPECT_EQ(dataFolder(), perUserDataFolder());
    EXPECT_TRUE(QFileInfo(perUserDataFolder()).isDir());
    EXPECT_TRUE(QFileInfo(perUserDataFolder() + QStringLiteral("Undos")).isDir());
    // The derived per-user folder is written back as DataDir, and InstallDir stays as it was.
    EXPECT_EQ(registryValue(userRegistryFile(), QStringLiteral("DataDir")), perUserDataFolder());
    EXPECT_EQ(registryValue(userRegistryFile(), QStringLiteral("InstallDir")), install.chopped(1));
    // The hand-over file of this run was the one in the program folder.
    EXPECT_TRUE(mainState().EditorOnlySession);
    EXPECT_EQ(mainState().EditItemList, QStringList{item});
    EXPECT_FALSE(QFileInfo::exists(firstHandOver));
    // No settings are written before the close; the close writes them to the data folder, not the
    // install folder.
    EXPECT_FALSE(QFileInfo::exists(perUserDataFolder() + QStringLiteral("Settings.ini")));
    closeMain();
    EXPECT_TRUE(QFileInfo::exists(perUserDataFolder() + QStringLiteral("Settings.ini")));
    EXPECT_FALSE(QFileInfo::exists(install + QStringLiteral("Settings.ini")));

    // The next run reads "DataDir" and looks for the hand-over file in the data folder.
    const QString second = makeFile(makeFolder(QStringLiteral("items")) + QStringLiteral("second.txt"));
    // Hand-over files now lie in both folders; only the one in the data folder is read and
    // deleted.
    const QString inProgramFolder = writeHandOver(install, {item});
    const QString inDataFolder = writeHandOver(perUserDataFolder(), {second});
    restart({QStringLiteral("Remove")});
    ui.Timer3->stop();
    EXPECT_EQ(dataFolder(), perUserDataFolder());
    EXPECT_EQ(mainState().EditItemList, QStringList{second});
    EXPECT_FALSE(QFileInfo::exists(inDataFolder));
    EXPECT_TRUE(QFileInfo::exists(inProgramFolder));
}

TEST_F(StartUp, InstallDirWithDataDirUsesBothUnchanged)
{
    const QString install = makeFolder(QStringLiteral("installed"));
    // The data folder is created when missing (one level).
    const QString data = makeFolder(QStringLiteral("userdata")) + QStringLiteral("torvane/");
    writeRegistry(userRegistryFile(),
                  {QStringLiteral("InstallDir=") + install, QStringLiteral("DataDir=") + data});
    const QString item = makeFile(makeFolder(QStringLiteral("items")) + QStringLiteral("one.txt"));
    ASSERT_FALSE(QFileInfo::exists(data));

    start();
    EXPECT_EQ(mainState().ProgramFolder, install);
    EXPECT_EQ(dataFolder(), data);
    EXPECT_TRUE(QFileInfo(data + QStringLiteral("Undos")).isDir());
    EXPECT_EQ(registryValue(userRegistryFile(), QStringLiteral("DataDir")), data);
    EXPECT_FALSE(QFileInfo::exists(perUserDataFolder()));

    // A hand-over file is looked for in the data folder, not in the program folder.
    const QString ignored = writeHandOver(install, {item});
    const QString used = writeHandOver(data, {item});
    restart({QStringLiteral("Change")});
    ui.Timer3->stop();
    EXPECT_EQ(mainState().EditItemList, QStringList{item});
    EXPECT_FALSE(QFileInfo::exists(used));
    EXPECT_TRUE(QFileInfo::exists(ignored));
}

TEST_F(StartUp, InstallDirFromTheInstalledDefaultsIsReadAndDataDirGoesToTheUserStore)
{
    const QString install = makeFolder(QStringLiteral("usr/share/torvane"));
    writeRegistry(defaultsRegistryFile(), {QStringLiteral("InstallDir=") + install});
    QStringList defaultsBefore;
    // The defaults store is read before start so the test can show the program never writes to it;
    // DataDir goes to the user store.
    readTextLines(defaultsRegistryFile(), defaultsBefore);

    start();
    EXPECT_EQ(mainState().ProgramFolder, install);
    EXPECT_EQ(dataFolder(), perUserDataFolder());
    EXPECT_EQ(registryValue(userRegistryFile(), QStringLiteral("DataDir")), perUserDataFolder());
    QStringList defaultsAfter;
    readTextLines(defaultsRegistryFile(), defaultsAfter);
    EXPECT_EQ(defaultsAfter, defaultsBefore);
}

// "cmake --install" under a prefix the build was not configured for: the installed program
// finds its files beside its own folder, but not when others could have written them there.
TEST_F(StartUp, AProgramInstalledUnderAnyPrefixFindsItsFiles)
{
    const QString prefix = makeFolder(QStringLiteral("prefix")),
                  runtime = prefix + QStringLiteral("share/torvane/");
    // The build is installed under a fresh prefix with the build's own cmake; the test stops at
    // once if the install fails.
    ASSERT_EQ(QProcess::execute(QStringLiteral(TORVANE_CMAKE_COMMAND),
                                {QStringLiteral("--install"), QStringLiteral(TORVANE_BUILD_DIR),
                                 QStringLiteral("--prefix"), prefix}),
              0);
    // Settings in the per-user data folder choose German; the German button text then shows they
    // were read from there.
    makeFile(perUserDataFolder() + QStringLiteral("Settings.ini"), "[Option]\r\nLanguage=Deutsch\r\n");
    resetProgram(prefix + QStringLiteral("bin/torvane"));
    start();
    // Started from prefix/bin, the program takes prefix/share/torvane/ as its folder.
    EXPECT_EQ(mainState().ProgramFolder, runtime);
    EXPECT_EQ(ui.SpeedButton1->text(), QStringLiteral("Entfernen"));

    // Once group members can write the runtime folder, the next start no longer takes it and uses
    // the bin folder instead.
    QFile::setPermissions(runtime, QFile::permissions(runtime) | QFileDevice::WriteGroup);
    stop();
    resetProgram(prefix + QStringLiteral("bin/torvane"));
    start();
    EXPECT_EQ(mainState().ProgramFolder, prefix + QStringLiteral("bin/"));
}

TEST_F(StartUp, UnusableProgramFolderWithoutInstallDirFallsBackToThePerUserFolder)
{
    // A program folder that cannot be created (a file stands in its path) works as root too;
    // a read-only one only for other users.
    const QString blocker = makeFile(makeFolder(QStringLiteral("odd")) + QStringLiteral("blocker"));
    // The program's folder would lie under a regular file, so it can never be created, even by
    // root.
    QStringList programFiles{blocker + QStringLiteral("/torvane")};
    const QString readOnly = makeFolder(QStringLiteral("readonly"));
    // Root ignores permission bits, so the read-only folder is tried only as another user.
    if (geteuid() != 0) {
        QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        programFiles.append(readOnly + QStringLiteral("torvane"));
    }
    for (const QString &programFile : programFiles) {
        SCOPED_TRACE(programFile.toStdString());
        // Each case starts with no user store and no per-user folder, since the case before
        // created both.
        QFile::remove(userRegistryFile());
        QDir(perUserDataFolder()).removeRecursively();
        stop();
        resetProgram(programFile);
        start();
        // Dropping the seven-character file name leaves the program's folder with its trailing
        // slash.
        EXPECT_EQ(mainState().ProgramFolder, programFile.chopped(7));
        EXPECT_EQ(dataFolder(), perUserDataFolder());
        EXPECT_TRUE(QFileInfo(perUserDataFolder() + QStringLiteral("Undos")).isDir());
        EXPECT_EQ(registryValue(userRegistryFile(), QStringLiteral("DataDir")), perUserDataFolder());
        // The fallback writes DataDir but never InstallDir.
        EXPECT_TRUE(registryValue(userRegistryFile(), QStringLiteral("InstallDir")).isNull());
    }
    // Write permission is given back so the temporary tree can be removed after the test.
    QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(StartUp, RelativeDataDirIsReplacedByThePerUserFolder)
{
    const QString install = makeFolder(QStringLiteral("installed"));
    writeRegistry(userRegistryFile(),
                  {QStringLiteral("InstallDir=") + install, QStringLiteral("DataDir=reldata/")});
    start();
    EXPECT_EQ(dataFolder(), perUserDataFolder());
    EXPECT_EQ(registryValue(userRegistryFile(), QStringLiteral("DataDir")), perUserDataFolder());
    // Nothing is left behind in the working folder.
    EXPECT_FALSE(QFileInfo::exists(workingFolder() + QStringLiteral("reldata")));
}

// ---- Placement from the settings file ----

TEST_F(StartUp, SavedTopAtOrBelowTheScreenBottomGivesWayToTheDesignTop)
{
    // A Top just above the bottom is taken, and then moved up so the window shows whole.
    const int h = screenHeight();
    const struct
    {
        int savedTop;
        int expectedTop;
    } cases[] = {{h - 1, h - 30}, {h, 172}, {h + 500, 172}, {40, 40}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.savedTop);
        writeSettings(
            QStringLiteral("[Form]\r\nLeft=11\r\nTop=%1\r\nWidth=700\r\nHeight=500\r\n").arg(c.savedTop));
        restart();
        EXPECT_EQ(mainState().SavedMainTop, c.expectedTop);
        // Shown, the whole frame comes onto the screen.
        EXPECT_EQ(main->y(), std::min(c.expectedTop, h - main->frameGeometry().height()));
        EXPECT_EQ(main->x(), 11);
        // The size is widened to the minimum size when 700x500 is smaller than that.
        EXPECT_EQ(main->size(), QSize(700, 500).expandedTo(main->minimumSize())); // holds the toolbar
        EXPECT_FALSE(mainState().StartMaximized);
    }
}

// A stored placement off every screen, or larger than the screen, comes back onto it, and
// the guide centred over its list stays where numbers hold it.
TEST_F(StartUp, AStoredPlacementOffTheScreenIsBroughtBack)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const struct
    {
        const char *form;
        // An empty expected rectangle means only that the frame must lie within the screen; its y
        // is still the expected SavedMainTop.
        QRect expected;
    } cases[] = {
        // Off the screen or larger: shown, the window stands wholly on it.
        {"Left=2147483647\r\nTop=-2147483648\r\nWidth=2147483647\r\nHeight=2147483647",
         QRect(0, screen.top(), 0, 0)},
        {"Left=-5000\r\nTop=40\r\nWidth=600\r\nHeight=500", QRect(0, 40, 0, 0)},
        {"Left=30\r\nTop=40\r\nWidth=600\r\nHeight=500", QRect(30, 40, 600, 500)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.form);
        writeSettings(QStringLiteral("[Form]\r\n") + QString::fromLatin1(c.form) + QStringLiteral("\r\n"));
        restart();
        // Only the non-empty case checks exact position and size.
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(screen.contains(main->frameGeometry()));
        } else {
            EXPECT_EQ(QRect(main->pos(), main->size()),
                      QRect(c.expected.topLeft(), c.expected.size().expandedTo(main->minimumSize())));
        }
        EXPECT_EQ(mainState().SavedMainTop, c.expected.y());
        forms().Form12->show();
        const QRect list = main->ListArea();
        // Form12 is centred over the list area using integer division, so odd differences round
        // toward zero.
        EXPECT_EQ(forms().Form12->pos(), QPoint(list.x() + (list.width() - forms().Form12->width()) / 2,
                                                list.y() + (list.height() - forms().Form12->height()) / 2));
        forms().Form12->hide();
    }
}

TEST_F(StartUp, MaximizeSkipsThePlacementKeysAndOpensMaximised)
{
    // Maximize=1 comes with placement keys that must be skipped; Autopreview=0 turns the live
    // preview off.
    writeSettings(QStringLiteral("[Form]\r\nMaximize=1\r\nLeft=5\r\nTop=6\r\nWidth=300\r\nHeight=200\r\n"
                                 "Autopreview=0\r\n"));
    start();
    EXPECT_TRUE(mainState().StartMaximized);
    // With Maximize set, no top is read, so SavedMainTop stays 0.
    EXPECT_EQ(mainState().SavedMainTop, 0);
    EXPECT_TRUE(main->isMaximized());
    // Neither the saved position nor the saved size is applied.
    EXPECT_NE(main->normalGeometry().x(), 5);
    EXPECT_NE(main->normalGeometry().height(), 200);
    EXPECT_FALSE(mainState().RealtimePreviewOn);

    // An editor-only start shows the maximised main window instead of parking it.
    const QString item = makeFile(makeFolder(QStringLiteral("items")) + QStringLiteral("one.txt"));
    writeHandOver(programFolder(), {item});
    // With Maximize set, an editor-only start shows the maximised window instead of parking it.
    restart({QStringLiteral("Replace")});
    ui.Timer3->stop();
    EXPECT_TRUE(mainState().EditorOnlySession);
    EXPECT_FALSE(main->IsParked());
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(main->isMaximized());
}

TEST_F(StartUp, WithoutASettingsFileTheDefaultsHold)
{
    start();
    EXPECT_TRUE(mainState().RealtimePreviewOn);
    EXPECT_TRUE(mainState().LanguageName.isEmpty());
    // Without settings the window is 729x537, widened to its minimum size if that is larger.
    EXPECT_EQ(main->size(), QSize(729, 537).expandedTo(main->minimumSize()));
}

// ---- Close ----

TEST_F(StartUp, CloseWritesThePlacementInItsOrder)
{
    start();
    main->move(40, 50);
    main->resize(700, 500);
    closeMain();
    const QString file = settingsFile();
    // The close writes Maximize, Top, Left, Height and Width first, in that order, and the test
    // checks the key order as well as the values.
    EXPECT_EQ(settingsKeys(QStringLiteral("Form")).mid(0, 5),
              (QStringList{QStringLiteral("Maximize"), QStringLiteral("Top"), QStringLiteral("Left"),
                           QStringLiteral("Height"), QStringLiteral("Width")}));
    IniFile ini(file);
    const QString form = QStringLiteral("Form");
    EXPECT_EQ(ini.readString(form, QStringLiteral("Maximize"), QString()), QStringLiteral("0"));
    EXPECT_EQ(ini.readInteger(form, QStringLiteral("Top"), -1), 50);
    EXPECT_EQ(ini.readInteger(form, QStringLiteral("Left"), -1), 40);
    EXPECT_EQ(ini.readInteger(form, QStringLiteral("Height"), -1), 500);
    EXPECT_EQ(ini.readInteger(form, QStringLiteral("Width"), -1), 700);

    // A maximised window records that it was.
    restart();
    // After a restart the window is maximised by hand, so the close records Maximize as true.
    main->showMaximized();
    closeMain();
    EXPECT_TRUE(IniFile(file).readBool(form, QStringLiteral("Maximize"), false));
}

TEST_F(StartUp, ParkedMainWindowIsRecordedBelowTheScreenSoTheNextStartTakesTheDesignTop)
{
    writeSettings(QStringLiteral("[Form]\r\nTop=30\r\nLeft=20\r\n"));
    const QString item = makeFile(makeFolder(QStringLiteral("items")) + QStringLiteral("one.txt"));
    writeHandOver(programFolder(), {item});
    // "Extension" with a hand-over file gives a parked window, so the close records a Top below
    // the screen and Maximize false.
    start({QStringLiteral("Extension")});
    ui.Timer3->stop();
    ASSERT_TRUE(main->IsParked());
    main->close();
    IniFile ini(settingsFile());
    EXPECT_EQ(ini.readInteger(QStringLiteral("Form"), QStringLiteral("Top"), -1), screenHeight() + 200);
    EXPECT_FALSE(ini.readBool(QStringLiteral("Form"), QStringLiteral("Maximize"), true));

    // The stored Top is at least the screen height, so the design top 172 is used, while Left 20
    // is kept.
    restart();
    EXPECT_EQ(mainState().SavedMainTop, 172);
    EXPECT_EQ(main->y(), 172);
    EXPECT_EQ(main->x(), 20);
}

TEST_F(StartUp, LastFolderIsWrittenOnlyWhenTheFolderBoxHasText)
{
    const QString form = QStringLiteral("Form");
    const struct
    {
        const char *text;
        const char *expected;
    } cases[] = {{"", "/old/place/"}, {"/new/place/", "/new/place/"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        writeSettings(QStringLiteral("[Form]\r\nLastfolder=/old/place/\r\n"));
        restart();
        // The options are loaded first; the session-ending test shows that without loaded options
        // the folder history is left untouched.
        main->LoadOptions();
        // An empty folder box leaves the old Lastfolder in place; a filled one replaces it.
        ui.ComboBox1->setEditText(QString::fromLatin1(c.text));
        closeMain();
        EXPECT_EQ(IniFile(settingsFile()).readString(form, QStringLiteral("Lastfolder"), QString()),
                  QString::fromLatin1(c.expected));
    }
}

TEST_F(StartUp, FolderHistoryIsWrittenUpToTheUsedFolderCountAndStaleKeysDeletedUpToAGap)
{
    const QString form = QStringLiteral("Form");
    const struct
    {
        const char *name;
        int items;
        int folderNum;
        QList<int> before; // keys present before the close
        QList<int> after;  // Folder keys present after it
    } cases[] = {
        {"15 items, 10 kept",
         15,
         10,
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14},
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"gap stops the deletion", 15, 10, {10, 11, 13, 14}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 14}},
        {"fewer items than the count", 3, 10, {0, 1, 2, 3, 4, 5}, {0, 1, 2}},
        {"smaller count", 15, 4, {0, 1, 2, 3, 4, 5, 6}, {0, 1, 2, 3}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString settings = QStringLiteral("[Form]\r\n");
        for (int k : c.before)
            settings += folderKey(k) + QStringLiteral("=/before/%1/\r\n").arg(k);
        writeSettings(settings);
        restart();
        main->LoadOptions();
        ui.ComboBox1->clear();
        // UpDown3 in the options window sets how many folders are written; its position is checked
        // so a clamped value would fail here.
        FindOptionsControls(forms().Form7).UpDown3->setPosition(c.folderNum);
        ASSERT_EQ(FindOptionsControls(forms().Form7).UpDown3->position(), c.folderNum);
        for (int i = 0; i < c.items; ++i)
            ui.ComboBox1->addItem(QStringLiteral("/used/%1/").arg(i));
        closeMain();

        IniFile ini(settingsFile());
        const int written = std::min(c.items, c.folderNum);
        // Keys 0 to 19 are checked both for presence and, where kept, for whether they hold the
        // used or the old value.
        for (int k = 0; k < 20; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(ini.valueExists(form, folderKey(k)), c.after.contains(k));
            if (k < written) {
                EXPECT_EQ(ini.readString(form, folderKey(k), QString()), QStringLiteral("/used/%1/").arg(k));
            } else if (c.after.contains(k)) {
                EXPECT_EQ(ini.readString(form, folderKey(k), QString()),
                          QStringLiteral("/before/%1/").arg(k));
            }
        }
    }
}

TEST_F(StartUp, ASessionEndingBeforeTheOptionsWereLoadedKeepsTheFolderHistory)
{
    // An empty hand-over ends the program a second later, before the options are loaded.
    writeSettings(QStringLiteral("[Form]\r\nLastfolder=/kept/\r\nFolder0=/a/\r\nFolder1=/b/\r\n"));
    // An empty hand-over with a word starts Timer1. Closing before it ticks leaves the options
    // unloaded, and the history and Lastfolder are kept as they were.
    makeFile(programFolder() + QStringLiteral("fn000.tmp"), QByteArray());
    start({QStringLiteral("Removpart")});
    ASSERT_TRUE(ui.Timer1->isActive());
    main->close();

    IniFile ini(settingsFile());
    const QString form = QStringLiteral("Form");
    EXPECT_EQ(ini.readString(form, QStringLiteral("Lastfolder"), QString()), QStringLiteral("/kept/"));
    EXPECT_EQ(ini.readString(form, QStringLiteral("Folder0"), QString()), QStringLiteral("/a/"));
    EXPECT_EQ(ini.readString(form, QStringLiteral("Folder1"), QString()), QStringLiteral("/b/"));
}

// ---- The periodic timer ----

TEST_F(StartUp, CaptionFollowsTheListModeAtEveryTick)
{
    const QString folder = makeFolder(QStringLiteral("captioned"));
    const QString file = makeFile(folder + QStringLiteral("a.txt"));
    start({file});
    ASSERT_TRUE(waitForFirstTick());
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Torvane - Rename Files"));

    // The housekeeping timer ticks every second; each tick sets the caption.
    EXPECT_TRUE(ui.Timer2->isActive());
    EXPECT_EQ(ui.Timer2->interval(), 1000);
    // After the list is cleared, the next tick sets the plain caption, showing the caption is
    // recomputed on each tick.
    ui.ListModel->clear();
    ASSERT_TRUE(tick(ui.Timer2));
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Torvane"));

    // Listing the whole folder changes the caption at the next tick to the whole-folder wording.
    main->RequestEnumeration(folder, true);
    ASSERT_TRUE(waitForFolderShown());
    ASSERT_TRUE(tick(ui.Timer2));
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Torvane - rename all files in folder"));
}

TEST_F(StartUp, UndoButtonFollowsTheUndoFile)
{
    start();
    ASSERT_TRUE(waitForFirstTick());
    EXPECT_FALSE(ui.SpeedButton10->isEnabled());
    // The undo file in the data folder's Undos folder enables the button at the next tick, and its
    // removal disables it again.
    const QString undo = makeFile(dataFolder() + QStringLiteral("Undos/rollback.rbk"));
    ASSERT_TRUE(tick(ui.Timer2));
    EXPECT_TRUE(ui.SpeedButton10->isEnabled());
    QFile::remove(undo);
    ASSERT_TRUE(tick(ui.Timer2));
    EXPECT_FALSE(ui.SpeedButton10->isEnabled());
}

TEST_F(StartUp, Timer1ClosesTheMainWindow)
{
    start();
    EXPECT_EQ(ui.Timer1->interval(), 1000);
    // In a plain start Timer1 is started by hand. Its tick closes the window and leaves the timer
    // stopped, and the close records Left as the window's x.
    ui.Timer1->start();
    ASSERT_TRUE(tick(ui.Timer1));
    EXPECT_FALSE(main->isVisible());
    EXPECT_FALSE(ui.Timer1->isActive());
    EXPECT_TRUE(QFileInfo::exists(settingsFile()));
    EXPECT_EQ(IniFile(settingsFile()).readInteger(QStringLiteral("Form"), QStringLiteral("Left"), -1),
              main->x());
}
