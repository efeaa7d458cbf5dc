// The list's file commands: the single-item rename through the "Rename file" window, the new
// folder, the move to the Trash, Copy filename, Open, and the file manager's calls on a
// private session bus.
#include "program_fixture.h"

#include "fault_layer.h"
#include "file_list_model.h"
#include "main_window.h"
#include "new_folder_name.h"
#include "options_window.h"
#include "program_windows.h"
#include "rename_file_window.h"
#include "rename_journal.h"
#include "url_catcher.h"

#include <QApplication>
#include <QClipboard>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QStandardPaths>
#include <QTest>

#include <cerrno>
#include <functional>

// The desktop's file manager as the tests see it: registered on the private bus, it
// records each call.
class StandInFileManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")
public:
    QStringList calls;

public slots:
    // Qt exports this slot as a D-Bus method of the interface named in Q_CLASSINFO, since the
    // object is registered with ExportAllSlots; it records the call and does nothing else.
    void ShowItems(const QStringList &uris, const QString &startupId)
    {
        // Each entry is the method name, the URIs joined by spaces, then '|' and the startup id,
        // so an empty startup id leaves the entry ending in '|'.
        calls.append(QStringLiteral("ShowItems ") + uris.join(u' ') + u'|' + startupId);
    }
    void ShowItemProperties(const QStringList &uris, const QString &startupId)
    {
        calls.append(QStringLiteral("ShowItemProperties ") + uris.join(u' ') + u'|' + startupId);
    }
};

namespace {

// A rename that fails for b.txt as for an item the system will not let go.
int lockedB(int fromDir, const char *from, int toDir, const char *to, unsigned flags)
{
    // The match is on the path's ending, so b.txt fails in any folder, while a.txt and c.txt still
    // move.
    if (QByteArray(from).endsWith("/b.txt")) {
        // errno is set before returning -1, as a failing system call would, so the caller sees an
        // ordinary permission error.
        errno = EPERM;
        return -1;
    }
    // Every other rename goes to the real system call.
    return realSystemCalls().renameAt(fromDir, from, toDir, to, flags);
}

// The message texts are compared exactly as the program shows them, so their wording must not be
// changed here.
const QString kRenamedOk = QStringLiteral("Renamed OK, this one new filename did not save to undo list.");
const QString kForbidden = QStringLiteral(
    "Windows does not allow to use specific characters in file names, please remove any of those: "
    "\\ / : * ? \" < > |");

// What the Rename file window showed and did.
struct RenameSeen
{
    // Captured as the window first appears, before any box is touched.
    bool shown = false;
    QString title, edit1, edit2;
    // True only when both the extension box Edit2 and Label1 are visible.
    bool extensionShown = false;
    // Read after OK is clicked; true means the window refused the input and stayed up.
    bool stayedOpen = false;
    QString edit1After, edit2After;
};

class FileCommands : public ProgramTest
{
protected:
    static QLineEdit *edit(const char *name) { return namedChild<QLineEdit>(forms().Form2, name); }
    // A linear search by caption that returns -1 when no row matches; callers assert on that.
    int rowOf(const QString &caption) const
    {
        for (int i = 0; i < ui.ListModel->count(); ++i) {
            if (ui.ListModel->row(i).caption == caption)
                return i;
        }
        return -1;
    }
    void selectOnly(const QString &caption)
    {
        // The selection is cleared first, so only the named row ends up selected.
        ui.ListView1->clearSelection();
        const int row = rowOf(caption);
        ASSERT_GE(row, 0) << caption.toStdString();
        ui.ListView1->setRowSelected(row, true);
    }
    // Runs command, which opens the Rename file window; once it shows, the boxes get the
    // texts (a null text leaves a box as it is) and OK is clicked. A window still open after
    // that is cancelled.
    RenameSeen rename(const std::function<void()> &command, const QString &name, const QString &extension)
    {
        RenameSeen seen;
        // The timer is queued before the command runs, so it fires in the first event loop that
        // runs afterwards: the window's own if the command waits on it, otherwise the runFor(0)
        // below.
        QTimer::singleShot(0, forms().Form2, [&] {
            TForm2 *w = forms().Form2;
            seen.shown = w->isVisible();
            seen.title = w->windowTitle();
            seen.edit1 = edit("Edit1")->text();
            seen.edit2 = edit("Edit2")->text();
            // Edit2 and Label1 are both checked, so a folder counts as having no extension box if
            // either one is hidden.
            seen.extensionShown = !edit("Edit2")->isHidden() && !namedChild<QLabel>(w, "Label1")->isHidden();
            // A null QString leaves the box alone, while an empty QStringLiteral("") clears it;
            // the row that drops ".txt" relies on this.
            if (!name.isNull())
                edit("Edit1")->setText(name);
            if (!extension.isNull())
                edit("Edit2")->setText(extension);
            // Button1 is the window's OK button.
            QTest::mouseClick(namedChild<QPushButton>(w, "Button1"), Qt::LeftButton);
            seen.stayedOpen = w->isVisible();
            seen.edit1After = edit("Edit1")->text();
            seen.edit2After = edit("Edit2")->text();
            // Rejecting closes a window that refused the name, so the next call does not find it
            // still open.
            if (seen.stayedOpen)
                w->reject();
        });
        command();
        // Processing pending events makes sure the lambda has run before seen, which it fills by
        // reference, is returned.
        runFor(0);
        return seen;
    }
    static QString trashFolder()
    {
        // The Trash lives under the generic data location, with files/ and info/ folders below it.
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
               QStringLiteral("/Trash/");
    }
};

TEST_F(FileCommands, SingleItemRenameStepsAndMessages)
{
    start();
    // The prompter answers each box with its default button, so no message blocks the run.
    prompter->answerDefaults = true;
    // Indexed by the Box enum below, so the two must stay in the same order.
    const QString boxTexts[] = {kRenamedOk, QStringLiteral("The new name is empty."),
                                QStringLiteral("The new name is already existing."), kForbidden,
                                QStringLiteral("Can not rename, the file is on CD or using or missed.")};
    enum Box { Ok, Empty, Exists, Forbidden, Cannot };
    // 300 characters is longer than the 255-byte name limit of common Linux file systems, so the
    // rename itself fails.
    const QString longName(300, u'n');
    // report.txt, beside other.txt, renamed from the list with F2. A null text leaves its box
    // as the window showed it ("report" and ".txt").
    const struct
    {
        QString name, extension;
        Box box;
        const char *after; // the item's name on disk and the row's caption afterwards
        const char *type;  // the row's type afterwards
        const char *shown; // the name box when the window stays open
    } rows[] = {
        {QStringLiteral("report-2011"), {}, Ok, "report-2011.txt", "txt", ""},
        {{}, QStringLiteral("TXT"), Ok, "report.TXT", "TXT", ""},
        {{}, QStringLiteral(""), Ok, "report", "", ""},
        // Leading blanks and control characters go, trailing blanks stay.
        {QStringLiteral(" \t  summer  "), {}, Ok, "summer  .txt", "txt", ""},
        {QStringLiteral("   "), {}, Empty, "report.txt", "txt", ""},
        {QStringLiteral("other"), {}, Exists, "report.txt", "txt", "other"},
        // The unchanged name names the item itself.
        {{}, {}, Exists, "report.txt", "txt", "report"},
        {QStringLiteral("a:b"), {}, Forbidden, "report.txt", "txt", "a:b"},
        {QStringLiteral("a/b"), {}, Forbidden, "report.txt", "txt", "a/b"},
        // The system refuses the name: the window shows the current name again.
        {longName, {}, Cannot, "report.txt", "txt", "report"},
    };
    // n gives each row its own folder, r0, r1 and so on, so one row's files never meet the next
    // row's.
    int n = 0;
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << "row " << n << ": " << r.name.toStdString());
        const QString dir = makeFolder(QStringLiteral("r%1").arg(n++));
        makeFile(dir + QStringLiteral("report.txt"));
        makeFile(dir + QStringLiteral("other.txt"));
        list(dir);
        selectOnly(QStringLiteral("report.txt"));
        // The mark is cleared first, so the check afterwards shows that the rename leaves it as it
        // was.
        ui.ListModel->setChecked(rowOf(QStringLiteral("report.txt")), false);
        const QString dateBefore = ui.ListModel->row(rowOf(QStringLiteral("report.txt"))).dateText();
        // Cleared so that texts() holds only this row's message.
        prompter->boxes.clear();

        const RenameSeen seen =
            rename([&] { QTest::keyClick(ui.ListView1, Qt::Key_F2); }, r.name, r.extension);
        ASSERT_TRUE(seen.shown);
        EXPECT_EQ(seen.title, QStringLiteral("Rename a file"));
        // The window splits report.txt at its last dot and keeps the dot with the extension.
        EXPECT_EQ(seen.edit1 + u'|' + seen.edit2, QStringLiteral("report|.txt"));
        EXPECT_TRUE(seen.extensionShown);
        // Each row expects exactly one message box, whichever outcome it has.
        EXPECT_EQ(prompter->texts(), QStringList{boxTexts[r.box]});
        // The window closes only on success; each refusal leaves it open.
        EXPECT_EQ(seen.stayedOpen, r.box != Ok);
        if (r.box != Ok) {
            EXPECT_EQ(seen.edit1After, QString::fromUtf8(r.shown));
        }
        const QString after = QString::fromUtf8(r.after);
        // Names are sorted, and every expected name ("report...", "summer  .txt") sorts after
        // "other.txt", so the list is always other.txt first.
        EXPECT_EQ(QDir(dir).entryList(QDir::Files, QDir::Name), (QStringList{"other.txt", after}));
        const int row = rowOf(after);
        ASSERT_GE(row, 0) << "no row " << r.after;
        // The type column shows the extension without its dot and keeps its case, as the "TXT" row
        // shows.
        EXPECT_EQ(ui.ListModel->row(row).typeText(), QString::fromUtf8(r.type));
        // The row keeps its mark and date.
        EXPECT_FALSE(ui.ListModel->row(row).checked);
        // The date is compared with the one read before the rename, so the row must keep it.
        EXPECT_EQ(ui.ListModel->row(row).dateText(), dateBefore);
    }
}

TEST_F(FileCommands, RenameWindowFacesForFilesFoldersAndChosenFiles)
{
    start();
    prompter->answerDefaults = true;
    const QString dir = makeFolder(QStringLiteral("faces"));
    // A folder whose name holds a dot, to show that a folder's name is never split.
    QDir().mkdir(dir + QStringLiteral("my.photos"));
    makeFile(dir + QStringLiteral("photo.2011.jpg"));
    // A folder shows its whole name and no extension box, and its row keeps its type.
    list(dir);
    selectOnly(QStringLiteral("my.photos"));
    // Triggering Edit17 opens the same window as F2.
    RenameSeen seen = rename([&] { emit ui.Edit17->triggered(); }, QStringLiteral("pics"), {});
    EXPECT_EQ(seen.title, QStringLiteral("Rename a folder"));
    EXPECT_EQ(seen.edit1, QStringLiteral("my.photos"));
    EXPECT_FALSE(seen.extensionShown);
    EXPECT_TRUE(QFileInfo(dir + QStringLiteral("pics")).isDir());
    EXPECT_EQ(ui.ListModel->row(rowOf(QStringLiteral("pics"))).typeText(), QStringLiteral("Folder"));
    // A chosen file: the row's caption becomes the new full path.
    chooseFiles({dir + QStringLiteral("photo.2011.jpg")});
    selectOnly(dir + QStringLiteral("photo.2011.jpg"));
    seen = rename([&] { emit ui.Edit17->triggered(); }, QStringLiteral("summer"), {});
    // Only the last dot splits the name: photo.2011 and .jpg.
    EXPECT_EQ(seen.edit1 + u'|' + seen.edit2, QStringLiteral("photo.2011|.jpg"));
    EXPECT_FALSE(seen.stayedOpen);
    EXPECT_EQ(captions(), QStringList{dir + QStringLiteral("summer.jpg")});
    EXPECT_EQ(ui.ListModel->row(0).typeText(), QStringLiteral("jpg"));
    EXPECT_TRUE(QFileInfo::exists(dir + QStringLiteral("summer.jpg")));
    // A dot-file's leading dot belongs to its name: the file, the boxes, the name typed, the
    // name afterwards.
    const char *const dotFiles[][4] = {{".profile", ".profile|", "x", "x"},
                                       {".config.bak", ".config|.bak", ".conf", ".conf.bak"}};
    for (const auto &[file, boxes, typed, after] : dotFiles) {
        const QString path = makeFile(dir + QString::fromLatin1(file));
        chooseFiles({path});
        selectOnly(path);
        seen = rename([&] { emit ui.Edit17->triggered(); }, QString::fromLatin1(typed), {});
        EXPECT_EQ(seen.edit1 + u'|' + seen.edit2, QString::fromLatin1(boxes));
        EXPECT_TRUE(QFileInfo::exists(dir + QString::fromLatin1(after))) << file;
    }
}

TEST_F(FileCommands, RenameWorksOnTheRowsOwnPathNotTheFolderBoxText)
{
    start();
    prompter->answerDefaults = true;
    // Both folders hold an a.txt, so a rename done in the wrong folder would show up.
    const QString shown = makeFolder(QStringLiteral("shown"));
    const QString typed = makeFolder(QStringLiteral("typed"));
    makeFile(shown + QStringLiteral("a.txt"));
    makeFile(typed + QStringLiteral("a.txt"));
    list(shown);
    // Text typed into the folder box and not listed yet.
    ui.ComboBox1->setEditText(typed);
    selectOnly(QStringLiteral("a.txt"));
    // A double-click on a file row opens the window too.
    const RenameSeen seen =
        rename([&] { emit ui.ListView1->doubleClicked(QModelIndex()); }, QStringLiteral("b"), {});
    ASSERT_TRUE(seen.shown);
    EXPECT_FALSE(seen.stayedOpen);
    EXPECT_TRUE(QFileInfo::exists(shown + QStringLiteral("b.txt")));
    EXPECT_TRUE(QFileInfo::exists(typed + QStringLiteral("a.txt")));
    // The folder typed into the box is left untouched.
    EXPECT_FALSE(QFileInfo::exists(typed + QStringLiteral("b.txt")));
    EXPECT_EQ(captions(), QStringList{QStringLiteral("b.txt")});
    // No undo journal: Undo still reverts only the last run.
    EXPECT_FALSE(QFileInfo::exists(UndoFilePath(UndoFolderOf(mainState().DataFolder))));
    EXPECT_TRUE(renameJournal().lines().isEmpty());
}

TEST_F(FileCommands, NewFolderNames)
{
    const struct
    {
        QStringList taken;
        QString expected;
    } rows[] = {
        {{}, QStringLiteral("New Folder")},
        {{"New Folder"}, QStringLiteral("New Folder 1")},
        {{"New Folder", "New Folder 1"}, QStringLiteral("New Folder 2")},
        {{"New Folder", "New Folder 1", "New Folder 2", "New Folder 3"}, QStringLiteral("New Folder 4")},
        {{"New Folder 1"}, QStringLiteral("New Folder")},
    };
    for (const auto &r : rows) {
        const QSet<QString> taken(r.taken.begin(), r.taken.end());
        // NewFolderName asks the callback whether a name is taken, so a set stands in for the disk
        // here.
        EXPECT_EQ(NewFolderName([&](const QString &name) { return taken.contains(name); }), r.expected)
            << r.taken.join(u',').toStdString();
    }
}

TEST_F(FileCommands, CreateNewFolderMakesTheNextNameAndOpensTheRenameWindow)
{
    start();
    prompter->answerDefaults = true;
    const QString dir = makeFolder(QStringLiteral("nf"));
    QDir().mkdir(dir + QStringLiteral("New Folder"));
    // With the first two names taken, the next one made is "New Folder 2".
    QDir().mkdir(dir + QStringLiteral("New Folder 1"));
    makeFile(dir + QStringLiteral("a.txt"));
    list(dir);
    selectOnly(QStringLiteral("a.txt"));

    // The command makes the folder and opens the rename window on its name; typing Work renames
    // it.
    RenameSeen seen = rename([&] { emit ui.Createnewfolder1->triggered(); }, QStringLiteral("Work"), {});
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.title, QStringLiteral("Rename a folder"));
    EXPECT_EQ(seen.edit1, QStringLiteral("New Folder 2"));
    EXPECT_FALSE(seen.extensionShown);
    // A successful folder rename shows the same message as a file rename.
    EXPECT_EQ(prompter->texts(), QStringList{kRenamedOk});
    EXPECT_TRUE(QFileInfo(dir + QStringLiteral("Work")).isDir());
    EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("New Folder 2")));
    // The new row: at the end, the only one selected, no date, size or type, no check mark.
    const int row = ui.ListModel->count() - 1;
    EXPECT_EQ(ui.ListModel->row(row).caption, QStringLiteral("Work"));
    EXPECT_EQ(ui.ListView1->selectedRowNumbers(), std::vector<int>{row});
    EXPECT_FALSE(ui.ListModel->row(row).checked);
    EXPECT_FALSE(ui.ListModel->row(row).hasSubItems);
    EXPECT_EQ(ui.ListModel->row(row).typeText(), QString());
    // Joining date and size into one string checks that both are empty at once.
    EXPECT_EQ(ui.ListModel->row(row).dateText() + ui.ListModel->row(row).sizeText(), QString());

    // Cancelled: the folder stays with its made name.
    prompter->boxes.clear();
    // The reject is queued before the trigger so that it closes the window as soon as it shows.
    QTimer::singleShot(0, forms().Form2, [] { forms().Form2->reject(); });
    emit ui.Createnewfolder1->triggered();
    EXPECT_TRUE(QFileInfo(dir + QStringLiteral("New Folder 2")).isDir());
    EXPECT_EQ(captions().last(), QStringLiteral("New Folder 2"));

    // A file of the next name makes the creation fail; a folder that is gone is invalid.
    makeFile(dir + QStringLiteral("New Folder 3"));
    const int rowsBefore = ui.ListModel->count();
    prompter->boxes.clear();
    emit ui.Createnewfolder1->triggered();
    EXPECT_EQ(prompter->texts(), QStringList{QStringLiteral("Can not create new folder")});
    EXPECT_EQ(ui.ListModel->count(), rowsBefore);
    // Removing the listed folder makes the current folder no longer exist, which gives a different
    // message.
    ASSERT_TRUE(QDir(dir).removeRecursively());
    prompter->boxes.clear();
    emit ui.Createnewfolder1->triggered();
    EXPECT_EQ(prompter->texts(), QStringList{QStringLiteral("The current folder is invalid.")});
    EXPECT_EQ(ui.ListModel->count(), rowsBefore);
}

TEST_F(FileCommands, OnlyItemsThatWentToTheTrashLeaveTheList)
{
    start();
    // The folder name has a space, which shows up percent-encoded in the trash info below.
    const QString dir = makeFolder(QStringLiteral("trash me"));
    for (const char *name : {"a.txt", "b.txt", "c.txt", "keep.txt"})
        makeFile(dir + QString::fromLatin1(name));
    list(dir);
    // Three rows are selected and keep.txt is left out.
    for (const char *name : {"a.txt", "b.txt", "c.txt"})
        ui.ListView1->setRowSelected(rowOf(QString::fromLatin1(name)), true);

    // No (the default): nothing moves.
    prompter->answers.push_back(BoxAnswer::No);
    emit ui.DeleteFile1->triggered();
    ASSERT_EQ(prompter->boxes.size(), 1);
    EXPECT_TRUE(boxIs(prompter->boxes[0],
                      QStringLiteral("Do you want to delete slected files to Recyclebin?"),
                      QStringLiteral("Confirmation"), BoxIcon::Question, BoxButtons::YesNo));
    EXPECT_EQ(prompter->boxes[0].defaultButton, BoxAnswer::No);
    EXPECT_EQ(ui.ListModel->count(), 4);

    // b.txt cannot go to the Trash (it is locked): its row stays, without a message.
    prompter->boxes.clear();
    prompter->answers.push_back(BoxAnswer::Yes);
    {
        // Only the Trash move inside this block goes through lockedB.
        ScopedSystemCalls calls;
        calls.calls().renameAt = lockedB;
        emit ui.DeleteFile1->triggered();
    }
    // The only box is the confirmation; the failure for b.txt shows no message.
    EXPECT_EQ(prompter->boxes.size(), 1);
    // Only the rows whose files actually moved are removed.
    EXPECT_EQ(captions(), (QStringList{"b.txt", "keep.txt"}));
    EXPECT_EQ(status(), QStringLiteral("Select 2, total 2"));
    for (const char *name : {"a.txt", "c.txt"}) {
        const QString n = QString::fromLatin1(name);
        EXPECT_FALSE(QFileInfo::exists(dir + n));
        // Each moved file lands under files/ with its own name, and its record goes under info/ as
        // name.trashinfo.
        EXPECT_TRUE(QFileInfo::exists(trashFolder() + QStringLiteral("files/") + n));
        QFile info(trashFolder() + QStringLiteral("info/") + n + QStringLiteral(".trashinfo"));
        ASSERT_TRUE(info.open(QIODevice::ReadOnly)) << name;
        const QByteArray text = info.readAll();
        EXPECT_TRUE(text.startsWith("[Trash Info]\n")) << text.constData();
        // Path= holds the original path percent-encoded with '/' left as is, so "trash me" appears
        // as trash%20me.
        EXPECT_TRUE(text.contains("Path=" + QUrl::toPercentEncoding(dir + n, "/"))) << text.constData();
    }
    EXPECT_TRUE(QFileInfo::exists(dir + QStringLiteral("keep.txt")));
    EXPECT_TRUE(QFileInfo::exists(dir + QStringLiteral("b.txt")));
    // No info record is written for the file that stayed.
    EXPECT_FALSE(QFileInfo::exists(trashFolder() + QStringLiteral("info/b.txt.trashinfo")));
}

TEST_F(FileCommands, CopyFilenameAndOpen)
{
    start();
    UrlCatcher catcher;
    const QString dir = makeFolder(QStringLiteral("copy"));
    makeFile(dir + QStringLiteral("photo.2011.jpg"));
    makeFile(dir + QStringLiteral("README"));
    QDir().mkdir(dir + QStringLiteral("my.photos"));
    makeFile(dir + QStringLiteral(".profile"));
    makeFile(dir + QStringLiteral(".config.bak"));
    // Hidden files are shown so that the dot-files get rows.
    forms().Form7->SetOption(&ProgramOptions::Showhiddenfile, true);
    list(dir);
    // A dot-file's leading dot belongs to its name.
    const struct
    {
        const char *row;
        // What Copy puts on the clipboard: the name without its last extension. A leading dot is
        // part of the name, and a folder keeps its whole name.
        const char *copied;
    } rows[] = {{"photo.2011.jpg", "photo.2011"},
                {"README", "README"},
                {".profile", ".profile"},
                {".config.bak", ".config"},
                {"my.photos", "my.photos"}};
    for (const auto &r : rows) {
        const QString caption = QString::fromLatin1(r.row);
        QGuiApplication::clipboard()->clear();
        selectOnly(caption);
        // Ctrl+C on the list copies the selected row's name.
        QTest::keyClick(ui.ListView1, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromLatin1(r.copied));
        emit ui.Open1->triggered();
        // Open hands the row's full path to the catcher, whatever the row's type.
        EXPECT_EQ(catcher.take(), QStringList{dir + caption});
    }
    // Two selected rows: nothing is copied.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    // Row 1 is added to the selection left by the loop, so two rows are selected.
    ui.ListView1->setRowSelected(1, true);
    emit ui.Copy1->triggered();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}

TEST_F(FileCommands, OpenPathAndPropertiesAskTheFileManagerOnTheSessionBus)
{
    // A private session bus that starts no service of its own.
    const QString busDir = makeFolder(QStringLiteral("bus"));
    QFile config(busDir + QStringLiteral("bus.conf"));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                 " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                 "<busconfig><type>session</type><listen>unix:dir=" +
                 QFile::encodeName(busDir) +
                 "</listen><auth>EXTERNAL</auth>"
                 "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                 "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n");
    config.close();
    QProcess daemon;
    // --print-address makes the daemon write its address as the first line of its output.
    daemon.start(QStringLiteral("dbus-daemon"),
                 {QStringLiteral("--config-file=") + config.fileName(), QStringLiteral("--nofork"),
                  QStringLiteral("--print-address")});
    // Without the daemon the test is skipped, not failed.
    if (!daemon.waitForStarted(5000))
        GTEST_SKIP() << "dbus-daemon is not installed (scripts/setup-debian.sh installs it)";
    ASSERT_TRUE(daemon.waitForReadyRead(5000));
    const QByteArray address = daemon.readLine().trimmed();
    ASSERT_FALSE(address.isEmpty());
    // Set before the session bus is first used, so the default connection goes to the private bus.
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected());

    start();
    UrlCatcher catcher;
    const QString dir = makeFolder(QStringLiteral("fm"));
    // The name holds a space, '#', '?' and '%', which must all be escaped in a file URI.
    const QString odd = QStringLiteral("a b#?%.txt");
    makeFile(dir + odd);
    list(dir);
    selectOnly(odd);
    const QString uri = QString::fromLatin1(QUrl::fromLocalFile(dir + odd).toEncoded());
    ASSERT_TRUE(uri.contains(QStringLiteral("a%20b%23%3F%25.txt"))) << uri.toStdString();

    StandInFileManager manager;
    // A second, named connection plays the file manager, apart from the program's own session
    // connection.
    QDBusConnection standIn =
        QDBusConnection::connectToBus(QString::fromLatin1(address), QStringLiteral("stand-in"));
    ASSERT_TRUE(standIn.isConnected());
    ASSERT_TRUE(standIn.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &manager,
                                       QDBusConnection::ExportAllSlots));
    // Waiting 300 ms gives late D-Bus calls or opens time to show up before the results are read.
    const auto settle = [&] { runFor(300); };
    const struct
    {
        bool fileManager;
        QAction *item;
        QStringList calls;
        QStringList opened;
    } rows[] = {
        {true, ui.Openfolder1, {QStringLiteral("ShowItems ") + uri + u'|'}, {}},
        {true, ui.Property1, {QStringLiteral("ShowItemProperties ") + uri + u'|'}, {}},
        // Without a file manager: the containing folder opens; the properties do nothing.
        {false, ui.Openfolder1, {}, {dir}},
        {false, ui.Property1, {}, {}},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << r.item->objectName().toStdString()
                                        << (r.fileManager ? " with" : " without") << " a file manager");
        // The service name is claimed or dropped for each row, so the program finds the file
        // manager present or absent.
        if (r.fileManager)
            ASSERT_TRUE(standIn.registerService(QStringLiteral("org.freedesktop.FileManager1")));
        else
            standIn.unregisterService(QStringLiteral("org.freedesktop.FileManager1"));
        emit r.item->triggered();
        // With a manager present this waits for its first call; without one the condition holds at
        // once.
        ASSERT_TRUE(waitFor([&] { return !manager.calls.isEmpty() || !r.fileManager; }));
        settle();
        // The program sends an empty startup id, so each expected call ends in '|'; std::exchange
        // empties the record for the next row.
        EXPECT_EQ(std::exchange(manager.calls, {}), r.calls);
        EXPECT_EQ(catcher.take(), r.opened);
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("stand-in"));
    daemon.kill();
    daemon.waitForFinished(5000);
}

} // namespace

#include "file_commands_test.moc"
