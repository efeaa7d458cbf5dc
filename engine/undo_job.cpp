// The undo job over the pairs of the undo file.
#include "undo_job.h"

#include "engine_state.h"
#include "file_system.h"
#include "language_table.h"
#include "open_folder.h"
#include "progress_feed.h"
#include "prompter.h"
#include "rename_journal.h"
#include "safe_rename.h"
#include "save_failure.h"
#include "system_text.h"
#include "text_file.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

void showFileError(Prompter &boxes, const QString &text, const QString &path)
{
    showMessage(boxes, text + path, GetLangText(296), BoxIcon::Error);
}

bool deleteUndoFile(const QString &undoFile)
{
    const QByteArray path = systemPath(undoFile);
    writeUndoRoots(undoFile, {});
    struct stat st;
    if (::lstat(path.constData(), &st) != 0)
        return true;
    setFileReadOnly(undoFile, false);
    return ::unlink(path.constData()) == 0;
}

void updateRow(const QString &renamed, const QString &old, const UndoSettings &settings, UndoListView &list)
{
    if (settings.FilesMode) {
        const int row = list.lastRowWithCaption(renamed);
        if (row >= 0)
            list.setRowCaption(row, old);
        return;
    }
    if (settings.ShownFolder.isEmpty() || !renamed.startsWith(settings.ShownFolder))
        return;
    const QString caption = renamed.mid(settings.ShownFolder.size());
    if (caption.isEmpty() || caption.contains(u'/'))
        return; // no row of the listed folder shows it
    const int row = list.lastRowWithCaption(caption);
    if (row >= 0)
        list.setRowCaption(row, ExtractFileName(old));
}

} // namespace

bool LoadUndoFile(const QString &undoFile, JournalPairs &pairs, Prompter &boxes)
{
    pairs.clear();
    // Lines another user could have written would make the undo rename what they name.
    if (!UndoFolderTrusted(ExtractFilePath(undoFile))) {
        showMessage(boxes, GetLangText(AddedText::UndoFolderOpen).arg(undoFile), GetLangText(296),
                    BoxIcon::Error);
        return false;
    }
    // Every line of the file ends in a line end; a last line without one was cut short and
    // may name a wrong path. The lines are taken two by two, a last unpaired one left out, and
    // so is a pair that names a path the program never writes.
    QByteArray first;
    bool haveFirst = false;
    const auto line = [&](QByteArrayView bytes, bool ended) {
        if (!ended)
            return;
        if (!haveFirst) {
            first = bytes.toByteArray();
            haveFirst = true;
            return;
        }
        if (IsPlainAbsolutePath(first) && IsPlainAbsolutePath(bytes))
            pairs.appendPaths(first, bytes);
        haveFirst = false;
    };
    if (!readTextLineBytes(undoFile, kItemListFileLimit, line)) {
        pairs.clear();
        showFileError(boxes, QStringLiteral("Could not read the file: "), undoFile);
        return false;
    }
    // The folders the pass started from; without them each pair's folders are opened by path.
    readTextLineBytes(UndoRootsFile(undoFile), kTextFileLimit, [&](QByteArrayView bytes, bool ended) {
        if (ended && bytes.endsWith('/') && IsPlainAbsolutePath(bytes))
            pairs.addBase(decodeSystemText(bytes));
    });
    return true;
}

bool LoadUndoFile(const QString &undoFile, QStringList &lines, Prompter &boxes)
{
    JournalPairs pairs;
    const bool loaded = LoadUndoFile(undoFile, pairs, boxes);
    lines = pairs.lines();
    return loaded;
}

JobKind UndoJobCode(qsizetype lineCount)
{
    return lineCount <= 60 ? JobKind::UndoDirect : JobKind::UndoUnderProgress;
}

namespace {

// A record of a folder the pass made: both lines are the folder's path, ending in "/".
bool isMadeFolder(const QString &renamed, const QString &old)
{
    return renamed == old && renamed.endsWith(u'/');
}

// One undo: the pairs replayed from the last to the first, and what became of each.
class Undo
{
public:
    Undo(JobKind jobCode, const JournalPairs &pairs, const UndoSettings &settings, UndoListView &list,
         JobProgress &progress, Prompter &boxes, EngineState &state)
        : m_jobCode(jobCode), m_lines(pairs), m_settings(settings), m_list(list), m_progress(progress),
          m_boxes(boxes), m_state(state), m_pairs(pairs.size()), m_done(size_t(m_pairs), 0), m_feed(progress)
    {
        m_renamer.folders().setBases(pairs.bases());
    }

    // Replays the pairs; false when Cancel stopped it.
    bool run()
    {
        m_progress.setPosition(0);
        if (m_jobCode == JobKind::UndoUnderProgress)
            m_progress.setMaximum(int(m_pairs * 2));
        for (qsizetype k = m_pairs - 1; k >= 0; --k) {
            if (m_state.CancelRequested || !undoPair(k)) {
                showNames();
                m_feed.flush();
                return false;
            }
            m_feed.tick();
            m_progress.pumpEvents();
        }
        showNames();
        m_feed.flush();
        return true;
    }
    // The pairs still to be restored, in their order in the file. A folder the pass made stays
    // with them while it still exists, so that a later undo removes it.
    QStringList remaining() const
    {
        QStringList left;
        for (qsizetype k = 0; k < m_pairs; ++k) {
            if (!m_done[size_t(k)]) {
                left.append(m_lines.newPath(k));
                left.append(m_lines.oldPath(k));
            }
        }
        return left;
    }
    qsizetype pairs() const { return m_pairs; }
    bool onlyFoldersLeft() const { return m_itemsLeft == 0; }
    UndoResult result;

private:
    bool undoPair(qsizetype k);
    // A pair whose two paths are one: a folder the pass made, or a name it left as it was.
    bool undoInPlace(qsizetype k, bool madeFolder);
    bool missing(qsizetype k, const QString &old);
    // A folder's path as text, made once per folder.
    const QString &folderText(std::uint32_t folder);
    // The names of the last pair restored go to the Progress window.
    void showNames();
    // What the undo asks of the disk, in folders opened as the renamer opens them: below the
    // pass's bases without following a link.
    bool exists(const QString &path);
    bool removeMadeFolder(const QString &folder);
    bool makeFolderOf(const QString &path);
    void restored(qsizetype k);

    const JobKind m_jobCode;
    const JournalPairs &m_lines;
    const UndoSettings &m_settings;
    UndoListView &m_list;
    JobProgress &m_progress;
    Prompter &m_boxes;
    EngineState &m_state;
    const qsizetype m_pairs;
    std::vector<char> m_done;
    int m_itemsLeft = 0;
    NoReplaceRenamer m_renamer;
    ProgressFeed m_feed;
    std::vector<QString> m_folderTexts;
    qsizetype m_lastRestored = -1;
};

bool Undo::undoPair(qsizetype k)
{
    const JournalPairs::Parts p = m_lines.parts(k);
    if (p.newFolder == p.oldFolder && p.newName == p.oldName)
        return undoInPlace(k, p.newName.isEmpty());
    // The rename alone, from the pair's own bytes; only its failure asks the disk why.
    const FolderHandle from = m_renamer.folders().open(folderText(p.newFolder));
    const FolderHandle to =
        p.oldFolder == p.newFolder || !from ? from : m_renamer.folders().open(folderText(p.oldFolder));
    bool back = from && to && m_renamer.rename(*from, p.newName, *to, p.oldName);
    if (!back && (errno == ENOENT || errno == ENOTDIR)) {
        const QString renamed = m_lines.newPath(k), old = m_lines.oldPath(k);
        if (!exists(renamed))
            return missing(k, old);
        // The old name's folder is missing: it is made again (one level) for the item.
        if (makeFolderOf(old))
            back = m_renamer.rename(renamed, old);
    }
    if (back)
        restored(k);
    else
        ++m_itemsLeft;
    return true;
}

bool Undo::undoInPlace(qsizetype k, bool madeFolder)
{
    const QString path = m_lines.newPath(k);
    if (madeFolder) {
        // Its items are back (they come after it in the file): removed when nothing else is in it.
        m_done[size_t(k)] = removeMadeFolder(path);
        return true;
    }
    // A name the pass left as it was (renamed onto itself) is already in place.
    if (!exists(path))
        return missing(k, path);
    restored(k);
    return true;
}

const QString &Undo::folderText(std::uint32_t folder)
{
    if (m_folderTexts.empty())
        m_folderTexts.resize(size_t(m_lines.folderCount()));
    QString &text = m_folderTexts[folder];
    if (text.isNull())
        text = decodeSystemText(m_lines.folderBytes(folder));
    return text;
}

bool Undo::exists(const QString &path)
{
    const FolderHandle folder = m_renamer.folders().open(ExtractFilePath(path));
    EntryInfo info;
    return folder && entryInfoIn(*folder, ExtractFileName(path), info);
}

bool Undo::removeMadeFolder(const QString &folder)
{
    QString path = folder;
    path.chop(1);
    const FolderHandle parent = m_renamer.folders().open(ExtractFilePath(path));
    if (!parent)
        return errno == ENOENT;
    const QString name = ExtractFileName(path);
    m_renamer.folders().forgetBelow(parent->path(), name);
    const NameBytes bytes(name);
    return !bytes.view().isEmpty() &&
           (unlinkat(parent->fd(), bytes.data(), AT_REMOVEDIR) == 0 || errno == ENOENT);
}

bool Undo::makeFolderOf(const QString &path)
{
    QString folder = ExtractFilePath(path);
    folder.chop(1);
    const FolderHandle parent = m_renamer.folders().open(ExtractFilePath(folder));
    return parent && parent->makeChild(ExtractFileName(folder));
}

// The renamed item is missing. One under its old name again is back already; for one under
// neither name the question: false when the answer stops the undo, else it is gone for good,
// left out of the undo file and counted once as not restored.
bool Undo::missing(qsizetype k, const QString &old)
{
    if (exists(old)) {
        m_done[size_t(k)] = 1;
        ++result.Restored;
        return true;
    }
    const BoxAnswer answer =
        showMessage(m_boxes, QStringLiteral("The renamed file do not exist, continue?"), GetLangText(299),
                    BoxIcon::Question, BoxButtons::OkCancel, BoxAnswer::Ok);
    if (answer != BoxAnswer::Ok) {
        m_state.CancelRequested = true;
        ++m_itemsLeft;
        return false;
    }
    m_done[size_t(k)] = 1;
    ++result.Gone;
    return true;
}

void Undo::restored(qsizetype k)
{
    m_done[size_t(k)] = 1;
    ++result.Restored;
    if (!m_settings.ListReadAfter)
        updateRow(m_lines.newPath(k), m_lines.oldPath(k), m_settings, m_list);
    if (m_jobCode == JobKind::UndoUnderProgress) {
        m_feed.step(2);
        m_lastRestored = k;
        if (m_feed.due())
            showNames();
    }
}

void Undo::showNames()
{
    if (m_lastRestored < 0)
        return;
    const JournalPairs::Parts p = m_lines.parts(m_lastRestored);
    m_feed.names(decodeSystemText(p.newName), decodeSystemText(p.oldName));
    m_lastRestored = -1;
}

QString goneText(int gone)
{
    return QString::number(gone) + QStringLiteral(" items were not restored: they exist under neither name.");
}

// Rewrites the undo file with the pairs not restored; false (after an Error box) when it could
// not be written.
bool keepRemaining(Prompter &boxes, const QString &undoFile, const QStringList &remaining)
{
    if (writeUndoFile(undoFile, remaining))
        return true;
    ShowSaveFailure(boxes, undoFile);
    return false;
}

bool deleteUndoFileOrSay(Prompter &boxes, const QString &undoFile)
{
    if (deleteUndoFile(undoFile))
        return true;
    showFileError(boxes, QStringLiteral("Could not delete the file: "), undoFile);
    return false;
}

// The undo file, the status and the list after the pairs were replayed.
void finishUndo(Undo &undo, bool cancelled, const QString &undoFile, const UndoSettings &settings,
                UndoListView &list, Prompter &boxes)
{
    UndoResult &result = undo.result;
    const QStringList remaining = undo.remaining();
    const bool changed = result.Restored > 0 || result.Gone > 0 || remaining.size() / 2 < undo.pairs();
    const QString gone = result.Gone > 0 ? u' ' + goneText(result.Gone) : QString();
    result.NotRestored = result.Gone;
    for (qsizetype i = 0; i < remaining.size(); i += 2)
        result.NotRestored += isMadeFolder(remaining.at(i), remaining.at(i + 1)) ? 0 : 1;

    if (undo.pairs() == 0) {
        result.Ending = UndoEnding::NothingToUndo;
        list.setStatusText(QStringLiteral("The undo file holds nothing to restore."));
        result.FileError = !deleteUndoFileOrSay(boxes, undoFile);
    } else if (cancelled) {
        result.Ending = UndoEnding::Cancelled;
        list.setStatusText(QStringLiteral("Undo is cancelled.") + gone);
        result.FileError = changed && !keepRemaining(boxes, undoFile, remaining);
    } else if (remaining.isEmpty() || undo.onlyFoldersLeft()) {
        // Every item is back (or gone for good); folders that still hold something stay.
        result.Ending = UndoEnding::Completed;
        result.FileError = !deleteUndoFileOrSay(boxes, undoFile);
        list.setStatusText(result.Gone > 0 ? goneText(result.Gone) : GetLangText(30));
        if (!settings.DisplayResultAfterRename)
            list.clearList();
    } else {
        result.Ending = UndoEnding::Partial;
        result.FileError = changed && !keepRemaining(boxes, undoFile, remaining);
        list.setStatusText(QString::number(result.NotRestored - result.Gone) +
                           QStringLiteral(" items could not be restored; Undo will try them again.") + gone);
        if (!settings.DisplayResultAfterRename)
            list.clearList();
    }
}

} // namespace

UndoResult RunUndoJob(JobKind jobCode, const QStringList &lines, const QString &undoFile,
                      const UndoSettings &settings, UndoListView &list, JobProgress &progress,
                      Prompter &boxes, EngineState &state)
{
    return RunUndoJob(jobCode, PairsOfLines(lines), undoFile, settings, list, progress, boxes, state);
}

UndoResult RunUndoJob(JobKind jobCode, const JournalPairs &lines, const QString &undoFile,
                      const UndoSettings &settings, UndoListView &list, JobProgress &progress,
                      Prompter &boxes, EngineState &state)
{
    if (state.JobCode != JobKind::None && state.JobCode != jobCode)
        return UndoResult();
    state.JobCode = jobCode;
    Undo undo(jobCode, lines, settings, list, progress, boxes, state);
    const bool cancelled = !undo.run();
    finishUndo(undo, cancelled, undoFile, settings, list, boxes);
    state.JobCode = JobKind::None;
    state.CancelRequested = false;
    return undo.result;
}
