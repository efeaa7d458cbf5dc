// The names listing: its lines, the folder walk, the chosen files and the writing.
#include "names_listing.h"

#include "engine_state.h"
#include "file_system.h"
#include "file_texts.h"
#include "language_table.h"
#include "name_text.h"
#include "open_folder.h"
#include "prompter.h"
#include "save_failure.h"
#include "system_text.h"
#include "text_file.h"

#include <QDir>
#include <QLocale>
#include <QRegularExpression>

#include <ctime>
#include <vector>

namespace {

bool listContains(const QString &list, const QString &needle)
{
    // The list is lower-cased and wrapped in commas, so that only a whole entry matches a needle
    // that is itself lower-case and comma-wrapped: "mp3,wav" becomes ",mp3,wav,", which holds
    // ",mp3," but not ",mp,".
    return (u',' + lowerAscii(list) + u',').contains(needle);
}

} // namespace

QString ListingSizeText(qint64 bytes)
{
    // The size uses the system locale, with no gap between the number and its unit, and rounds
    // halves away from zero.
    return SizeText(bytes, SizeTextForm{.unitGap = "", .tiesAwayFromZero = true}, QLocale::system());
}

QString ListingDateText(qint64 utcSecs)
{
    // The date is given in local time, as year, zero-padded month and day, a space, the hour
    // unpadded and zero-padded minutes. When the conversion fails, the column is left empty.
    const time_t secs = time_t(utcSecs);
    struct tm local;
    if (!localtime_r(&secs, &local))
        return QString();
    return QString::asprintf("%d%02d%02d %d:%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                             local.tm_hour, local.tm_min);
}

QString ListingName(const QString &name)
{
    // A name with a line break would split one listing line into two, since lines() cuts the text
    // at each "\r\n". The breaks are therefore written as the two-character texts "\r" and "\n". A
    // name without one is returned as it is.
    if (!name.contains(u'\r') && !name.contains(u'\n'))
        return name;
    QString text = name;
    text.replace(u'\r', QStringLiteral("\\r"));
    text.replace(u'\n', QStringLiteral("\\n"));
    return text;
}

QString ListingTimeStamp(const QDateTime &now)
{
    const QLocale locale = QLocale::system();
    // The long time format with its seconds, without the time zone.
    static const QRegularExpression zone(QStringLiteral("\\s*\\(?t+\\)?"));
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    timeFormat.remove(zone);
    return u'[' + locale.toString(now.date(), QLocale::ShortFormat) + u' ' +
           locale.toString(now.time(), timeFormat.trimmed()) + u']';
}

bool IsCompanionFolder(const QString &name)
{
    // Case is folded only for A-Z, so "Page_FILES" counts as a companion folder.
    const QString lower = lowerAscii(name);
    return lower.endsWith(QStringLiteral(".files")) || lower.endsWith(QStringLiteral("_files"));
}

bool SaveTypesTakeFile(const SaveNamesSettings &s, const QString &fileName)
{
    // With the special types off, every file is listed.
    if (!s.SpecialTypes)
        return true;
    const qsizetype dot = fileName.lastIndexOf(u'.');
    // "README" and "notes." have no extension to match, so they are refused whenever the special
    // types are on.
    if (dot < 0 || dot + 1 >= fileName.size())
        return false; // no extension: never one of the special types
    const QString extension = lowerAscii(fileName.mid(dot + 1));
    const QString entry = u',' + extension + u',';
    // Each group pairs its check box with a reference to its list, so the six lists are not
    // copied.
    const struct
    {
        bool checked;
        const QString &list;
    } groups[] = {{s.Music, s.MusicTypes},     {s.Document, s.DocumentTypes}, {s.Film, s.FilmTypes},
                  {s.Picture, s.PictureTypes}, {s.Program, s.ProgramTypes},   {s.Other, s.OtherTypes}};
    for (const auto &group : groups) {
        if (group.checked && !group.list.isEmpty() && listContains(group.list, entry))
            return true;
    }
    // The Other list is also searched as plain text for "." followed by the extension, so an entry
    // written as "*.jpg" takes the extension "jpg".
    return s.Other && !s.OtherTypes.isEmpty() && lowerAscii(s.OtherTypes).contains(u'.' + extension);
}

NamesListing::NamesListing(const SaveNamesSettings &settings, Operation currentOperation, Clock clock)
    : m_settings(settings), m_operation(currentOperation), m_clock(std::move(clock))
{
}

void NamesListing::addFolderHeader(const QString &editFolder)
{
    // The header text depends on the layers listed: one for all layers, one for folders only, and
    // a third for any other setting.
    int text = 246;
    if (m_settings.Layers == SaveNamesSettings::Content::AllLayers)
        text = 245;
    else if (m_settings.Layers == SaveNamesSettings::Content::FoldersOnly)
        text = 247;
    addLine(GetLangText(text) + u' ' + ListingName(withTrailingSlash(editFolder)));
    // A clock set in the request fixes the stamp; without one, the current time is used.
    addLine(ListingTimeStamp(m_clock ? m_clock() : QDateTime::currentDateTime()));
}

void NamesListing::addChosenFiles(const QStringList &paths)
{
    addLine(ListingTimeStamp(m_clock ? m_clock() : QDateTime::currentDateTime()));
    addLine(GetLangText(248));
    QString group;
    bool first = true;
    for (const QString &item : paths) {
        const QString path = withoutTrailingSlash(item);
        const QString folder = ExtractFilePath(path);
        // A new "In folder" line starts whenever an item's folder differs from the previous one's,
        // so paths from one folder that are not next to each other get a header each. The first
        // item always gets one, even when its folder text is empty.
        if (first || folder != group) {
            addLine(QStringLiteral("In folder, <") + ListingName(folder) + u'>');
            group = folder;
            first = false;
        }
        const QString name = ListingName(ExtractFileName(path));
        addLine(isFolderEntry(path) ? QStringLiteral("  <") + name + u'>' : QStringLiteral("  ") + name);
    }
}

void NamesListing::WriteFolderListing(const QString &folder, JobProgress &progress, EngineState &state)
{
    // Opened by its path, as the user named it; every folder below from the handle of the one
    // above, never through a link.
    if (const FolderHandle open = OpenFolder::open(folder))
        listFolder(*open, QStringLiteral("  "), progress, state);
}

void NamesListing::stepProgress(JobProgress &progress)
{
    // The bar wraps to 0 at its maximum, so it shows that the walk is moving, not how far it has
    // got.
    if (++m_barPosition >= NamesListingBarMaximum)
        m_barPosition = 0;
    progress.setPosition(m_barPosition);
    progress.pumpEvents();
}

void NamesListing::listFolder(const OpenFolder &folder, const QString &indent, JobProgress &progress,
                              EngineState &state)
{
    FolderReader reader;
    // Without the size and date columns each entry's kind is all a line needs, and the
    // folder's own listing gives it without a status call per entry.
    const bool columns = m_settings.SizeColumn || m_settings.DateColumn;
    // Reading sizes and dates can be slow, so the reader calls back for each step. The callback
    // keeps the window responsive and stops the read as soon as a cancel is asked for.
    const bool opened = columns ? reader.openWithInfo(folder,
                                                      [&] {
                                                          progress.pumpEvents();
                                                          return !state.CancelRequested;
                                                      })
                                : reader.openKindsOnly(folder);
    // A folder that cannot be opened is skipped silently, and the listing goes on with its
    // siblings.
    if (!opened || state.CancelRequested)
        return;

    const bool recurse = m_settings.Layers != SaveNamesSettings::Content::OneLayer;
    // Webpage companion folders ("x.files", "x_files") are listed only when folders are saved with
    // all layers and that option is on.
    const bool withCompanions = m_operation == Operation::SaveFolder &&
                                m_settings.Layers == SaveNamesSettings::Content::AllLayers &&
                                m_settings.IncludeWebpageFolders;
    const QString deeper = indent + QStringLiteral("  ");

    // The folder pass: each subfolder, followed by its own listing. The reader goes over the
    // entries once per pass, so a large folder is never held twice.
    for (EntryInfo entry; reader.next(entry);) {
        stepProgress(progress);
        if (state.CancelRequested)
            return;
        // A companion folder that is left out loses its own line as well as its contents.
        if (!entry.isFolder || (!withCompanions && IsCompanionFolder(entry.name)))
            continue;
        addLine(indent + u'<' + ListingName(entry.name) + u'>');
        // With one layer only, each subfolder still gets its line, but it is never opened.
        const FolderHandle sub = recurse ? folder.child(entry.name) : FolderHandle();
        if (sub) {
            listFolder(*sub, deeper, progress, state);
            if (state.CancelRequested)
                return;
        }
    }
    // With folders only, the file pass is skipped, so no file lines are written at any depth.
    if (m_settings.Layers == SaveNamesSettings::Content::FoldersOnly)
        return;

    // The file pass.
    reader.rewind();
    for (EntryInfo entry; reader.next(entry);) {
        stepProgress(progress);
        if (state.CancelRequested)
            return;
        if (entry.isFolder || !SaveTypesTakeFile(m_settings, entry.name))
            continue;
        QString line = indent + ListingName(entry.name);
        if (m_settings.SizeColumn)
            line += QStringLiteral("  ") + ListingSizeText(entry.size);
        if (m_settings.DateColumn)
            line += QStringLiteral("  ") + ListingDateText(entry.modifiedSecs);
        addLine(line);
    }
}

QString FallbackNamesFile(const QString &folderIn)
{
    const QString folder = withTrailingSlash(folderIn);
    QString path = folder + QStringLiteral("filenames.txt");
    // The first free name wins: "filenames.txt", then "filenames(1).txt", "filenames(2).txt", and
    // so on.
    for (int n = 1; pathExists(path); ++n)
        path = folder + QStringLiteral("filenames(%1).txt").arg(n);
    return path;
}

void NamesListing::addLine(const QString &line)
{
    // The listing is kept already encoded, each line ending in "\r\n", so the byte overload of
    // WriteNamesFile can write it as it stands.
    m_text += encodeSystemText(line);
    m_text += "\r\n";
}

QStringList NamesListing::lines() const
{
    QStringList lines;
    // Each piece up to a "\r\n" becomes one line. addLine always ends a line with one, so no
    // trailing piece is lost.
    for (qsizetype from = 0, end; (end = m_text.indexOf("\r\n", from)) >= 0; from = end + 2)
        lines.append(decodeSystemText(QByteArrayView(m_text).sliced(from, end - from)));
    return lines;
}

NamesFileResult WriteNamesFile(const QStringList &lines, const QString &chosenPath,
                               const QString &fallbackFolder, bool dontOpen, FileOpener &opener,
                               Prompter &boxes)
{
    QByteArray text;
    for (const QString &line : lines)
        text += encodeSystemText(line) + "\r\n";
    return WriteNamesFile(text, chosenPath, fallbackFolder, dontOpen, opener, boxes);
}

NamesFileResult WriteNamesFile(const QByteArray &text, const QString &chosenPath,
                               const QString &fallbackFolder, bool dontOpen, FileOpener &opener,
                               Prompter &boxes)
{
    // The text as it stands, in one piece.
    const auto write = [&text](const QString &path) {
        return writeTextPieces(path, [&text](QByteArray &out) {
            out = text;
            return false;
        });
    };
    NamesFileResult result;
    result.Path = chosenPath;
    const QString name = ExtractFileName(chosenPath);
    const qsizetype dot = name.lastIndexOf(u'.');
    // An existing ".txt" is accepted in any letter case, while "list.csv" becomes "list.csv.txt".
    if (dot < 0 || lowerAscii(name.mid(dot)) != QStringLiteral(".txt"))
        result.Path += QStringLiteral(".txt");
    result.Written = write(result.Path);
    if (!result.Written) {
        result.Fallback = true;
        // When the chosen path cannot be written, a free name is used in the fallback folder, or
        // in the home folder when none is given. The user is told where the file went.
        result.Path = FallbackNamesFile(fallbackFolder.isEmpty() ? QDir::homePath() : fallbackFolder);
        result.Written = write(result.Path);
        if (result.Written) {
            showMessage(boxes, GetLangText(176) + u':' + result.Path, GetLangText(295), BoxIcon::Information);
        } else {
            ShowSaveFailure(boxes, result.Path);
            // When both writes fail, the box says so and nothing is opened.
            return result;
        }
    }
    // The file is opened only after it has been written.
    if (!dontOpen)
        opener.openFile(result.Path);
    return result;
}

NamesFileResult SaveNamesToTextFile(const SaveNamesRequest &request, JobProgress &quiet,
                                    const ProgressWindowRunner &runUnderProgress, FileOpener &opener,
                                    Prompter &boxes, EngineState &state)
{
    NamesFileResult result;
    // Nothing is done, and an unwritten result is returned, unless a path was chosen, overwriting
    // was confirmed and no other job is running.
    if (request.ChosenPath.isEmpty() || !request.OverwriteConfirmed || state.JobCode != JobKind::None)
        return result;

    NamesListing listing(request.Settings, request.CurrentOperation, request.Clock);
    if (request.EditFolder.isEmpty()) {
        listing.addChosenFiles(request.ChosenItems);
    } else {
        listing.addFolderHeader(request.EditFolder);
        // Only an all-layers walk, and only when a runner is given, shows a progress window; any
        // other listing runs with the quiet progress.
        if (request.Settings.Layers == SaveNamesSettings::Content::AllLayers && runUnderProgress) {
            // The job code marks the walk as running, which makes a second save return at the
            // guard above.
            state.JobCode = JobKind::NamesWalk;
            runUnderProgress([&](JobProgress &progress) {
                progress.setSearching(true);
                progress.setMaximum(NamesListingBarMaximum);
                progress.setPosition(0);
                listing.WriteFolderListing(request.EditFolder, progress, state);
                progress.setSearching(false);
            });
        } else {
            listing.WriteFolderListing(request.EditFolder, quiet, state);
        }
        // Both walk branches clear the job and the cancel request, so a cancel asked for during
        // this walk does not stop the next job.
        state.JobCode = JobKind::None;
        state.CancelRequested = false;
    }
    // The bytes of the listing are passed as they are, without being decoded back into lines.
    return WriteNamesFile(listing.text(), request.ChosenPath, request.FallbackFolder,
                          request.Settings.DontOpenFile, opener, boxes);
}
