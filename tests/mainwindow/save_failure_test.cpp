// Saving the settings at Options OK and at close: one save for all keys, one Error box when
// it fails, and no value that could add lines of its own.
#include "program_fixture.h"

#include "fault_layer.h"
#include "main_window.h"
#include "options_window.h"
#include "program_windows.h"
#include "text_file.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace {

class SaveFailure : public ProgramTest
{
protected:
    QDialog *options() const { return forms().Form7; }
    QComboBox *folderBox() const { return main->findChild<QComboBox *>(QStringLiteral("ComboBox1")); }

    // Options OK as the user gives it, after setting the new-name list size. The context menu
    // box is off, so that the settings file is the only one OK writes.
    void okWithListSize(const QString &size)
    {
        options()->show();
        options()->findChild<QCheckBox *>(QStringLiteral("CheckBox7"))->setChecked(false);
        options()->findChild<QLineEdit *>(QStringLiteral("Edit2"))->setText(size);
        options()->findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    }

    QByteArray bytesOf(const QString &file) const
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
};

// The history's bytes are the only ones not starting with a section line.
ssize_t failHistoryWrites(int fd, const void *data, size_t size)
{
    if (size > 0 && static_cast<const char *>(data)[0] != '[') {
        errno = ENOSPC;
        return -1;
    }
    return realSystemCalls().write(fd, data, size);
}

ssize_t failAllWrites(int, const void *, size_t)
{
    errno = ENOSPC;
    return -1;
}

} // namespace

TEST_F(SaveFailure, AFailedSaveAtOkOrCloseShowsOneErrorBoxAndTheProgramGoesOn)
{
    const QByteArray stored = "[Option]\r\nListnum=20\r\nConfirm=1\r\n[Form]\r\nTop=30\r\n";
    enum Fault { FullDisk, SettingsIsAFolder, HistoryOnly };
    const struct
    {
        const char *name;
        bool atOk; // else at close
        const char *listSize;
        Fault fault;
        const char *failedFile;
    } cases[] = {
        {"OK, full disk", true, "20", FullDisk, "Settings.ini"},
        {"OK, settings file is a folder", true, "20", SettingsIsAFolder, "Settings.ini"},
        {"OK shortening the history, full disk", true, "5", FullDisk, "Settings.ini"},
        {"OK shortening the history, history cannot be written", true, "5", HistoryOnly, "Newname.txt"},
        {"close, full disk", false, "20", FullDisk, "Settings.ini"},
        {"close, settings file is a folder", false, "20", SettingsIsAFolder, "Settings.ini"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString settings = programFolder() + QStringLiteral("Settings.ini");
        const QString history = programFolder() + QStringLiteral("Newname.txt");
        QFile::remove(settings);
        QDir(settings).removeRecursively();
        if (c.fault == SettingsIsAFolder)
            ASSERT_TRUE(QDir().mkdir(settings));
        else
            writeSettings(QString::fromLatin1(stored));
        ASSERT_TRUE(writeTextLines(history, QStringList(12, QStringLiteral("name"))));
        const QByteArray historyBefore = bytesOf(history);
        restart();
        ASSERT_TRUE(waitForFirstTick());
        prompter->boxes.clear();

        {
            ScopedSystemCalls calls;
            calls.calls().write = c.fault == HistoryOnly ? failHistoryWrites : failAllWrites;
            if (c.atOk) {
                okWithListSize(QString::fromLatin1(c.listSize));
                EXPECT_TRUE(options()->isHidden()); // the window closed all the same
                EXPECT_TRUE(main->isVisible());
            } else {
                main->close();
                EXPECT_FALSE(main->isVisible());
            }
        }

        ASSERT_EQ(prompter->boxes.size(), 1) << prompter->texts().join(u'|').toStdString();
        EXPECT_TRUE(boxIs(prompter->boxes.first(),
                          QStringLiteral("Could not save the file: ") + programFolder() +
                              QString::fromLatin1(c.failedFile),
                          QStringLiteral("Error"), BoxIcon::Error, BoxButtons::Ok));
        if (c.fault == SettingsIsAFolder) {
            EXPECT_TRUE(QFileInfo(settings).isDir());
        } else if (c.fault == FullDisk) {
            EXPECT_EQ(bytesOf(settings), stored);
        }
        EXPECT_EQ(bytesOf(history), historyBefore);
    }
}

// OK and close each save the settings file once, however many keys they write.
TEST_F(SaveFailure, OkAndCloseSaveTheSettingsFileOnce)
{
    writeSettings(QStringLiteral("[Form]\r\nFolder0=/a/\r\nFolder1=/b/\r\nFolder2=/c/\r\n"));
    start();
    ASSERT_TRUE(waitForFirstTick());
    ScopedSystemCalls calls;
    static int renames;
    renames = 0;
    calls.calls().rename = [](const char *from, const char *to) {
        ++renames;
        return realSystemCalls().rename(from, to);
    };

    okWithListSize(QStringLiteral("20"));
    EXPECT_EQ(renames, 1);
    EXPECT_EQ(settingsSection(QStringLiteral("Option")).size(), 18); // every key OK writes

    renames = 0;
    main->close();
    EXPECT_EQ(renames, 1);
    EXPECT_EQ(settingsSection(QStringLiteral("Form")).value(QStringLiteral("Folder2")),
              QStringLiteral("/c/"));
    EXPECT_TRUE(prompter->boxes.isEmpty());
}

// A folder whose name holds line ends, named on the command line, must not write keys of its
// own into the settings file at close; the folder history skips it.
TEST_F(SaveFailure, AFolderNameWithLineBreaksNeverReachesTheSettingsFile)
{
    writeSettings(QStringLiteral("[Form]\r\nLastfolder=/kept/\r\nFolder0=/a/\r\n"));
    const QString evil = makeFolder(QStringLiteral("evil\n[Option]\nLanguage=Deutsch"));
    const QString fine = makeFolder(QStringLiteral("fine"));
    start({evil});
    ASSERT_TRUE(waitForFirstTick());
    ASSERT_TRUE(waitFor([&] { return mainState().ShownFolder == evil; }));
    folderBox()->insertItem(0, evil);
    folderBox()->insertItem(1, fine);
    main->close();

    EXPECT_TRUE(prompter->boxes.isEmpty());
    EXPECT_FALSE(settingsSection(QStringLiteral("Option")).contains(QStringLiteral("Language")));
    EXPECT_FALSE(bytesOf(settingsFile()).contains("Deutsch"));
    const QMap<QString, QString> form = settingsSection(QStringLiteral("Form"));
    EXPECT_EQ(form.value(QStringLiteral("Lastfolder")), QStringLiteral("/kept/"));
    EXPECT_EQ(form.value(QStringLiteral("Folder0")), fine);
    EXPECT_EQ(form.value(QStringLiteral("Folder1")), QStringLiteral("/a/"));
    EXPECT_FALSE(form.contains(QStringLiteral("Folder2")));
}
