// The desktop integration: the menu entries and what file managers make of them, the
// registration driven by the Options window and by a hidden close, a start from a menu
// entry, and the desktop shortcut.
#include "program_fixture.h"

#include "desktop_integration.h"
#include "main_window.h"
#include "options_window.h"
#include "program_windows.h"
#include "registry_store.h"
#include "shell_command.h"
#include "shell_entries.h"
#include "text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <optional>

#include <sys/stat.h>

namespace {

// The file's permission bits.
int mode(const QString &file)
{
    // Returns the permission bits, special bits included (07777), or -1 when stat fails, so a
    // missing file matches no mode.
    struct stat st;
    return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// An unreadable or missing file reads as "<missing>" rather than as empty.
QByteArray readBytes(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Creates the parent folders, replaces any earlier content and leaves the file readable, writable
// and runnable by its owner only (0700).
void writeScript(const QString &file, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
    f.close();
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// A program that writes its arguments, one a line, into the file "args" beside it.
void writeRecorder(const QString &file)
{
    // Each argument goes on its own line through printf '%s\n', so no escape in it is read; the
    // list is written to args.part and then moved to args, so anyone waiting for "args" finds it
    // whole.
    writeScript(file, "#!/bin/sh\nd=\"$(dirname \"$0\")\"\n"
                      "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$d/args.part\" && mv "
                      "\"$d/args.part\" \"$d/args\"\n");
}

// The final newline is dropped before splitting, so "a\nb\n" gives ["a", "b"] with no empty last
// item.
QStringList recorded(const QString &folder)
{
    QString text = QString::fromUtf8(readBytes(folder + QStringLiteral("args")));
    text.chop(1);
    return text.split(u'\n');
}

// A string value of a desktop or key file, its escapes read.
QString valueOf(const QString &raw)
{
    QString value;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw.at(i) != u'\\' || i + 1 == raw.size()) {
            value += raw.at(i);
            continue;
        }
        const QChar c = raw.at(++i);
        value += c == u's' ? u' ' : c == u'n' ? u'\n' : c == u't' ? u'\t' : c == u'r' ? u'\r' : c;
    }
    return value;
}

// Splits a command line as the file managers do: blanks part the arguments; double quotes keep
// blanks and take a backslash before $ ` " and \; single quotes keep everything; nothing is
// expanded. Strictly by the Desktop Entry rules, a reserved character outside quotes, or a "$"
// or "`" left unescaped inside them, makes the line one that a shell would have to run.
std::optional<QStringList> splitLine(const QString &line, bool strict = true)
{
    QStringList arguments;
    QString current;
    bool inArgument = false;
    const qsizetype n = line.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = line.at(i);
        // A blank ends the current argument; several blanks in a row give no empty arguments.
        if (c == u' ' || c == u'\t') {
            if (inArgument)
                arguments.append(current);
            current.clear();
            inArgument = false;
            continue;
        }
        // Set before the quote test, so "" on its own still yields one empty argument.
        inArgument = true;
        if (c == u'"' || c == u'\'') {
            // Inside double quotes a backslash is dropped only before $ ` " or \: "a\$b" gives
            // a$b, while "a\xb" keeps its backslash.
            for (++i; i < n && line.at(i) != c; ++i) {
                if (c == u'"' && line.at(i) == u'\\' && i + 1 < n &&
                    QStringLiteral("$`\"\\").contains(line.at(i + 1)))
                    ++i;
                else if (strict && c == u'"' && (line.at(i) == u'$' || line.at(i) == u'`'))
                    return std::nullopt;
                current += line.at(i);
            }
            // A quote never closed makes the whole line unreadable.
            if (i == n)
                return std::nullopt;
        } else if (strict && QStringLiteral("\\><~|&;$*?#()`").contains(c)) {
            return std::nullopt;
        } else if (c == u'\\') {
            if (++i == n)
                return std::nullopt;
            current += line.at(i);
        } else {
            current += c;
        }
    }
    if (inArgument)
        arguments.append(current);
    return arguments;
}

// The Exec lines of an entry file, in order.
QStringList execLines(const QString &file)
{
    QStringList lines, execs;
    readTextLines(file, lines);
    for (const QString &line : std::as_const(lines)) {
        if (line.startsWith(QStringLiteral("Exec=")))
            execs.append(valueOf(line.mid(5)));
    }
    return execs;
}

// The six menu labels in item order; item k here matches the word at index k of the list at 853.
const QStringList kLabels{QStringLiteral("Remove"), QStringLiteral("Replace"),   QStringLiteral("Insert"),
                          QStringLiteral("Change"), QStringLiteral("Extension"), QStringLiteral("Save")};

} // namespace

TEST(ShellEntries, EveryFileManagerGetsTheHelperAndTheItemsBackUnchanged)
{
    QTemporaryDir dir;
    // This file appears only if a shell ran the "$(touch ...)" carried in one of the URIs.
    const QString pwned = dir.path() + QStringLiteral("/pwned");
    // URIs with an encoded blank, shell characters, a command substitution and a wildcard, each of
    // which must reach the helper as written.
    const QStringList uris{QStringLiteral("file:///w/a%20b"), QStringLiteral("file:///w/$x'y'(z)&;"),
                           QStringLiteral("file:///w/$(touch%20") + pwned + u')',
                           QStringLiteral("file:///w/*")};
    // What "file:///w/*" would match as a file name pattern where the scripts run.
    const QString work = dir.path() + QStringLiteral("/work/");
    QDir().mkpath(work + QStringLiteral("file:/w/matched"));
    // The helper sits in folders whose names carry blanks, both quotes, dollars, backquotes,
    // backslashes, a leading blank and accented letters, so its own path must survive each file
    // manager's quoting.
    const char *const folders[] = {
        "plain",          "with blanks",  "quotes \" and '", "dollar $HOME $(x) `y`", "back\\slash \\\" \\\\",
        " leading blank", "\u00e9t\u00e9"};
    for (const char *folder : folders) {
        SCOPED_TRACE(folder);
        const QString home = dir.path() + QStringLiteral("/home/");
        // Home is emptied per folder, so only this folder's entries are read.
        QDir(home).removeRecursively();
        const QString bin = dir.path() + u'/' + QString::fromUtf8(folder) + u'/';
        const QString helper = bin + QStringLiteral("torvane-shell");
        writeRecorder(helper);
        QList<ShellEntry> entries;
        QString why, failed;
        ASSERT_TRUE(BuildShellEntries(helper, kLabels, entries, why)) << why.toStdString();
        ASSERT_TRUE(WriteShellEntries(home, entries, failed)) << failed.toStdString();

        // KDE: the field code stands alone after the helper and the word.
        for (const char *set : {"files", "folders"}) {
            // KDE has one file for files and one for folders, each with six Exec lines.
            const QStringList execs = execLines(
                home + QStringLiteral("kio/servicemenus/torvane-%1.desktop").arg(QLatin1String(set)));
            ASSERT_EQ(execs.size(), 6);
            for (int item = 0; item < 6; ++item) {
                const std::optional<QStringList> arguments = splitLine(execs.at(item));
                ASSERT_TRUE(arguments.has_value());
                EXPECT_EQ(arguments->value(0), helper);
                // After the helper and one word, "%F" is the only argument left.
                EXPECT_EQ(arguments->mid(2), QStringList{QStringLiteral("%F")});
            }
        }
        // Nemo: each URI in double quotes in place of the field code, then split.
        QString quoted;
        for (const QString &uri : uris)
            quoted += QStringLiteral(" \"") + uri + u'"';
        const QStringList actions = QDir(home + QStringLiteral("nemo/actions")).entryList(QDir::Files);
        // Twelve actions: six for files and six for folders.
        EXPECT_EQ(actions.size(), 12);
        for (const QString &action : actions) {
            const QStringList execs = execLines(home + QStringLiteral("nemo/actions/") + action);
            ASSERT_EQ(execs.size(), 1);
            const std::optional<QStringList> arguments =
                splitLine(QString(execs.first()).replace(QStringLiteral(" %U"), quoted), false);
            ASSERT_TRUE(arguments.has_value());
            // The helper, then the URIs flag; the word at index 2 is not checked here, and the
            // URIs follow unchanged.
            EXPECT_EQ(arguments->mid(0, 2), (QStringList{helper, shell::kUrisFlag}));
            EXPECT_EQ(arguments->mid(3), uris);
        }
        // GNOME Files: the scripts run for real, with the selection in the environment; the
        // menu does not tell files from folders, so Save saves chosen items.
        const QStringList words{"Removpart", "Replapart", "Addnewnum", "Changnew", "Changexten", "Savesomes"};
        for (int item = 0; item < 6; ++item) {
            QProcess script;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // The URIs one per line, with a final newline.
            env.insert(QStringLiteral("NAUTILUS_SCRIPT_SELECTED_URIS"), uris.join(u'\n') + u'\n');
            script.setProcessEnvironment(env);
            // The scripts run in the folder that holds the pattern's match.
            script.setWorkingDirectory(work);
            // Removes the last script's record, so what is read below comes from this run.
            QFile::remove(bin + QStringLiteral("args"));
            script.start(home + QStringLiteral("nautilus/scripts/Torvane/") + kLabels.at(item), {});
            ASSERT_TRUE(script.waitForFinished(10000));
            // Each script hands over the flag, its word and every URI as its own argument, none of
            // them split or expanded.
            EXPECT_EQ(recorded(bin), QStringList({shell::kUrisFlag, words.at(item)}) + uris);
        }
        EXPECT_FALSE(QFileInfo::exists(pwned));
    }
}

TEST(ShellEntries, FilesAndFoldersGetTheirOwnSetsInTheSubmenu)
{
    QList<ShellEntry> entries;
    QString why;
    ASSERT_TRUE(BuildShellEntries(QStringLiteral("/opt/t/torvane-shell"), kLabels, entries, why));
    QMap<QString, QByteArray> texts;
    for (const ShellEntry &entry : entries)
        texts.insert(entry.path, entry.contents);
    // Twenty files in all.
    EXPECT_EQ(texts.size(), 20); // two service menus, twelve actions, six scripts
    // Each row names an entry file and a piece of text it must contain; the files set offers Save
    // as "Savesomes" and the folders set as "Savealls".
    const std::pair<const char *, const char *> rows[] = {
        {"kio/servicemenus/torvane-files.desktop",
         "\nMimeType=all/allfiles;\nX-KDE-Protocols=file\nX-KDE-Submenu=Torvane\n"},
        {"kio/servicemenus/torvane-folders.desktop", "\nMimeType=inode/directory;\n"},
        {"kio/servicemenus/torvane-folders.desktop",
         "\nActions=1-Removpart;2-Replapart;3-Addnewnum;4-Changnew;5-Changexten;6-Savealls;\n"},
        {"kio/servicemenus/torvane-folders.desktop", "[Desktop Action 6-Savealls]\nName=Save\n"},
        {"nemo/actions/torvane-files-6-Savesomes.nemo_action", "\nName=Torvane: Save\n"},
        {"nemo/actions/torvane-files-6-Savesomes.nemo_action",
         "\nSelection=notnone\nExtensions=nodirs;\nQuote=double\n"},
        {"nemo/actions/torvane-folders-1-Removpart.nemo_action", "\nExtensions=dir;\n"},
        {"nautilus/scripts/Torvane/Extension", " --uris Changexten $NAUTILUS_SCRIPT_SELECTED_URIS\n"},
    };
    for (const auto &[path, line] : rows)
        EXPECT_TRUE(texts.value(QLatin1String(path)).contains(line)) << path << " lacks " << line;

    // A path the entries cannot carry writes none.
    for (const char *bad :
         {"/opt/a\nb/torvane-shell", "/opt/a\rb/torvane-shell", "/opt/100%/torvane-shell"}) {
        EXPECT_FALSE(BuildShellEntries(QString::fromUtf8(bad), kLabels, entries, why)) << bad;
        // A failed build leaves the entry list empty, so nothing can be written from it.
        EXPECT_TRUE(entries.isEmpty());
    }
}

TEST(ShellEntries, RewritingAndRemovingTouchOnlyTheProgramsFiles)
{
    QTemporaryDir dir;
    const QString home = dir.path() + u'/';
    const QString scripts = home + QStringLiteral("nautilus/scripts/Torvane/");
    QList<ShellEntry> entries;
    QString why, failed;
    ASSERT_TRUE(BuildShellEntries(QStringLiteral("/opt/t/torvane-shell"), kLabels, entries, why));
    ASSERT_TRUE(WriteShellEntries(home, entries, failed));
    // Two files that belong to no entry are put in the same folders; they must survive both the
    // rewrite and the removal.
    writeScript(scripts + QStringLiteral("Mine"), "#!/bin/sh\n");
    writeScript(home + QStringLiteral("kio/servicemenus/other.desktop"), "[Desktop Entry]\n");
    // Service menus and scripts are written runnable (0755); Nemo actions are not (0644).
    EXPECT_EQ(mode(home + QStringLiteral("kio/servicemenus/torvane-files.desktop")), 0755);
    EXPECT_EQ(mode(scripts + QStringLiteral("Remove")), 0755);
    EXPECT_EQ(mode(home + QStringLiteral("nemo/actions/torvane-files-1-Removpart.nemo_action")), 0644);

    // Another language: the scripts are named anew and the old names go.
    QStringList german{QStringLiteral("Entfernen"),     QStringLiteral("Ersetzen"),
                       QStringLiteral("Einf\u00fcgen"), QStringLiteral("\u00c4ndern"),
                       QStringLiteral("Endung"),        QStringLiteral("Speichern/Liste")};
    ASSERT_TRUE(BuildShellEntries(QStringLiteral("/opt/t/torvane-shell"), german, entries, why));
    ASSERT_TRUE(WriteShellEntries(home, entries, failed));
    QStringList expected = german;
    // A slash cannot be in a file name, so "Speichern/Liste" is written as "Speichern-Liste".
    expected.last() = QStringLiteral("Speichern-Liste");
    expected.append(QStringLiteral("Mine"));
    expected.sort();
    // The English scripts are gone, the German ones are there, and "Mine" stays.
    EXPECT_EQ(QDir(scripts).entryList(QDir::Files, QDir::Name), expected);

    ASSERT_TRUE(RemoveShellEntries(home, failed));
    EXPECT_EQ(QDir(scripts).entryList(QDir::Files), QStringList{QStringLiteral("Mine")});
    EXPECT_EQ(QDir(home + QStringLiteral("kio/servicemenus")).entryList(QDir::Files),
              QStringList{QStringLiteral("other.desktop")});
    // Nothing is left in the Nemo folder, not even hidden files.
    EXPECT_TRUE(QDir(home + QStringLiteral("nemo/actions")).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

class DesktopIntegration : public ProgramTest
{
protected:
    // A helper that exits with 0, one that exits with 1, or no helper file at all.
    enum Helper { Works, Fails, Missing };

    void SetUp() override
    {
        ProgramTest::SetUp();
        clean();
    }

    // The tests of one process share the XDG folders.
    void clean()
    {
        // The store path is removed both as a file and as a folder, since one row blocks it with a
        // folder.
        QFile::remove(RegistryStore::userStoreFile());
        QDir(RegistryStore::userStoreFile()).removeRecursively();
        for (const char *folder : {"kio", "nemo", "nautilus"}) {
            // Removed both as folders and as files, since one row blocks "nemo" with a file.
            QDir(dataHome() + QLatin1String(folder)).removeRecursively();
            QFile::remove(dataHome() + QLatin1String(folder));
        }
        QDir(desktop()).removeRecursively();
        QFile::remove(programFolder() + QStringLiteral("Settings.ini"));
        QFile::remove(helperLog());
    }

    // A fresh run with the options loaded; settings written before it starts.
    void freshStart(const QString &settings = QString())
    {
        // The old run is stopped before anything is cleaned, and the settings are written before
        // the new run starts, so it reads them at start.
        stop();
        clean();
        if (!settings.isEmpty())
            writeSettings(settings);
        prompter->boxes.clear();
        resetProgram(programFolder() + QStringLiteral("torvane"));
        start();
        ASSERT_TRUE(waitForFirstTick());
    }

    static QString dataHome() { return qEnvironmentVariable("XDG_DATA_HOME") + u'/'; }
    QString desktop() const { return home() + QStringLiteral("Desktop/"); }
    QString helper() const { return programFolder() + QStringLiteral("torvane-shell"); }
    QString helperLog() const { return programFolder() + QStringLiteral("helper.log"); }
    OptionsControls o() const { return FindOptionsControls(forms().Form7); }

    // A stand-in helper that logs its command and ends with the given code.
    void setHelper(Helper kind)
    {
        // The old helper always goes first, so Missing leaves none; the others append their first
        // argument to the log and exit with 0 or 1.
        QFile::remove(helper());
        if (kind != Missing)
            writeScript(helper(), QStringLiteral("#!/bin/sh\necho \"$1\" >> '%1'\nexit %2\n")
                                      .arg(helperLog())
                                      .arg(kind == Works ? 0 : 1)
                                      .toUtf8());
    }

    // Empty when the helper was never called and so never wrote the log.
    QStringList helperCalls() const
    {
        QStringList lines;
        if (QFileInfo::exists(helperLog()))
            readTextLines(helperLog(), lines);
        return lines;
    }

    // Sets the integration box and presses OK, with the Options window shown first.
    void ok(bool integrate)
    {
        forms().Form7->show();
        o().CheckBox7->setChecked(integrate);
        forms().Form7->Button1Click();
    }

    // Read from the [Option] section of Settings.ini, false when absent.
    static bool registeredDll()
    {
        return SettingsIni().readBool(QStringLiteral("Option"), QStringLiteral("Registereddll"), false);
    }

    // Empty when the product key cannot be opened or the value is not there, so has_value() tells
    // whether it was written.
    static std::optional<QString> productValue(const QString &name)
    {
        RegistryStore store;
        QString value;
        if (!store.openKey(shell::kProductKey, false) || !store.readString(name, value))
            return std::nullopt;
        return value;
    }

    // True only when both the files key and the folders key exist.
    static bool handlerKeys()
    {
        RegistryStore store;
        return store.keyExists(
                   QStringLiteral("HKEY_CLASSES_ROOT\\*\\shellex\\ContextMenuHandlers\\Torvane")) &&
               store.keyExists(
                   QStringLiteral("HKEY_CLASSES_ROOT\\Directory\\shellex\\ContextMenuHandlers\\Torvane"));
    }

    // How many of the three file managers have the entries.
    static int entries()
    {
        int present = 0;
        for (const char *file :
             {"kio/servicemenus/torvane-files.desktop", "nemo/actions/torvane-folders-6-Savealls.nemo_action",
              "nautilus/scripts/Torvane/Save"})
            present += QFileInfo::exists(dataHome() + QLatin1String(file)) ? 1 : 0;
        return present;
    }

    // Every box must be an error box; each is returned as caption and text joined by "|".
    QStringList boxes() const
    {
        QStringList list;
        for (const MessageBoxRequest &box : prompter->boxes) {
            EXPECT_EQ(box.icon, BoxIcon::Error);
            list.append(box.caption + u'|' + box.text);
        }
        return list;
    }
};

// Every row also goes on with OK's later steps (language, desktop shortcut, closing) after
// whatever the integration reported.
TEST_F(DesktopIntegration, OkRegistersOrUnregistersByTheBoxAndRegistereddll)
{
    const QString canNotFind = QStringLiteral("Error|Can not find ") + helper();
    const QString registerFailed = QStringLiteral("Error|Failed to call DllRegisterServer");
    const QString unregisterFailed = QStringLiteral("Error|Failed to call DllUnregisterServer");
    const QString storeFailed =
        QStringLiteral("Error|Could not save the file: ") + RegistryStore::userStoreFile();
    const QString entryFailed = QStringLiteral("Error|Could not save the file: ") + dataHome() +
                                QStringLiteral("nemo/actions/torvane-files-1-Removpart.nemo_action");
    enum Block { None, Store, Entries };
    struct Row
    {
        const char *name;
        bool integrate, before;
        Helper helper;
        Block block;
        QStringList boxes, calls;
        // after is Registereddll, menu means all three managers' entries, keys the two handler
        // keys, and dataDir whether DataDir is in the store.
        bool after, menu, keys, dataDir;
    };
    const QStringList reg{QStringLiteral("register")}, unreg{QStringLiteral("unregister")};
    // clang-format off
    const Row rows[] = {
        // name                                 box    before helper   block    boxes               calls  after  menu   keys   DataDir
        {"registers",                           true,  false, Works,   None,    {},                 reg,   true,  true,  true,  true},
        {"registers again at every OK",         true,  true,  Works,   None,    {},                 reg,   true,  true,  true,  true},
        {"missing helper",                      true,  false, Missing, None,    {canNotFind},       {},    false, false, false, false},
        {"failing helper",                      true,  false, Fails,   None,    {registerFailed},   reg,   false, false, false, false},
        {"failing again keeps the registration",true,  true,  Fails,   None,    {registerFailed},   reg,   true,  true,  true,  true},
        {"store cannot be written",             true,  false, Works,   Store,   {storeFailed},      reg,   false, false, false, false},
        {"entries cannot be written whole",     true,  false, Works,   Entries, {entryFailed},      reg,   false, false, true,  false},
        {"unregisters and drops DataDir",       false, true,  Works,   None,    {},                 unreg, false, false, false, false},
        {"failing unregistration",              false, true,  Fails,   None,    {unregisterFailed}, unreg, false, false, false, true},
        {"missing helper at unregistration",    false, true,  Missing, None,    {},                 {},    false, false, false, true},
        {"never registered",                    false, false, Works,   None,    {},                 {},    false, false, false, false},
    };
    // clang-format on
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        freshStart();
        // An earlier registration is made with a working helper, and its log is then removed so
        // only this row's call is counted.
        if (row.before) {
            setHelper(Works);
            ok(true);
            ASSERT_TRUE(registeredDll());
            QFile::remove(helperLog());
        }
        setHelper(row.helper);
        if (row.block == Store) {
            // A folder where the store file goes makes saving it fail.
            QFile::remove(RegistryStore::userStoreFile());
            QDir().mkpath(RegistryStore::userStoreFile());
        }
        // A file named "nemo" keeps nemo/actions from being created, so the entries cannot all be
        // written.
        if (row.block == Entries)
            writeScript(dataHome() + QStringLiteral("nemo"), "in the way");
        // OK's later steps, which must run whatever the integration reported.
        forms().Form7->show();
        // Choosing Deutsch and the desktop shortcut here lets the checks at 1120 and 1121 show
        // that OK applied them in every row.
        o().ListView1->setCurrentItem(
            o().ListView1->findItems(QStringLiteral("Deutsch"), Qt::MatchExactly).value(0));
        o().CheckBox12->setChecked(true);
        QDir().mkpath(desktop());
        // The prompter is told how many boxes to expect, so the row's boxes are answered.
        prompter->expectBoxes(int(row.boxes.size()));
        ok(row.integrate);
        EXPECT_EQ(boxes(), row.boxes);
        EXPECT_EQ(helperCalls(), row.calls);
        EXPECT_EQ(registeredDll(), row.after);
        EXPECT_EQ(entries(), row.menu ? 3 : 0);
        EXPECT_EQ(handlerKeys(), row.keys);
        EXPECT_EQ(productValue(QStringLiteral("DataDir")).has_value(), row.dataDir);
        // In every row OK closes Options, applies the language and writes the shortcut.
        EXPECT_FALSE(forms().Form7->isVisible());
        EXPECT_EQ(mainState().LanguageName, QStringLiteral("Deutsch"));
        EXPECT_TRUE(QFileInfo::exists(desktop() + QStringLiteral("Torvane.desktop")));
    }
}

// What a file manager does with a menu entry, up to the second instance reading the items.
TEST_F(DesktopIntegration, AMenuEntryHandsTheItemsToASecondInstance)
{
    freshStart();
    ok(true); // the real helper, staged beside the program
    ASSERT_TRUE(prompter->boxes.isEmpty()) << prompter->texts().join(u'|').toStdString();
    // Registration writes the program path, the data folder and the install folder into the
    // product key.
    EXPECT_EQ(productValue(QStringLiteral("Programpath")), programFolder() + QStringLiteral("torvane"));
    EXPECT_EQ(productValue(QStringLiteral("DataDir")), dataFolder());
    EXPECT_EQ(productValue(QStringLiteral("InstallDir")), programFolder());
    // The program is replaced by the recorder, so the launch made through the helper writes its
    // arguments instead of starting a window.
    writeRecorder(programFolder() + QStringLiteral("torvane"));

    const QString folder = makeFolder(QStringLiteral("chosen"));
    // Item names with blanks, both quotes, a dollar, a backslash, a leading dash and "%F", which
    // must come through unchanged.
    const QStringList items{makeFile(folder + QStringLiteral("a b 'c' \"d\" $e \\f.txt")),
                            makeFile(folder + QStringLiteral("-g %F.txt"))};
    const QStringList execs =
        execLines(dataHome() + QStringLiteral("kio/servicemenus/torvane-files.desktop"));
    ASSERT_EQ(execs.size(), 6);
    // The second Exec line is the Replace item: helper, word and "%F".
    QStringList arguments = splitLine(execs.at(1)).value_or(QStringList());
    ASSERT_EQ(arguments.size(), 3);
    // "%F" is dropped and the items are passed in its place, as KDE would pass them.
    arguments.removeLast();
    const QString program = arguments.takeFirst();
    QProcess::execute(program, arguments + items);
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(programFolder() + QStringLiteral("args")); }));
    // Only the word reaches the program's command line; the items are not among its arguments.
    EXPECT_EQ(recorded(programFolder()), QStringList{QStringLiteral("Replapart")});

    stop();
    resetProgram(programFolder() + QStringLiteral("torvane"));
    // A new run started with that word picks up the chosen items and the Replace operation.
    start({QStringLiteral("Replapart")});
    // Timer3 is stopped so the state read below stays as the start left it.
    ui.Timer3->stop();
    EXPECT_EQ(mainState().EditItemList, items);
    EXPECT_EQ(mainState().CurrentOperation, Operation::Replace);
    EXPECT_TRUE(mainState().EditorOnlySession);
    // No fn000.tmp is left in the data folder after the start.
    EXPECT_FALSE(QFileInfo::exists(dataFolder() + QStringLiteral("fn000.tmp")));
}

TEST_F(DesktopIntegration, AHiddenCloseRegistersOnlyWhenNotRegisteredYet)
{
    struct Row
    {
        const char *name;
        bool integrate, before;
        Helper helper;
        QStringList calls;
        bool after, menu, programpath;
        int boxes;
    };
    const QStringList reg{QStringLiteral("register")};
    // With Registereddll already set, nothing is called; a failing helper still leaves
    // Registereddll and Programpath set, with no menu entries and one box.
    const Row rows[] = {
        {"registers", true, false, Works, reg, true, true, true, 0},
        {"already registered", true, true, Works, {}, true, false, false, 0},
        {"box unchecked", false, false, Works, {}, false, false, false, 0},
        {"missing helper", true, false, Missing, {}, false, false, false, 0},
        {"failing helper", true, false, Fails, reg, true, false, true, 1},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Writing Registereddll=1 before the start stands for an earlier registration.
        freshStart(row.before ? QStringLiteral("[Option]\nRegistereddll=1\n") : QString());
        setHelper(row.helper);
        o().CheckBox7->setChecked(row.integrate);
        prompter->expectBoxes(row.boxes);
        // The window is hidden before it is closed, which makes this the hidden close.
        main->hide();
        main->close();
        EXPECT_EQ(helperCalls(), row.calls);
        EXPECT_EQ(registeredDll(), row.after);
        EXPECT_EQ(entries(), row.menu ? 3 : 0);
        EXPECT_EQ(productValue(QStringLiteral("Programpath")).has_value(), row.programpath);
        EXPECT_EQ(prompter->boxes.size(), row.boxes);
    }
}

TEST_F(DesktopIntegration, TheDesktopShortcutStartsTheProgramAndReplacesAnOlderOne)
{
    struct Row
    {
        const char *name;
        QString target;
        bool desktopExists;
    };
    // Targets with shell characters and a percent sign, one with a line break, and a run with no
    // desktop folder.
    const Row rows[] = {
        {"the program", programFolder() + QStringLiteral("torvane"), true},
        {"blanks, quotes, dollars, backslashes, percent",
         QStringLiteral("/opt/a b/\"q\" 'r' $x `y` \\z 100%/torvane"), true},
        {"a line break", QStringLiteral("/opt/a\nb/torvane"), true},
        {"no desktop folder", QStringLiteral("/opt/torvane"), false},
    };
    freshStart();
    const QString file = desktop() + QStringLiteral("Torvane.desktop");
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The desktop folder is removed each row, so only rows that make it have one.
        QDir(desktop()).removeRecursively();
        if (row.desktopExists) {
            QDir().mkpath(desktop());
            writeScript(file, "old");
            // The old file loses its run bits, so the 0755 check at 1239 shows it was written
            // again.
            QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        CreateDesktopShortcut(row.target);
        EXPECT_TRUE(prompter->boxes.isEmpty());
        if (!row.desktopExists) {
            // Without a desktop folder none is created and no box is shown.
            EXPECT_FALSE(QFileInfo::exists(desktop()));
            continue;
        }
        if (row.target.contains(u'\n')) {
            // A target with a line break leaves the old file untouched.
            EXPECT_EQ(readBytes(file), QByteArray("old"));
            continue;
        }
        QStringList lines;
        readTextLines(file, lines);
        ASSERT_EQ(lines.size(), 5);
        EXPECT_EQ(lines.mid(0, 4),
                  (QStringList{QStringLiteral("[Desktop Entry]"), QStringLiteral("Type=Application"),
                               QStringLiteral("Name=Torvane"), QStringLiteral("Comment=Torvane Shortcut")}));
        ASSERT_TRUE(lines.at(4).startsWith(QStringLiteral("Exec=")));
        const QStringList exec = splitLine(valueOf(lines.at(4).mid(5))).value_or(QStringList());
        // The target comes back as one argument, with each "%" written as "%%": "100%" becomes
        // "100%%".
        EXPECT_EQ(exec, QStringList{QString(row.target).replace(QStringLiteral("%"), QStringLiteral("%%"))});
        EXPECT_EQ(mode(file), 0755);
    }
}
