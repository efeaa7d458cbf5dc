// The rename and preview passes: the list loop, the folder walk with its filters and
// batches, and the new name, clash suffix and rename of each item.
#include "run_pass.h"

#include "engine_state.h"
#include "file_system.h"
#include "job_progress.h"
#include "language_table.h"
#include "name_checks.h"
#include "name_rules.h"
#include "name_text.h"
#include "names_listing.h"
#include "open_folder.h"
#include "pass_results.h"
#include "progress_feed.h"
#include "prompter.h"
#include "safe_rename.h"
#include "system_calls.h"

#include <QElapsedTimer>
#include <QSet>

#include <cerrno>
#include <functional>
#include <map>
#include <memory>
#include <time.h>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

bool hasLineBreak(const QString &s)
{
    return s.contains(u'\n') || s.contains(u'\r');
}

// The identity of an item by its own name (a link is not followed).
bool identity(const QString &path, dev_t &dev, ino_t &ino)
{
    struct stat st;
    const QByteArray systemName = systemPath(path);
    if (systemName.isEmpty() || lstat(systemName.constData(), &st) != 0)
        return false;
    dev = st.st_dev;
    ino = st.st_ino;
    return true;
}

// The type list's test on a list already lower-cased (and ending in ","): the name's
// extension equals one of the list's comma-separated entries. A name without extension is
// never listed, whatever empty entries the list holds.
bool extensionListed(const QString &lowerList, const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0 || dot + 1 == fileName.size())
        return false;
    const QString extension = lowerAscii(fileName.mid(dot + 1));
    for (const QStringView entry : QStringView(lowerList).tokenize(u','))
        if (entry == extension)
            return true;
    return false;
}

// The item to be named, with whether it is a folder by its own name: a list row's by its path;
// a walk's by its folder, held open, and its name, its path made only where it is needed.
using PassItem = NameItem;

// An item of a batch of paths: the path and whether it is a folder by its own name.
struct BatchEntry
{
    QString Name;
    bool IsFolder = false;
};

// The identity of an entry by its own name (a link is not followed): in the folder held open
// where there is one, else by its path (its folder's text and its name).
bool identity(const OpenFolder *folder, const QString &name, const QString &folderText, dev_t &dev,
              ino_t &ino)
{
    if (!folder)
        return identity(folderText + name, dev, ino);
    struct stat st;
    if (!folder->statOf(name, st))
        return false;
    dev = st.st_dev;
    ino = st.st_ino;
    return true;
}

class Pass
{
public:
    Pass(const RunSettings &settings, const PassItems &items, EngineState &state, const PassContext &context,
         JobProgress &progress, JournalRecorder *journal, PassResultSink &results)
        : s(settings), m_items(items), m_state(state), m_context(context), m_progress(progress),
          m_journal(journal), m_results(results), m_feed(progress, &results), m_preview(journal == nullptr),
          m_filesMode(settings.EditFolder.isEmpty()), m_typeList(lowerAscii(settings.Scope.TypeList + u',')),
          m_moveTarget(settings.Move.MoveToFolder && !settings.Move.TargetFolder.isEmpty()
                           ? withTrailingSlash(settings.Move.TargetFolder)
                           : QString())
    {
    }

    void run()
    {
        m_state.CancelRequested = false;
        if (m_preview)
            m_context.Listings.beginPass();
        else
            m_context.Listings.forget(); // the renames change the folders
        ResetSequenceCounters(m_state, s.SpecialStrings);
        if (startBases()) {
            if (s.EditorOnlySession) {
                walkScope();
            } else {
                m_progress.setPosition(0);
                m_progress.setMaximum(int(m_items.Rows.size()));
                runOverList();
            }
        }
        m_feed.flush();
        if (m_preview)
            m_context.Listings.endPass();
    }

private:
    bool cancelled() const { return m_state.CancelRequested || m_stopped; }
    // After every item: the visual updates when their time has come, then pending events.
    void pump()
    {
        m_feed.tick();
        m_progress.pumpEvents();
    }
    // The folder the move option puts items into (or one below it): a walk that went into it
    // would rename the items it has just moved there a second time.
    bool isMoveTarget(const QString &folder) const
    {
        return !m_moveTarget.isEmpty() && (folder + u'/').startsWith(m_moveTarget);
    }
    bool typeFilterApplies() const
    {
        return s.Scope.TypeFilter && s.CurrentOperation != Operation::Extension;
    }

    // The folders the pass works at and below, as the user named them: the edited folder and the
    // move target. Below them every folder is entered from its parent's handle, never through a
    // link; a rename pass records them before it renames anything, so that the undo does the
    // same. False when the record could not be kept.
    bool startBases();
    // The journal could not keep a record: the pass stops before the next rename, with one box.
    void stopForJournal();
    void runOverList();
    // The walk of the scope: the chosen files of an editor-only session, the edited folder itself,
    // or the edited folder's entries.
    void walkScope();
    // The edited folder, opened once by its path as the user named it; null (its failure shown)
    // when it cannot be opened.
    const FolderHandle &editFolder();
    void walkFolder(const FolderHandle &folder);
    // Walks the subfolder `name` of the folder, entered without following a link: one that is
    // gone or became a link is simply not there; one that cannot be entered is a failure.
    void walkSubfolder(const OpenFolder &parent, const QString &name);
    // One folder's listing: its subfolders walked first (with "Include subfolder"), then the
    // entries of the scope as one batch.
    void walkListing(const FolderHandle &folder, const FolderEntries &listing);
    // A folder whose entries could not be read: counted and shown like an item that failed.
    void folderFailed(const QString &folder);
    // Whether the walk takes an entry: the hidden and system boxes, companion folders and the
    // move target, the scope and the type filter.
    bool takesEntry(const QString &base, const FolderEntries &listing, const WalkEntry &entry) const;
    // The count items of a batch in turn, each given to build after the pending events, until
    // the pass stops.
    template<typename Build>
    void processBatch(size_t count, Build build);
    void buildNewName(const PassItem &item, int listIndex);
    // The names of one item: where it is and what it becomes, and the folders held open for it.
    struct Naming
    {
        const QString &oldFolder, &oldName; // oldFolder ends in "/"
        const QString &folder;
        QString cleaned;
        const QString &extension;
        QString newName;
        const OpenFolder *from = nullptr; // the item's folder, where it is held open
        const OpenFolder *to = nullptr;   // the target folder, likewise
        QString newPath() const { return folder + newName; }
        QString oldPath() const { return oldFolder + oldName; }
        bool unchanged() const { return newName == oldName && folder == oldFolder; }
    };
    void renameOneItem(const PassItem &item, const NewName &target, int listIndex);
    void takeFreeName(Naming &n);
    void previewItem(const Naming &n);
    bool renameTo(const Naming &n);
    void renameItem(Naming &n, bool freeNameTaken, int listIndex);
    bool occupied(const Naming &n);
    // IsRefusedItemPath; for an item of a batch its folder is looked at once per batch.
    bool refused(const PassItem &item)
    {
        if (item.Folder.isEmpty())
            return IsRefusedItemPath(item.Path);
        return folderHasLineBreak(item.Folder) || IsRefusedItemPath(item.Name);
    }
    // Whether a target folder holds a line break; the last folder's answer is kept, as the
    // items of a batch share their folder.
    bool folderHasLineBreak(const QString &folder)
    {
        if (folder != m_checkedFolder) {
            m_checkedFolder = folder;
            m_checkedFolderBreaks = hasLineBreak(folder);
        }
        return m_checkedFolderBreaks;
    }
    // The folder an item moves into, held open: with subfolders in folder mode a missing level
    // below the move target is made, and recorded before it is made. Null when it cannot be had.
    FolderHandle targetFolder(const QString &folder);
    bool makeTargetLevels(const QString &folder);
    // An item of chosen files in an editor-only session goes back into the list.
    template<typename Item>
    void reAdd(const Item &item)
    {
        if (s.EditorOnlySession && !m_preview && m_filesMode)
            m_results.addListItem(pathOf(item));
    }
    static QString pathOf(const NameItem &item) { return item.path(); }
    static QString pathOf(const Naming &n) { return n.oldPath(); }
    template<typename Item>
    void fail(const Item &item, const QString &oldName, const QString &newName)
    {
        if (!m_preview) {
            m_results.renameFailed(oldName, newName);
            reAdd(item);
        }
        ++m_state.FailedCount;
    }

    const RunSettings &s;
    const PassItems &m_items;
    EngineState &m_state;
    const PassContext &m_context;
    JobProgress &m_progress;
    JournalRecorder *m_journal;
    PassResultSink &m_results;
    ProgressFeed m_feed;
    const bool m_preview;
    const bool m_filesMode;
    const QString m_typeList;
    const QString m_moveTarget;
    // Preview: the new paths given so far and the old paths they leave free.
    QSet<QString> m_previewTargets;
    QSet<QString> m_vacated;
    // The renames, relative to folders held open; items known by their paths have their folders
    // opened through it, below the bases without following a link.
    NoReplaceRenamer m_renamer;
    FolderHandle m_editFolder;
    bool m_editFolderTried = false;
    // Rename: target folders made or found in this pass.
    QSet<QString> m_readyFolders;
    bool m_moveTargetRecorded = false;
    bool m_stopped = false; // the journal could not keep a record
    QString m_checkedFolder;
    bool m_checkedFolderBreaks = false;
};

bool Pass::startBases()
{
    QStringList bases;
    if (!m_filesMode)
        bases << withTrailingSlash(s.EditFolder);
    if (!m_moveTarget.isEmpty())
        bases << m_moveTarget;
    m_renamer.folders().setBases(bases);
    if (m_preview)
        return true;
    for (const QString &base : bases) {
        if (!m_journal->recordBase(base)) {
            stopForJournal();
            return false;
        }
    }
    return true;
}

void Pass::stopForJournal()
{
    if (m_stopped)
        return;
    m_stopped = true;
    showMessage(m_context.Boxes, m_journal->recordFailure(), GetLangText(296), BoxIcon::Error);
}

void Pass::runOverList()
{
    const std::vector<PassRow> &rows = m_items.Rows;
    const EditingScope scope = s.Scope.EditScope;
    if (m_filesMode) {
        for (size_t i = 0; i < rows.size(); ++i) {
            m_feed.step();
            pump();
            if (cancelled())
                return;
            const PassRow &row = rows[i];
            if (m_items.CheckBoxes && !row.Checked)
                continue;
            if (!PassesItemFilter(row.Caption, s))
                continue;
            const QString path = withoutTrailingSlash(row.Caption);
            buildNewName({path, isFolderEntry(path)}, int(i));
        }
        return;
    }
    if ((scope == EditingScope::CheckedFiles || scope == EditingScope::FolderNames) && m_items.CheckBoxes) {
        for (size_t i = 0; i < rows.size(); ++i) {
            m_feed.step();
            pump();
            if (cancelled())
                return;
            const PassRow &row = rows[i];
            if (!row.Checked)
                continue;
            const QString path = withoutTrailingSlash(s.EditFolder + row.Caption);
            if (!PassesItemFilter(path, s))
                continue;
            if (isFolderEntry(path)) {
                // The user checked the row: a companion folder is left out only by the walk.
                if (isMoveTarget(path))
                    continue;
                // A folder's contents are renamed before the folder itself.
                if (s.Scope.IncludeSubfolders && editFolder())
                    walkSubfolder(*editFolder(), ExtractFileName(path));
                if (scope == EditingScope::FolderNames && !cancelled())
                    buildNewName({path, true}, int(i));
            } else if (scope == EditingScope::CheckedFiles) {
                buildNewName({path, false}, int(i));
            }
        }
        return;
    }
    walkScope();
}

void Pass::walkScope()
{
    std::vector<BatchEntry> batch;
    if (s.EditFolder.isEmpty()) {
        // The chosen files of an editor-only session.
        batch.reserve(size_t(m_items.EditItemList.size()));
        for (const QString &line : m_items.EditItemList) {
            const QString path = withoutTrailingSlash(line);
            batch.push_back({path, isFolderEntry(path)});
        }
    } else if (s.Scope.EditScope == EditingScope::ThisFolder) {
        // The edited folder itself.
        const QString path = withoutTrailingSlash(s.EditFolder);
        batch.push_back({path, isFolderEntry(path)});
    } else {
        if (editFolder())
            walkFolder(editFolder());
        return;
    }
    ResetSequenceNumber(m_state, s.SpecialStrings);
    processBatch(batch.size(), [&](size_t i) { buildNewName({batch[i].Name, batch[i].IsFolder}, -1); });
}

const FolderHandle &Pass::editFolder()
{
    if (!m_editFolderTried) {
        m_editFolderTried = true;
        m_editFolder = OpenFolder::open(s.EditFolder);
        if (!m_editFolder)
            folderFailed(withTrailingSlash(s.EditFolder));
    }
    return m_editFolder;
}

void Pass::walkFolder(const FolderHandle &folder)
{
    // A preview may take the listing of the last one; a rename reads the folder as it is.
    const std::shared_ptr<const FolderEntries> listing =
        m_preview ? m_context.Listings.entries(*folder) : readFolderEntries(*folder);
    if (!listing->Readable) {
        folderFailed(folder->path());
        return;
    }
    walkListing(folder, *listing);
}

void Pass::walkSubfolder(const OpenFolder &parent, const QString &name)
{
    const FolderHandle sub = parent.child(name);
    if (sub)
        walkFolder(sub);
    else if (errno != ENOTDIR && errno != ENOENT)
        folderFailed(parent.path() + name + u'/');
}

void Pass::folderFailed(const QString &folder)
{
    if (!m_preview)
        m_results.renameFailed(folder, QString());
    ++m_state.FailedCount;
}

bool Pass::takesEntry(const QString &base, const FolderEntries &listing, const WalkEntry &entry) const
{
    if ((entry.IsHidden && !s.Scope.IncludeHidden) || (entry.IsSystem && !s.Scope.IncludeSystem))
        return false;
    if (entry.IsFolder) {
        const QString name = listing.textOf(entry);
        return !IsCompanionFolder(name) && !isMoveTarget(base + name);
    }
    return s.Scope.EditScope != EditingScope::FolderNames &&
           (!typeFilterApplies() || extensionListed(m_typeList, listing.textOf(entry)));
}

void Pass::walkListing(const FolderHandle &folder, const FolderEntries &listing)
{
    const QString &base = folder->path();
    // Subfolders first, deepest first; each folder is a batch of its own.
    if (s.Scope.IncludeSubfolders) {
        for (const WalkEntry &entry : listing.Entries) {
            if (cancelled())
                break;
            if (entry.IsFolder && takesEntry(base, listing, entry))
                walkSubfolder(*folder, listing.textOf(entry));
        }
    }
    const bool foldersOnly = s.Scope.EditScope == EditingScope::FolderNames;
    const auto inBatch = [&](const WalkEntry &entry) {
        return entry.IsFolder == foldersOnly && takesEntry(base, listing, entry);
    };
    ResetSequenceNumber(m_state, s.SpecialStrings);
    if (m_preview) {
        // A preview stops at its limit: the folder's entries are taken in turn, never copied
        // first, so a keystroke costs what the preview shows, not the size of the folder.
        bool first = true;
        for (const WalkEntry &entry : listing.Entries) {
            if (!inBatch(entry))
                continue;
            if (std::exchange(first, false))
                ResetSequenceLetter(m_state, s.SpecialStrings);
            pump();
            if (cancelled())
                return;
            buildNewName({QString(), entry.IsFolder, base, listing.textOf(entry), folder.get()}, -1);
        }
        return;
    }
    // The batch is the entries' numbers; each name becomes text when its turn comes.
    std::vector<quint32> batch;
    batch.reserve(listing.Entries.size());
    for (size_t i = 0; i < listing.Entries.size() && !cancelled(); ++i) {
        if (inBatch(listing.Entries[i]))
            batch.push_back(quint32(i));
    }
    processBatch(batch.size(), [&](size_t i) {
        const WalkEntry &entry = listing.Entries[batch[i]];
        buildNewName({QString(), entry.IsFolder, base, listing.textOf(entry), folder.get()}, -1);
    });
}

template<typename Build>
void Pass::processBatch(size_t count, Build build)
{
    if (count == 0)
        return;
    ResetSequenceLetter(m_state, s.SpecialStrings);
    m_feed.resetBar(int(count));
    for (size_t i = 0; i < count; ++i) {
        pump();
        if (cancelled())
            return;
        build(i);
    }
}

void Pass::buildNewName(const PassItem &item, int listIndex)
{
    const NewName newName = ComputeNewName(item, s, m_state);
    switch (newName.Outcome) {
    case NameOutcome::HandOver:
        if (refused(item)) {
            // The journal names items line by line and the rules use the marks themselves: such
            // an item is reported, never renamed.
            fail(item, item.Name.isEmpty() ? ExtractFileName(item.Path) : item.Name,
                 CleanNewBaseName(newName.BaseName) + newName.Extension);
            return;
        }
        renameOneItem(item, newName, listIndex);
        break;
    case NameOutcome::Failed:
        ++m_state.FailedCount;
        reAdd(item);
        break;
    case NameOutcome::LeftAlone:
        reAdd(item);
        break;
    }
}

bool Pass::occupied(const Naming &n)
{
    if (n.unchanged())
        return false; // the item itself
    const QString candidate = n.newPath();
    if (m_preview && m_previewTargets.contains(candidate))
        return true;
    dev_t dev, oldDev;
    ino_t ino, oldIno;
    if (!identity(n.to, n.newName, n.folder, dev, ino))
        return false;
    if (m_preview && m_vacated.contains(candidate))
        return false; // an earlier item of the pass leaves this name
    // The same item under another spelling of its name (a file system that ignores case) is no
    // clash; another name of it (a hard link) is.
    const bool sameItem =
        identity(n.from, n.oldName, n.oldFolder, oldDev, oldIno) && dev == oldDev && ino == oldIno;
    return !(sameItem && n.folder == n.oldFolder && n.newName.compare(n.oldName, Qt::CaseInsensitive) == 0);
}

FolderHandle Pass::targetFolder(const QString &folder)
{
    const bool belowTarget = !m_moveTarget.isEmpty() && folder.startsWith(m_moveTarget);
    // The editor made the move target for this run: recorded before the first item goes there,
    // so that the undo removes it once the items are back.
    if (belowTarget && s.Move.TargetMadeForRun && !m_moveTargetRecorded) {
        if (!m_journal->folderStarting(m_moveTarget)) {
            stopForJournal();
            return {};
        }
        m_journal->folderEnded(true);
        m_moveTargetRecorded = true;
    }
    const bool movedFolder = belowTarget && !m_filesMode && s.Scope.IncludeSubfolders;
    if (movedFolder && !m_readyFolders.contains(folder) && !makeTargetLevels(folder))
        return {};
    return m_renamer.folders().open(folder);
}

bool Pass::makeTargetLevels(const QString &folder)
{
    // Each missing level is made in turn, outermost first, and recorded before it is made, so
    // that the undo can remove again what the pass made: up to the move target by its path, as
    // the user named it, below it from the handle of the level above, never through a link.
    const auto make = [&](const QString &level, const std::function<bool()> &makeIt) {
        if (!m_journal->folderStarting(level)) {
            stopForJournal();
            return false;
        }
        const bool made = makeIt();
        m_journal->folderEnded(made);
        return made;
    };
    for (qsizetype slash = m_moveTarget.indexOf(u'/', 1); slash > 0;
         slash = m_moveTarget.indexOf(u'/', slash + 1)) {
        const QString level = m_moveTarget.left(slash + 1);
        if (!folderExists(level) && !make(level, [&] { return makeFolder(level); }))
            return false;
    }
    FolderHandle at = m_renamer.folders().open(m_moveTarget);
    for (const QStringView name :
         QStringView(folder).mid(m_moveTarget.size()).tokenize(u'/', Qt::SkipEmptyParts)) {
        if (!at)
            return false;
        FolderHandle next = at->child(name);
        if (!next && errno == ENOENT) {
            const QString level = at->path() + name.toString() + u'/';
            if (!make(level, [&] { return at->makeChild(name); }))
                return false;
            next = at->child(name);
        }
        at = next;
    }
    if (at)
        m_readyFolders.insert(folder);
    return bool(at);
}

void Pass::renameOneItem(const PassItem &item, const NewName &target, int listIndex)
{
    // A list row's item has its folder and name cut from its path here.
    const QString ownFolder = item.Folder.isEmpty() ? ExtractFilePath(item.Path) : QString();
    const QString ownName = item.Name.isEmpty() ? ExtractFileName(item.Path) : QString();
    Naming n{item.Folder.isEmpty() ? ownFolder : item.Folder,
             item.Name.isEmpty() ? ownName : item.Name,
             target.TargetFolder,
             CleanNewBaseName(target.BaseName),
             target.Extension,
             QString()};
    n.newName = n.cleaned + n.extension;
    // The item's folder and the target folder held open: a walk's own, else opened now.
    FolderHandle own, moved;
    n.from = item.Dir;
    if (!n.from) {
        own = m_renamer.folders().open(n.oldFolder);
        n.from = own.get();
    }
    n.to = n.from;
    if (n.folder != n.oldFolder) {
        moved = m_preview ? m_renamer.folders().open(n.folder) : targetFolder(n.folder);
        n.to = moved.get();
    }
    if (m_stopped)
        return;
    // A rename tries the name itself first and looks for a free one only when another item
    // holds it (the no-replace rename refuses then), which spares a look-up per item. A
    // preview has only the look-up; a reserved word is looked up first, as its numbered form
    // is a valid name.
    const bool freeNameTaken = m_preview || IsReservedFileName(n.newName);
    if (freeNameTaken)
        takeFreeName(n);
    if (!CheckNewFileName(n.newName, m_context.Boxes)) {
        reAdd(n);
        ++m_state.FailedCount;
        return;
    }
    if (m_preview)
        previewItem(n);
    else
        renameItem(n, freeNameTaken, listIndex);
}

void Pass::takeFreeName(Naming &n)
{
    // The first free name: "(1)", "(2)", ... before the extension.
    for (int i = 1; occupied(n); ++i)
        n.newName = n.cleaned + u'(' + QString::number(i) + u')' + n.extension;
}

void Pass::previewItem(const Naming &n)
{
    if (m_state.PreviewRowCount >= s.Options.PreviewLimit) {
        m_state.CancelRequested = true;
        return;
    }
    // In a walk of subfolders each row shows where its item lies below the edited folder.
    QString prefix;
    if (!m_filesMode && s.Scope.IncludeSubfolders && n.oldFolder.startsWith(s.EditFolder))
        prefix = n.oldFolder.mid(s.EditFolder.size());
    m_results.previewRow(prefix + n.oldName, prefix + n.newName);
    ++m_state.PreviewRowCount;
    const QString newPath = n.newPath();
    m_previewTargets.insert(newPath);
    if (!n.unchanged())
        m_vacated.insert(n.oldPath());
}

bool Pass::renameTo(const Naming &n)
{
    if (!n.from || !n.to)
        return false; // a folder that could not be opened (errno tells why)
    // An unchanged name the rule handed on renames the item onto itself.
    if (n.unchanged()) {
        dev_t dev;
        ino_t ino;
        return identity(n.from, n.oldName, n.oldFolder, dev, ino);
    }
    return m_renamer.rename(*n.from, n.oldName, *n.to, n.newName, m_journal->renameSteps());
}

void Pass::renameItem(Naming &n, bool freeNameTaken, int listIndex)
{
    bool renamed = false;
    // A line break in the target folder: the journal could not name the item. (The new name
    // itself holds none: the name check refuses control characters.)
    if (!folderHasLineBreak(n.folder)) {
        renamed = renameTo(n);
        if (!renamed && !freeNameTaken && !m_stopped && occupied(n)) {
            takeFreeName(n);
            if (!CheckNewFileName(n.newName, m_context.Boxes)) {
                reAdd(n);
                ++m_state.FailedCount;
                return;
            }
            renamed = renameTo(n);
        }
    }
    // A rename refused because its record could not be kept stops the pass before the next.
    if (!renamed && !m_journal->recordFailure().isEmpty()) {
        stopForJournal();
        return;
    }
    if (!renamed) {
        fail(n, n.oldName, n.newName);
        return;
    }
    m_feed.names(n.oldName, n.newName);
    // The list loop steps the bar once per row; a batch steps it once per renamed item.
    if (listIndex < 0)
        m_feed.step();
    m_journal->recordRename(n.folder, n.newName, n.oldFolder, n.oldName);
    if (s.EditorOnlySession) {
        if (m_filesMode)
            m_results.addListItem(n.newPath());
    } else if (listIndex >= 0) {
        m_results.renamedRow(listIndex, m_filesMode ? n.newPath() : n.newName);
    }
    ++m_state.RenamedCount;
}

} // namespace

bool PassTakesListRows(const RunSettings &settings, bool checkBoxes)
{
    if (settings.EditorOnlySession)
        return false;
    const EditingScope scope = settings.Scope.EditScope;
    return settings.EditFolder.isEmpty() ||
           ((scope == EditingScope::CheckedFiles || scope == EditingScope::FolderNames) && checkBoxes);
}

bool IsLargeRun(const RunSettings &settings, qsizetype editItemCount)
{
    return editItemCount > 5 || settings.ProbeCount > 5 || settings.Scope.IncludeSubfolders;
}

void RunRenamePass(const RunSettings &settings, const PassItems &items, EngineState &state,
                   const PassContext &context, JobProgress &progress, JournalRecorder &journal,
                   PassResultSink &results)
{
    state.RenamedCount = 0;
    state.FailedCount = 0;
    Pass(settings, items, state, context, progress, &journal, results).run();
    state.CancelRequested = false;
    ReturnFreedMemory(); // the walk's listings
}

void RunPreviewPass(const RunSettings &settings, const PassItems &items, EngineState &state,
                    const PassContext &context, JobProgress &progress, PassResultSink &results)
{
    state.PreviewRowCount = 0;
    state.RenamedCount = 0;
    state.FailedCount = 0;
    Pass(settings, items, state, context, progress, nullptr, results).run();
    if (state.PreviewRowCount == 0)
        results.previewNote(GetLangText(174));
    else if (state.CancelRequested)
        results.previewNote(GetLangText(175));
    results.flush();
    state.CancelRequested = false;
}

bool PassesItemFilter(const QString &path, const RunSettings &settings)
{
    const ScopeSettings &scope = settings.Scope;
    if (!scope.IncludeHidden && !scope.IncludeSystem && !scope.TypeFilter)
        return true;
    EntryInfo info;
    if (!entryInfo(path, info))
        return true;
    if (scope.TypeFilter && !info.isFolder && settings.CurrentOperation != Operation::Extension &&
        !TypeListAccepts(scope.TypeList, info.name))
        return false;
    if (info.isHidden && !scope.IncludeHidden)
        return false;
    if (info.isSystem && !scope.IncludeSystem)
        return false;
    return true;
}

bool TypeListAccepts(const QString &typeList, const QString &fileName)
{
    return extensionListed(lowerAscii(typeList + u','), fileName);
}

QString CleanNewBaseName(const QString &newBase)
{
    // Leading blanks go first, then leading dots; a name that loses everything is "(none)".
    QString name = newBase;
    for (const QChar lead : {u' ', u'.'}) {
        qsizetype i = 0;
        while (i < name.size() && name.at(i) == lead)
            ++i;
        if (i == 0)
            continue;
        name = name.mid(i);
        if (name.isEmpty())
            return QStringLiteral("(none)");
    }
    return name;
}

bool IsRefusedItemPath(const QString &path)
{
    // One look at every character: a line break anywhere, a mark character in the name.
    QStringView p(path);
    while (p.size() > 1 && p.endsWith(u'/'))
        p.chop(1);
    const qsizetype nameStart = FileNameStart(p);
    const char16_t *units = reinterpret_cast<const char16_t *>(path.constData());
    bool refused = false;
    for (qsizetype i = 0; i < path.size(); ++i)
        refused |= units[i] == u'\n' || units[i] == u'\r';
    for (qsizetype i = nameStart; i < p.size(); ++i)
        refused |= units[i] >= 0xFDD0 && units[i] <= 0xFDEF; // the mark characters
    return refused;
}
