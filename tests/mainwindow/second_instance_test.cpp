// "Rename in another session": the hand-over file's bytes, the word and the command line of
// the second program, the refusals and a failed start; the second program's deferred start
// (Timer3) for every word; and one real second program reading the hand-over.
#include "program_fixture.h"

#include "editor_window.h"
#include "file_list_model.h"
#include "ini_file.h"
#include "main_window.h"
#include "program_windows.h"
#include "text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QUuid>

#include <csignal>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

#ifndef TORVANE_TIMED_PROGRAM_PATH
#error "TORVANE_TIMED_PROGRAM_PATH must name the program built to close after a given time"
#endif

namespace {

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray crlfLines(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}

} // namespace

class SecondInstance : public ProgramTest
{
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        // The program file of the test: a stand-in that records its command line.
        standIn = mainState().ProgramFile;
        makeFile(standIn, "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > \"$0.args.part\" && mv \"$0.args.part\" "
                          "\"$0.args\"\n");
        QFile::setPermissions(standIn,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        start();
        ASSERT_TRUE(waitForFirstTick());
        folder = makeFolder(QStringLiteral("batch"));
        makeFolder(QStringLiteral("batch/sub1"));
        makeFolder(QStringLiteral("batch/sub2"));
        for (const char *name : {"a.txt", "b.txt", "c.txt", "ä ö.txt"})
            makeFile(folder + QString::fromUtf8(name));
    }

    QString handOver() const { return dataFolder() + QStringLiteral("fn000.tmp"); }
    // The command line the stand-in was started with; none when it did not run in time.
    std::optional<QStringList> startedWith()
    {
        const QString file = standIn + QStringLiteral(".args");
        if (!waitFor([&] { return QFileInfo::exists(file); }, 30000))
            return std::nullopt;
        QStringList lines;
        readTextLines(file, lines);
        QFile::remove(file);
        return lines;
    }
    void select(const QStringList &captionsToSelect)
    {
        ui.ListView1->clearSelection();
        for (const QString &c : captionsToSelect)
            ui.ListView1->setRowSelected(int(captions().indexOf(c)), true);
    }

    QString standIn;
    QString folder;
};

TEST_F(SecondInstance, TheSelectedRowsGoToASecondProgramWithTheirWord)
{
    const struct
    {
        const char *what;
        bool filesMode;
        QStringList selected; // folder mode: names in the folder
        QAction *MainControls::*item;
        const char *word;
    } cases[] = {
        {"two rows of a folder", false, {"b.txt", "ä ö.txt"}, &MainControls::Remove2, "Removpart"},
        {"extension", false, {"sub1"}, &MainControls::Extension1, "Changexten"},
        {"save of one folder", false, {"sub1"}, &MainControls::Save1, "Savealls"},
        {"save of one file", false, {"a.txt"}, &MainControls::Save1, "Savesomes"},
        {"save of two folders", false, {"sub1", "sub2"}, &MainControls::Save1, "Savesomes"},
        {"chosen files", true, {"b.txt", "c.txt"}, &MainControls::Remove2, "Removpart"},
        {"save of one chosen folder", true, {"sub2"}, &MainControls::Save1, "Savealls"},
    };
    const QStringList everything{folder + QStringLiteral("a.txt"), folder + QStringLiteral("b.txt"),
                                 folder + QStringLiteral("c.txt"), folder + QStringLiteral("ä ö.txt"),
                                 folder + QStringLiteral("sub1"),  folder + QStringLiteral("sub2")};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.filesMode)
            chooseFiles(everything);
        else
            list(folder);
        QStringList paths;
        for (const QString &name : c.selected)
            paths.append(folder + name);
        select(c.filesMode ? paths : c.selected);
        QStringList expectedRows = captions();
        for (const QString &gone : c.filesMode ? paths : c.selected)
            expectedRows.removeOne(gone);

        emit(ui.*c.item)->triggered();
        const std::optional<QStringList> command = startedWith();
        ASSERT_TRUE(command.has_value());
        EXPECT_EQ(*command, (QStringList{standIn, QString::fromLatin1(c.word)}));
        // One path per line in list order, UTF-8 without a mark, CR LF after every line.
        EXPECT_EQ(readBytes(handOver()), crlfLines(paths));
        EXPECT_EQ(captions(), expectedRows);
        EXPECT_TRUE(status().endsWith(QStringLiteral(" ") + QString::number(expectedRows.size())))
            << status().toStdString();
        EXPECT_TRUE(prompter->boxes.isEmpty());
        QFile::remove(handOver());
    }
}

TEST_F(SecondInstance, WhatCannotBeHandedOverStaysInTheList)
{
    const QString broken = makeFile(folder + QStringLiteral("two\nlines.txt"));
    const QStringList plain{QStringLiteral("a.txt"), QStringLiteral("b.txt")};
    const struct
    {
        const char *what;
        QStringList selected;
        std::function<void()> setUp;
        QString text;
        QString caption;
    } cases[] = {
        {"a name with a line break",
         {QStringLiteral("a.txt"), QStringLiteral("two\nlines.txt")},
         [] {},
         QStringLiteral("This name holds a line break and cannot be handed over: ") + broken,
         QStringLiteral("Information")},
        {"the hand-over file cannot be written", plain, [&] { QDir().mkpath(handOver()); },
         QStringLiteral("Could not save the file: ") + handOver(), QStringLiteral("Error")},
        {"the program cannot be started", plain,
         [&] { mainState().ProgramFile = folder + QStringLiteral("missing"); },
         QStringLiteral("The second program could not be started."), QStringLiteral("Information")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        list(folder);
        select(c.selected);
        const QStringList before = captions();
        c.setUp();
        prompter->boxes.clear();
        prompter->expectBoxes(1);
        emit ui.Remove2->triggered();
        ASSERT_EQ(prompter->boxes.size(), 1);
        EXPECT_EQ(prompter->boxes.at(0).text, c.text);
        EXPECT_EQ(prompter->boxes.at(0).caption, c.caption);
        EXPECT_EQ(captions(), before);
        EXPECT_EQ(ui.ListView1->selectedCount(), 2);
        EXPECT_FALSE(QFileInfo(handOver()).isFile()); // no file left for a later start to misread
        QDir(handOver()).removeRecursively();
        mainState().ProgramFile = standIn;
    }
    // Nothing selected: the menu offers nothing, and nothing happens.
    ui.ListView1->clearSelection();
    openListMenu();
    EXPECT_FALSE(ui.anothersession1->menuAction()->isEnabled());
    emit ui.Remove2->triggered();
    EXPECT_FALSE(QFileInfo::exists(handOver()));
    EXPECT_FALSE(QFileInfo::exists(standIn + QStringLiteral(".args")));
}

// Every word a start can carry ends with a window the user sees and can close: the editor
// alone (modeless) for the operations, the main window for the names of chosen files and
// for words that edit nothing; closing the editor shows the main window with the items.
TEST_F(SecondInstance, EveryStartWordEndsWithAWindowTheUserCanClose)
{
    stop();
    const QStringList items{folder + QStringLiteral("a.txt"), folder + QStringLiteral("b.txt")};
    const struct
    {
        QString word;
        QStringList handed;
        const char *page;      // the editor's page; nullptr: the editor stays closed
        QString currentName;   // shown by the editor
        QStringList rowsAfter; // the main list once the editor is closed
    } cases[] = {
        {QStringLiteral("Removpart"), items, "Panel4", QStringLiteral("a"), items},
        {QStringLiteral("Changexten"), items, "Panel3", QStringLiteral("a.txt"), items},
        {QStringLiteral("Savealls"), {folder.chopped(1)}, "Panel8", QStringLiteral("a.txt"), {}},
        {QStringLiteral("Garbage"), items, "", QStringLiteral("a"), items},
        // A hand-over file left behind and a start with one path: the path is the word.
        {folder + QStringLiteral("c.txt"), items, "", QStringLiteral("a"), items},
        {QStringLiteral("Savesomes"), items, nullptr, QString(), items},
        {QStringLiteral("Browsefile"), items, nullptr, QString(), items},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.word.toStdString());
        writeTextLines(programFolder() + QStringLiteral("fn000.tmp"), c.handed);
        restart({c.word});
        prompter->boxes.clear();
        ASSERT_TRUE(tick(ui.Timer3));
        TForm1 *editor = forms().Form1;
        if (c.page) {
            ASSERT_TRUE(editor->isVisible());
            EXPECT_FALSE(main->isVisible());
            EXPECT_EQ(editor->windowModality(), Qt::NonModal);
            QStringList pages;
            for (const char *page : {"Panel4", "Panel6", "Panel2", "Panel7", "Panel3", "Panel8"}) {
                if (!editor->findChild<QWidget *>(QString::fromLatin1(page))->isHidden())
                    pages.append(QString::fromLatin1(page));
            }
            EXPECT_EQ(pages.join(u','), QString::fromLatin1(c.page));
            EXPECT_EQ(editor->findChild<QLineEdit *>(QStringLiteral("RichEdit2"))->text(), c.currentName);
            editor->close();
        } else {
            EXPECT_FALSE(editor->isVisible());
        }
        EXPECT_TRUE(main->isVisible());
        EXPECT_EQ(mainState().CurrentOperation, Operation::Browse);
        waitForFirstTick();
        if (c.handed.size() == 1)
            EXPECT_EQ(ui.ComboBox1->currentText(), folder);
        else
            EXPECT_EQ(captions(), c.rowsAfter);
        EXPECT_TRUE(prompter->boxes.isEmpty()) << prompter->texts().join(u'|').toStdString();
    }

    // Nothing to edit: the program ends a second later and shows nothing before.
    writeTextLines(programFolder() + QStringLiteral("fn000.tmp"), {});
    restart({QStringLiteral("Removpart")});
    ASSERT_TRUE(tick(ui.Timer3));
    EXPECT_FALSE(forms().Form1->isVisible());
    EXPECT_TRUE(ui.Timer1->isActive());
}

namespace {

// The processes of this user whose environment holds the entry.
QList<pid_t> processesWith(const QByteArray &entry)
{
    QList<pid_t> found;
    for (const QString &name : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const pid_t pid = pid_t(name.toInt(&number));
        if (!number)
            continue;
        QFile environ(QStringLiteral("/proc/") + name + QStringLiteral("/environ"));
        if (environ.open(QIODevice::ReadOnly) && environ.readAll().split('\0').contains(entry))
            found.append(pid);
    }
    return found;
}

} // namespace

// The real program as the second one (built with a close after the time the test gives): it
// reads and deletes the hand-over file, opens its editor alone on the handed folder, and at
// its close records the folder it edited and its main window kept out of sight.
TEST_F(SecondInstance, ARealSecondProgramEditsTheHandedFolder)
{
    stop();
    const QString program = QStringLiteral(TORVANE_TIMED_PROGRAM_PATH);
    const QString data = makeFolder(QStringLiteral("data"));
    const QString registry =
        qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Torvane/registry.ini");
    QDir().mkpath(QFileInfo(registry).absolutePath());
    ASSERT_TRUE(writeTextLines(registry, {QStringLiteral("[HKEY_CURRENT_USER\\Software\\Torvane]"),
                                          QStringLiteral("InstallDir=") + QFileInfo(program).absolutePath(),
                                          QStringLiteral("DataDir=") + data}));
    resetProgram(program);
    start();
    ASSERT_EQ(dataFolder(), data);
    ASSERT_TRUE(waitForFirstTick());
    list(folder);
    select({QStringLiteral("sub1")});
    makeFile(folder + QStringLiteral("sub1/x.txt"));

    const QByteArray token = "TORVANE_TEST_TOKEN=" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    qputenv("TORVANE_TEST_TOKEN", token.mid(token.indexOf('=') + 1));
    qputenv("TORVANE_CLOSE_AFTER_MS", "3000");
    emit ui.Remove2->triggered();
    qunsetenv("TORVANE_CLOSE_AFTER_MS");
    qunsetenv("TORVANE_TEST_TOKEN");
    EXPECT_TRUE(prompter->boxes.isEmpty()) << prompter->texts().join(u'|').toStdString();
    EXPECT_FALSE(captions().contains(QStringLiteral("sub1")));

    // Its close writes the settings file of the shared data folder.
    const QString settings = data + QStringLiteral("Settings.ini");
    const bool closed = waitFor(
        [&] {
            return !IniFile(settings)
                        .readString(QStringLiteral("Form"), QStringLiteral("Lastfolder"), QString())
                        .isEmpty();
        },
        80000);
    const bool ended = waitFor([&] { return processesWith(token).isEmpty(); }, 20000);
    for (const pid_t pid : processesWith(token))
        ::kill(pid, SIGKILL);
    ASSERT_TRUE(closed);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(QFileInfo::exists(data + QStringLiteral("fn000.tmp")));
    const IniFile ini(settings);
    EXPECT_EQ(ini.readString(QStringLiteral("Form"), QStringLiteral("Lastfolder"), QString()),
              folder + QStringLiteral("sub1/"));
    EXPECT_EQ(ini.readInteger(QStringLiteral("Form"), QStringLiteral("Top"), -1),
              QGuiApplication::primaryScreen()->geometry().height() + 200);
}
