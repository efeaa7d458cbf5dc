// Saving names to a text file: the listing of a folder (one layer, all layers, or only the
// subfolders) with optional size and date columns and type groups, the listing of chosen
// files grouped by folder, and the writing of the file with its fallback name. The listing
// has its own buffer: it never touches the rename journal.
#pragma once

#include "job_progress.h"
#include "run_settings.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

struct EngineState;
class OpenFolder;
class Prompter;

// Opens a written file in the user's text editor (the editor window calls QDesktopServices).
class FileOpener
{
public:
    virtual ~FileOpener() = default;
    virtual void openFile(const QString &path) = 0;
};

// The columns and tests of one listing line.
// "500Byte", "1.5KB", "2MB", "1.25GB": KB = bytes / 1024, one decimal for KB and MB, two for
// GB, shortest form, the system's decimal separator; a tie rounds away from zero.
QString ListingSizeText(qint64 bytes);
// The last-write time in local time: "20240105 9:07" (hour without padding).
QString ListingDateText(qint64 utcSecs);
// A name as the listing writes it: each CR becomes the two characters "\r" and each LF "\n",
// so every entry keeps one line.
QString ListingName(const QString &name);
// "[" + date + " " + time + "]" in the system's formats.
QString ListingTimeStamp(const QDateTime &now);
// A companion folder of a saved web page: its name ends in ".files" or "_files" (any case).
bool IsCompanionFolder(const QString &name);
// Whether the Save page's file types take the file: every file with "All types"; with
// "Special types" a file whose extension (lower case, without its dot) is an entry of a
// checked group's list or of the "Other" list, or whose extension with its dot occurs in the
// "Other" list. A file without an extension is never taken by the special types.
bool SaveTypesTakeFile(const SaveNamesSettings &settings, const QString &fileName);

// The listing buffer and the walker.
class NamesListing
{
public:
    using Clock = std::function<QDateTime()>;

    // currentOperation: SaveFolder (the Save page) or SaveChosen (chosen files); the
    // companion folders are listed only on the Save page with all layers and "Include webpage
    // folder". clock gives the time stamp (the current time when empty).
    NamesListing(const SaveNamesSettings &settings, Operation currentOperation, Clock clock = {});

    // The folder header (text 245, 246 or 247 by the layer choice, a blank, editFolder) and
    // the time stamp.
    void addFolderHeader(const QString &editFolder);
    // Appends the listing of one folder: its subfolders first (each followed, with all layers
    // or only subfolders, by its own listing indented two more spaces), then its files (not
    // with only subfolders), each with the checked columns. Every entry steps the progress bar
    // (wrapping at its maximum) and lets events run; CancelRequested stops the walk with the
    // lines gathered so far. A folder that cannot be read adds no line. Names are in the file
    // system's order.
    void WriteFolderListing(const QString &folder, JobProgress &progress, EngineState &state);
    // The chosen files: the time stamp, text 248, then per path in list order a group line
    // "In folder, <folder/>" whenever the folder changes, and the item "  name" ("  <name>" for
    // a folder).
    void addChosenFiles(const QStringList &paths);

    // The listing's lines, and the same as the file holds them (UTF-8, CR LF after each).
    QStringList lines() const;
    const QByteArray &text() const { return m_text; }

private:
    void listFolder(const OpenFolder &folder, const QString &indent, JobProgress &progress,
                    EngineState &state);
    void stepProgress(JobProgress &progress);

    SaveNamesSettings m_settings;
    Operation m_operation;
    Clock m_clock;
    void addLine(const QString &line);

    // The lines as the file holds them: a large listing is held as compactly as it is written.
    QByteArray m_text;
    int m_barPosition = 0;
};

// The bar's maximum while the all-layers walk runs under the Progress window.
inline constexpr int NamesListingBarMaximum = 600;

// The file a listing is written to when the chosen one cannot be written: "filenames.txt" in
// the folder, or the first free of "filenames(1).txt", "filenames(2).txt", ...
QString FallbackNamesFile(const QString &folder);

struct NamesFileResult
{
    bool Written = false;  // a file was written
    QString Path;          // the file written (or, when none was, the last one tried)
    bool Fallback = false; // the chosen file could not be written; Path is the fallback
};

// Writes the listing: to chosenPath, with ".txt" appended when its extension is not ".txt"
// (in any case); when that fails, to the fallback in fallbackFolder (the home folder when
// empty) with an Information box text 176 + ":" + that path; when that fails too, an Error
// box "Could not save the file: " + path. The file written is opened unless dontOpen.
NamesFileResult WriteNamesFile(const QStringList &lines, const QString &chosenPath,
                               const QString &fallbackFolder, bool dontOpen, FileOpener &opener,
                               Prompter &boxes);
// The same for the file's bytes as they stand (UTF-8, CR LF after every line).
NamesFileResult WriteNamesFile(const QByteArray &text, const QString &chosenPath,
                               const QString &fallbackFolder, bool dontOpen, FileOpener &opener,
                               Prompter &boxes);

// What the Save operation is given.
struct SaveNamesRequest
{
    QString ChosenPath;              // the save dialog's file ("" when it was cancelled)
    bool OverwriteConfirmed = false; // the dialog's overwrite question (true when none was needed)
    QString EditFolder;              // the folder, ending in "/"; "" for chosen files
    QStringList ChosenItems;         // the chosen files' full paths (EditItemList)
    // SaveFolder (the Save page) or SaveChosen (chosen files).
    Operation CurrentOperation = Operation::SaveFolder;
    SaveNamesSettings Settings;
    QString FallbackFolder;    // the home folder
    NamesListing::Clock Clock; // the time stamp's clock (the current time when empty)
};

// Runs a job under the Progress window (shown modally, closed when the job returns).
using ProgressWindowRunner = std::function<void(const std::function<void(JobProgress &)> &job)>;

// The whole Save operation after the save dialog: nothing happens when no file was chosen or
// the overwrite was refused. A folder with all layers is walked under the Progress window
// (job code 5, the "Searching" panel, a bar wrapping at 600) through runUnderProgress; the
// other folder listings walk directly with the quiet progress. Then WriteNamesFile. Before
// calling, the caller saves a pending rename journal (SavePendingRenameJournal); afterwards it
// closes the editor and returns to the list (or ends the program when "Exit automatically
// after one operation" is checked).
//
// Job guard hook: the caller holds the program's job guard for the whole save; here the save
// only refuses to start while the state names another job.
NamesFileResult SaveNamesToTextFile(const SaveNamesRequest &request, JobProgress &quiet,
                                    const ProgressWindowRunner &runUnderProgress, FileOpener &opener,
                                    Prompter &boxes, EngineState &state);
