// The names listing: whole files compared byte for byte (the time stamp line by pattern) for
// the layer choices, the types, the size and date columns, companion folders and chosen files;
// the file's name, its fallback and its opening; and the save beside a pending rename journal.
#include "engine_state.h"
#include "journal_test_util.h"
#include "language_table.h"
#include "main_state.h"
#include "names_listing.h"
#include "rename_journal.h"
#include "scripted_prompter.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace journal_test;

namespace {

// This is set as both the access and modification time of every file in the tree, so under TZ=UTC
// each date column reads "20240105 9:07".
const qint64 kTime = 1704445620; // 2024-01-05 09:07 UTC

// Records each path the save asks to open instead of opening it, so tests can check which file, if
// any, would be shown.
struct RecordingOpener : FileOpener
{
    QStringList opened;
    void openFile(const QString &path) override { opened.append(path); }
};

// Makes an empty file and then extends it with truncate to the wanted length without writing its
// bytes, so even the 3.25 GB file costs nothing to make.
void makeFile(const QString &path, qint64 size)
{
    writeBytes(path, QByteArray());
    const QByteArray p = QFile::encodeName(path);
    if (truncate(p.constData(), off_t(size)) != 0)
        ADD_FAILURE() << "cannot size " << p.constData();
    const struct timespec times[2] = {{kTime, 0}, {kTime, 0}};
    // AT_SYMLINK_NOFOLLOW stamps the path itself, and equal access and modification times keep the
    // date column independent of which one the listing reads.
    utimensat(AT_FDCWD, p.constData(), times, AT_SYMLINK_NOFOLLOW);
}

// The tree every listing test reads.
QString makeListingTree(const QTemporaryDir &dir)
{
    const QString root = dir.path() + QStringLiteral("/Data/");
    // "a" is made as an empty folder, so it shows as "<a>" with nothing under it even when all
    // layers are listed.
    QDir().mkpath(root + QStringLiteral("a"));
    makeFile(root + QStringLiteral("B/deep/d.mp3"), 1536);
    makeFile(root + QStringLiteral("B/inner.txt"), 500);
    makeFile(root + QStringLiteral("page_files/x.jpg"), 1);
    makeFile(root + QStringLiteral("Song.MP3"), 0);
    makeFile(root + QStringLiteral("photo.JPG"), 1536);
    makeFile(root + QStringLiteral("photo.jpg2"), 10);
    makeFile(root + QStringLiteral("noext"), 3);
    // A name holding a line feed checks that the listing escapes it as "line\nbreak.txt" and keeps
    // it on one line.
    makeFile(root + QStringLiteral("line\nbreak.txt"), 2);
    makeFile(root + QStringLiteral("big.iso"), 5550080);
    // 3489660928 is 3.25 × 1024³, which shows the GB unit with two decimals; the LL suffix is
    // needed because the value does not fit in an int.
    makeFile(root + QStringLiteral("huge.zip"), 3489660928LL);
    return root;
}

// Given to the request as its clock; the stamp line is then checked by a pattern that needs only
// "2024" inside square brackets.
QDateTime fixedClock()
{
    return QDateTime(QDate(2024, 3, 4), QTime(5, 6, 7));
}

// The written file with its time stamp line checked and replaced by "<stamp>".
QByteArray withStamp(const QString &path, int stampLine)
{
    // Splitting on '\n' leaves the '\r' of each CRLF line end, which is why the pattern ends in
    // \r$ and the replacement keeps "\r".
    QList<QByteArray> lines = readBytes(path).split('\n');
    // A file with too few lines returns a marker that fails the comparison instead of indexing
    // past the list.
    if (stampLine >= lines.size())
        return "<no stamp line>";
    static const QRegularExpression stamp(QStringLiteral("^\\[.*2024.* .*\\]\r$"));
    EXPECT_TRUE(stamp.match(QString::fromUtf8(lines[stampLine])).hasMatch())
        << lines[stampLine].toStdString();
    lines[stampLine] = "<stamp>\r";
    return lines.join('\n');
}

class NamesListingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Fixing the zone to UTC makes the local-time date column match kTime on any machine.
        setenv("TZ", "UTC", 1);
        tzset();
        // Any message box is recorded by the scripted prompter; the folder test later checks that
        // none appeared.
        prompter = &installScriptedPrompter();
        root = makeListingTree(dir);
        target = dir.path() + QStringLiteral("/names.txt");
    }
    // Sets EditFolder only when no items are chosen, so one call lists either the folder or the
    // chosen items. OverwriteConfirmed lets each row replace the names.txt written by the row
    // before.
    NamesFileResult save(const SaveNamesSettings &settings, Operation operation = Operation::SaveFolder,
                         const QStringList &chosen = {})
    {
        SaveNamesRequest request;
        request.ChosenPath = target;
        request.OverwriteConfirmed = true;
        request.EditFolder = chosen.isEmpty() ? root : QString();
        request.ChosenItems = chosen;
        request.CurrentOperation = operation;
        request.Settings = settings;
        request.FallbackFolder = dir.path();
        request.Clock = fixedClock;
        return SaveNamesToTextFile(request, quiet, runner, opener, ::prompter(), state);
    }

    QTemporaryDir dir;
    QString root, target;
    ScriptedPrompter *prompter = nullptr;
    RecordingOpener opener;
    RecordingProgress quiet, window;
    int windowRuns = 0;
    ProgressWindowRunner runner = [this](const std::function<void(JobProgress &)> &job) {
        ++windowRuns;
        job(window);
    };
    EngineState state;
};

} // namespace

TEST_F(NamesListingTest, FolderListingsByLayersTypesAndColumns)
{
    using Content = SaveNamesSettings::Content;
    // The date column follows two spaces; a single-digit hour has no leading zero.
    const QString t = QStringLiteral("  20240105 9:07");
    const struct
    {
        const char *what;
        SaveNamesSettings settings;
        Operation operation;
        // A language text id that heads the file before the root path: 246 for one layer, 245 for
        // all layers and 247 for subfolders only.
        int header;
        QStringList lines;
    } rows[] = {
        {"one layer",
         {},
         Operation::SaveFolder,
         246,
         {"  <a>", "  <B>", "  big.iso", "  huge.zip", "  line\\nbreak.txt", "  noext", "  photo.JPG",
          "  photo.jpg2", "  Song.MP3"}},
        {"all layers with size and date",
         {.Layers = Content::AllLayers, .SizeColumn = true, .DateColumn = true},
         Operation::SaveFolder,
         245,
         {"  <a>", "  <B>", "    <deep>", "      d.mp3  1.5KB" + t, "    inner.txt  500Byte" + t,
          "  big.iso  5.3MB" + t, "  huge.zip  3.25GB" + t, "  line\\nbreak.txt  2Byte" + t,
          "  noext  3Byte" + t, "  photo.JPG  1.5KB" + t, "  photo.jpg2  10Byte" + t,
          "  Song.MP3  0Byte" + t}},
        {"only subfolders",
         {.Layers = Content::FoldersOnly, .SizeColumn = true},
         Operation::SaveFolder,
         247,
         {"  <a>", "  <B>", "    <deep>"}},
        {"companion folders",
         {.Layers = Content::AllLayers, .IncludeWebpageFolders = true},
         Operation::SaveFolder,
         245,
         {"  <a>", "  <B>", "    <deep>", "      d.mp3", "    inner.txt", "  <page_files>", "    x.jpg",
          "  big.iso", "  huge.zip", "  line\\nbreak.txt", "  noext", "  photo.JPG", "  photo.jpg2",
          "  Song.MP3"}},
        {"companion folders only on the Save page",
         {.Layers = Content::AllLayers, .IncludeWebpageFolders = true, .SpecialTypes = true, .Picture = true},
         Operation::SaveChosen,
         245,
         {"  <a>", "  <B>", "    <deep>", "  photo.JPG"}},
        {"special types",
         {.Layers = Content::AllLayers,
          .SpecialTypes = true,
          .Music = true,
          .Other = true,
          .OtherTypes = "ISO,abc,"},
         Operation::SaveFolder,
         245,
         {"  <a>", "  <B>", "    <deep>", "      d.mp3", "  big.iso", "  Song.MP3"}},
        {"size column alone",
         {.SpecialTypes = true, .Picture = true, .SizeColumn = true},
         Operation::SaveFolder,
         246,
         {"  <a>", "  <B>", "  photo.JPG  1.5KB"}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        const NamesFileResult result = save(row.settings, row.operation);
        ASSERT_TRUE(result.Written);
        QStringList expected = {GetLangText(row.header) + u' ' + root, QStringLiteral("<stamp>")};
        expected += row.lines;
        EXPECT_EQ(withStamp(target, 1), crlfLines(expected));
        // takeLast both checks that this save opened its file and empties the record for the next
        // row.
        EXPECT_EQ(opener.opened.takeLast(), target);
        EXPECT_EQ(windowRuns, row.settings.Layers == Content::AllLayers ? 1 : 0);
        windowRuns = 0;
    }
    // Across the all-layer rows, the window was put into its searching state and left out of it,
    // with the bar's maximum set to NamesListingBarMaximum.
    EXPECT_TRUE(window.searchingSeen);
    EXPECT_FALSE(window.searching);
    EXPECT_EQ(window.maximum, NamesListingBarMaximum);
    EXPECT_TRUE(prompter->boxes.isEmpty());
}

TEST_F(NamesListingTest, ChosenFilesAreGroupedByFolderInListOrder)
{
    // A new "In folder" line starts whenever an item's folder differs from the one before, so root
    // appears twice. Items keep the list's order, a chosen folder shows as "<B>", and no size is
    // written although SizeColumn is set.
    const QStringList chosen = {root + "photo.JPG", root + "B/inner.txt", root + "B", root + "noext",
                                root + "line\nbreak.txt"};
    ASSERT_TRUE(save({.SizeColumn = true}, Operation::SaveChosen, chosen).Written);
    const QStringList expected = {"<stamp>",
                                  GetLangText(248),
                                  "In folder, <" + root + ">",
                                  "  photo.JPG",
                                  "In folder, <" + root + "B/>",
                                  "  inner.txt",
                                  "In folder, <" + root + ">",
                                  "  <B>",
                                  "  noext",
                                  "  line\\nbreak.txt"};
    EXPECT_EQ(withStamp(target, 0), crlfLines(expected));
}

TEST_F(NamesListingTest, FileNameFallbackOpeningAndCancel)
{
    const QStringList lines = {"x"};
    const struct
    {
        QString chosen;
        bool dontOpen;
        QString written;
    } names[] = {
        {dir.path() + "/names.doc", false, dir.path() + "/names.doc.txt"},
        {dir.path() + "/NAMES.TXT", true, dir.path() + "/NAMES.TXT"},
        {dir.path() + "/plain", false, dir.path() + "/plain.txt"},
    };
    // ".txt" is added unless the name already ends in it, whatever its case: "names.doc" becomes
    // "names.doc.txt" while "NAMES.TXT" stays. dontOpen keeps the written file from being opened.
    for (const auto &row : names) {
        const NamesFileResult result =
            WriteNamesFile(lines, row.chosen, dir.path(), row.dontOpen, opener, ::prompter());
        EXPECT_EQ(result.Path, row.written);
        // Each line is written with a CRLF end.
        EXPECT_EQ(readBytes(row.written), QByteArray("x\r\n"));
        EXPECT_EQ(opener.opened, row.dontOpen ? QStringList() : QStringList{row.written});
        opener.opened.clear();
    }

    // A file that cannot be written: "filenames.txt" in the home folder, then a numbered one.
    const QString home = dir.path() + QStringLiteral("/home");
    QDir().mkpath(home);
    // When the chosen folder does not exist, the file goes to "filenames.txt" in the home folder;
    // once that exists, the next save is numbered "(1)". Each fallback shows an information box
    // with its path and is then opened.
    for (const QString &fallback : {home + "/filenames.txt", home + "/filenames(1).txt"}) {
        prompter->answers.push_back(BoxAnswer::Ok);
        const NamesFileResult result =
            WriteNamesFile(lines, dir.path() + "/no/such/folder/n.txt", home, false, opener, ::prompter());
        EXPECT_TRUE(result.Fallback);
        EXPECT_EQ(result.Path, fallback);
        EXPECT_EQ(readBytes(fallback), QByteArray("x\r\n"));
        ASSERT_FALSE(prompter->boxes.isEmpty());
        EXPECT_TRUE(boxIs(prompter->boxes.takeLast(), GetLangText(176) + ":" + fallback, GetLangText(295),
                          BoxIcon::Information, BoxButtons::Ok));
        EXPECT_EQ(opener.opened.takeLast(), fallback);
    }
    // When the home folder is missing as well, nothing is written and nothing is opened. The
    // single remaining box is the error, since the information boxes above were taken off the
    // list.
    prompter->answers.push_back(BoxAnswer::Ok);
    const NamesFileResult lost =
        WriteNamesFile(lines, dir.path() + "/no/n.txt", dir.path() + "/no/home", false, opener, ::prompter());
    EXPECT_FALSE(lost.Written);
    ASSERT_EQ(prompter->boxes.size(), 1);
    EXPECT_TRUE(boxIs(prompter->boxes.first(), "Could not save the file: " + lost.Path, GetLangText(296),
                      BoxIcon::Error, BoxButtons::Ok));
    EXPECT_TRUE(opener.opened.isEmpty());

    // No file chosen, or the overwrite refused: nothing at all.
    SaveNamesRequest request;
    // The request leaves OverwriteConfirmed false, so nothing is saved. The next call confirms the
    // overwrite but clears the path, and again nothing is saved.
    request.ChosenPath = target;
    request.EditFolder = root;
    EXPECT_FALSE(SaveNamesToTextFile(request, quiet, runner, opener, ::prompter(), state).Written);
    request.OverwriteConfirmed = true;
    request.ChosenPath.clear();
    EXPECT_FALSE(SaveNamesToTextFile(request, quiet, runner, opener, ::prompter(), state).Written);
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(opener.opened.isEmpty());

    // Cancel in the Progress window: the lines gathered so far are written and opened.
    window.onPump = [&] { state.CancelRequested = true; };
    ASSERT_TRUE(save({.Layers = SaveNamesSettings::Content::AllLayers}).Written);
    const QStringList expected = {GetLangText(245) + u' ' + root, "<stamp>"};
    EXPECT_EQ(withStamp(target, 1), crlfLines(expected));
    EXPECT_EQ(opener.opened, QStringList{target});
    EXPECT_FALSE(state.CancelRequested);
    EXPECT_EQ(state.JobCode, JobKind::None);
}

TEST_F(NamesListingTest, ASaveLeavesThePendingRenameJournalAlone)
{
    // Both global states are reset so the journal holds only the single pair recorded below.
    resetMainState();
    resetRenameJournal();
    renameJournal().setUndoFolder(UndoFolderOf(dir.path() + QStringLiteral("/data/")));
    renameJournal().recordRename(root + QStringLiteral("new"), root + QStringLiteral("old"));
    // The part file's bytes are kept so the test can show that the listing save neither rewrites
    // it nor turns it into the undo file.
    const QByteArray part = partFileBytes(renameJournal().partFilePath());

    ASSERT_TRUE(save({.Layers = SaveNamesSettings::Content::AllLayers}).Written);
    EXPECT_EQ(renameJournal().lines(), (QStringList{root + "new", root + "old"}));
    EXPECT_EQ(partFileBytes(renameJournal().partFilePath()), part);
    EXPECT_FALSE(QFile::exists(renameJournal().undoFilePath()));

    // The pending journal saved first becomes the undo file, whatever the operation.
    mainState().CurrentOperation = Operation::SaveFolder;
    // SavePendingRenameJournal writes those same bytes as the undo file and empties the journal.
    // The reset that follows leaves the global journal clean for later tests.
    ASSERT_TRUE(SavePendingRenameJournal());
    EXPECT_EQ(readBytes(renameJournal().undoFilePath()), part);
    EXPECT_TRUE(renameJournal().isEmpty());
    resetRenameJournal();
}

TEST(NamesListingTexts, SizesDatesNamesAndCompanionFolders)
{
    const struct
    {
        qint64 bytes;
        const char *text;
    } sizes[] = {{0, "0Byte"},           {500, "500Byte"},       {1023, "1023Byte"},
                 {1024, "1KB"},          {1536, "1.5KB"},        {1280, "1.3KB"},
                 {1048575, "1024KB"},    {1048576, "1MB"},       {5550080, "5.3MB"},
                 {1073741823, "1024MB"}, {3489660928, "3.25GB"}, {1099511627776, "1024GB"}};
    // Sizes below 1024 are shown in "Byte". Above that, the size is divided by 1024 per unit: KB
    // and MB show one decimal (1280 is 1.25, shown as 1.3) and GB shows two. 1048575 rounds to
    // "1024KB" instead of rolling over to MB, and 1024 GB is still shown in GB.
    for (const auto &row : sizes)
        EXPECT_EQ(ListingSizeText(row.bytes), QString::fromLatin1(row.text)) << row.bytes;

    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(ListingDateText(kTime), QStringLiteral("20240105 9:07"));
    // 37380 seconds is 10 h 23 min, so 9:07 becomes 19:30, with minutes always in two digits.
    EXPECT_EQ(ListingDateText(kTime + 37380), QStringLiteral("20240105 19:30"));

    // CR and LF are written as backslash letters, keeping each name on one listing line.
    EXPECT_EQ(ListingName(QStringLiteral("a\r\nb\nc")), QStringLiteral("a\\r\\nb\\nc"));

    // A name ending in "_files" or ".files" counts whatever its case, even "_files" alone; a plain
    // "files", another suffix after it, or a hyphen before it does not.
    for (const char *name : {"page_files", "Page.FILES", "my.files", "_files", "x_FILES"})
        EXPECT_TRUE(IsCompanionFolder(QString::fromUtf8(name))) << name;
    for (const char *name : {"files", "x.files.bak", "filesx", "a-files"})
        EXPECT_FALSE(IsCompanionFolder(QString::fromUtf8(name))) << name;
}
