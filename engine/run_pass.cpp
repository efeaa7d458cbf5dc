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
#include "pass_results.h"
#include "safe_rename.h"

#include <QElapsedTimer>
#include <QSet>

#include <map>
#include <memory>
#include <time.h>

#include <sys/stat.h>

namespace {

// The path without trailing "/" ("/" stays).
QString withoutTrailingSlash(const QString &path)
{
    QString p = path;
    while (p.size() > 1 && p.endsWith(u'/'))
        p.chop(1);
    return p;
}

QString nameOf(const QString &path)
{
    return path.mid(path.lastIndexOf(u'/') + 1);
}

QString folderOf(const QString &path)
{
    return path.left(path.lastIndexOf(u'/') + 1);
}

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

// The item to be named, with whether it is a folder by its own name.
struct PassItem
{
    QString Path;
    bool IsFolder = false;
};

// One entry of a folder as a walk takes it, by its own name (links are not followed).
struct WalkEntry
{
    QString Name;
    bool IsFolder = false;
    bool IsHidden = false;
    bool IsSystem = false;
};

// A folder's entries in name order; Readable is false when the folder cannot be searched.
struct FolderEntries
{
    bool Readable = false;
    std::vector<WalkEntry> Entries;
};

// What identifies the state of a folder's entry list: a new, removed or renamed entry gives
// the folder a new change time.
struct FolderStamp
{
    dev_t Device = 0;
    ino_t Inode = 0;
    struct timespec Modified = {};
    struct timespec Changed = {};

    bool operator==(const FolderStamp &o) const
    {
        return Device == o.Device && Inode == o.Inode && Modified.tv_sec == o.Modified.tv_sec &&
               Modified.tv_nsec == o.Modified.tv_nsec && Changed.tv_sec == o.Changed.tv_sec &&
               Changed.tv_nsec == o.Changed.tv_nsec;
    }
};

bool folderStamp(const QString &folder, FolderStamp &stamp)
{
    struct stat st;
    const QByteArray systemName = systemPath(folder);
    if (systemName.isEmpty() || stat(systemName.constData(), &st) != 0)
        return false;
    stamp.Device = st.st_dev;
    stamp.Inode = st.st_ino;
    stamp.Modified = st.st_mtim;
    stamp.Changed = st.st_ctim;
    return true;
}

std::shared_ptr<const FolderEntries> readFolderEntries(const QString &folder)
{
    auto read = std::make_shared<FolderEntries>();
    FolderReader reader;
    if (!reader.openKindsOnly(folder))
        return read;
    read->Readable = true;
    read->Entries.reserve(size_t(reader.count()));
    EntryInfo entry;
    while (reader.next(entry))
        read->Entries.push_back({std::move(entry.name), entry.isFolder, entry.isHidden, entry.isSystem});
    return read;
}

// The folder listings of the last preview pass. Realtime preview runs a pass at nearly every
// keystroke; a folder whose entries did not change since is not read and ordered again. A
// listing is kept only when the folder's times are older than the clock's coarseness when it
// was read, so that a change right after the reading cannot carry the same times.
class PreviewListings
{
public:
    std::shared_ptr<const FolderEntries> entries(const QString &folder)
    {
        FolderStamp stamp;
        const bool stamped = folderStamp(folder, stamp);
        if (stamped) {
            const auto kept = m_last.find(folder);
            if (kept != m_last.end() && kept->second.Stamp == stamp) {
                m_current.insert(*kept);
                return kept->second.Entries;
            }
        }
        struct timespec now;
        clock_gettime(CLOCK_REALTIME, &now);
        std::shared_ptr<const FolderEntries> read = readFolderEntries(folder);
        FolderStamp after;
        // Kept when nothing changed during the reading and the times are settled.
        const auto settled = [&](const struct timespec &t) { return t.tv_sec + 2 < now.tv_sec; };
        if (stamped && read->Readable && folderStamp(folder, after) && after == stamp &&
            settled(stamp.Modified) && settled(stamp.Changed))
            m_current[folder] = {stamp, read};
        return read;
    }
    // A pass begins: the listings it does not take again are dropped at its end.
    void beginPass() { m_current.clear(); }
    void endPass()
    {
        m_last.swap(m_current);
        m_current.clear();
    }
    void forget()
    {
        m_last.clear();
        m_current.clear();
    }

private:
    struct Kept
    {
        FolderStamp Stamp;
        std::shared_ptr<const FolderEntries> Entries;
    };
    std::map<QString, Kept> m_last, m_current;
};

PreviewListings &previewListings()
{
    static PreviewListings listings;
    return listings;
}

// An item of a batch: its name and the folder it is in ("" when the name is a full path), the
// full path made only when the item's turn comes.
struct BatchEntry
{
    QString Name;
    bool IsFolder = false;
};

// Feeds the progress window and the result sink their visual updates at most every ~15 ms.
class ProgressFeed
{
public:
    ProgressFeed(JobProgress &progress, PassResultSink &results) : m_progress(progress), m_results(results)
    {
        m_clock.start();
    }
    void step() { ++m_steps; }
    void names(const QString &oldName, const QString &newName)
    {
        m_oldName = oldName;
        m_newName = newName;
        m_namesPending = true;
    }
    void tick()
    {
        if (m_clock.elapsed() >= 15)
            flush();
    }
    void flush()
    {
        if (m_steps) {
            m_progress.step(m_steps);
            m_steps = 0;
        }
        if (m_namesPending) {
            m_progress.showNames(m_oldName, m_newName);
            m_namesPending = false;
        }
        m_results.flush();
        m_clock.restart();
    }
    void resetBar(int maximum)
    {
        flush();
        m_progress.setPosition(0);
        m_progress.setMaximum(maximum);
    }

private:
    JobProgress &m_progress;
    PassResultSink &m_results;
    QElapsedTimer m_clock;
    int m_steps = 0;
    QString m_oldName;
    QString m_newName;
    bool m_namesPending = false;
};

class Pass
{
public:
    Pass(const RunSettings &settings, const PassItems &items, EngineState &state, JobProgress &progress,
         JournalRecorder *journal, PassResultSink &results)
        : s(settings), m_items(items), m_state(state), m_progress(progress), m_journal(journal),
          m_results(results), m_feed(progress, results), m_preview(journal == nullptr),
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
            previewListings().beginPass();
        else
            previewListings().forget(); // the renames change the folders
        ResetSequenceCounters(m_state, s.SpecialStrings);
        if (s.EditorOnlySession) {
            walkFolder(s.EditFolder);
        } else {
            m_progress.setPosition(0);
            m_progress.setMaximum(int(m_items.Rows.size()));
            runOverList();
        }
        m_feed.flush();
        if (m_preview)
            previewListings().endPass();
    }

private:
    bool cancelled() const { return m_state.CancelRequested; }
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
        return s.Scope.TypeFilter && s.CurrentOperation != QLatin1String("Changexten");
    }

    void runOverList();
    void walkFolder(const QString &folder);
    void processBatch(const QString &base, const std::vector<BatchEntry> &batch);
    void buildNewName(const PassItem &item, int listIndex);
    void renameOneItem(const PassItem &item, const NewName &target, int listIndex);
    bool occupied(const QString &candidate, const QString &oldPath);
    // The target folder of an item moved by the move option, made where it is missing.
    bool prepareTargetFolder(const QString &folder);
    bool ensureFolder(const QString &folder);
    // An item of chosen files in an editor-only session goes back into the list.
    void reAdd(const QString &path)
    {
        if (s.EditorOnlySession && !m_preview && m_filesMode)
            m_results.addListItem(path);
    }
    void fail(const QString &oldPath, const QString &oldName, const QString &newName)
    {
        if (!m_preview) {
            m_results.renameFailed(oldName, newName);
            reAdd(oldPath);
        }
        ++m_state.FailedCount;
    }

    const RunSettings &s;
    const PassItems &m_items;
    EngineState &m_state;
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
    // Rename: target folders made or found in this pass.
    QSet<QString> m_readyFolders;
    bool m_moveTargetRecorded = false;
};

void Pass::runOverList()
{
    const std::vector<PassRow> &rows = m_items.Rows;
    const int scope = s.Scope.EditScope;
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
    if ((scope == 1 || scope == 2) && m_items.CheckBoxes) {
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
                if (IsCompanionFolder(row.Caption) || isMoveTarget(path))
                    continue;
                // A folder's contents are renamed before the folder itself.
                if (s.Scope.IncludeSubfolders)
                    walkFolder(path + u'/');
                if (scope == 2 && !cancelled())
                    buildNewName({path, true}, int(i));
            } else if (scope == 1) {
                buildNewName({path, false}, int(i));
            }
        }
        return;
    }
    walkFolder(s.EditFolder);
}

void Pass::walkFolder(const QString &folder)
{
    std::vector<BatchEntry> batch;
    QString base;
    if (s.EditFolder.isEmpty()) {
        // The chosen files of an editor-only session.
        batch.reserve(size_t(m_items.EditItemList.size()));
        for (const QString &line : m_items.EditItemList) {
            const QString path = withoutTrailingSlash(line);
            batch.push_back({path, isFolderEntry(path)});
        }
    } else if (s.Scope.EditScope == 3) {
        // The edited folder itself.
        const QString path = withoutTrailingSlash(s.EditFolder);
        batch.push_back({path, isFolderEntry(path)});
    } else {
        base = withTrailingSlash(folder);
        // A preview may take the listing of the last one; a rename reads the folder as it is.
        const std::shared_ptr<const FolderEntries> listing =
            m_preview ? previewListings().entries(base) : readFolderEntries(base);
        if (listing->Readable) {
            batch.reserve(listing->Entries.size());
            const int scope = s.Scope.EditScope;
            for (const WalkEntry &entry : listing->Entries) {
                if (cancelled())
                    break;
                if (entry.IsHidden && !s.Scope.IncludeHidden)
                    continue;
                if (entry.IsSystem && !s.Scope.IncludeSystem)
                    continue;
                if (entry.IsFolder) {
                    if (IsCompanionFolder(entry.Name) || isMoveTarget(base + entry.Name))
                        continue;
                    // Subfolders first, deepest first; each folder is a batch of its own.
                    if (s.Scope.IncludeSubfolders)
                        walkFolder(base + entry.Name + u'/');
                    if (scope == 2)
                        batch.push_back({entry.Name, true});
                } else if (scope != 2) {
                    if (typeFilterApplies() && !extensionListed(m_typeList, entry.Name))
                        continue;
                    batch.push_back({entry.Name, false});
                }
            }
        }
    }
    ResetSequenceCounters(m_state, s.SpecialStrings);
    processBatch(base, batch);
}

void Pass::processBatch(const QString &base, const std::vector<BatchEntry> &batch)
{
    if (batch.empty())
        return;
    m_feed.resetBar(int(batch.size()));
    for (const BatchEntry &entry : batch) {
        pump();
        if (cancelled())
            return;
        buildNewName({base + entry.Name, entry.IsFolder}, -1);
    }
}

void Pass::buildNewName(const PassItem &item, int listIndex)
{
    const NewName newName = ComputeNewName(NameItem{item.Path, item.IsFolder}, s, m_state);
    switch (newName.Outcome) {
    case NameOutcome::HandOver:
        if (IsRefusedItemPath(item.Path)) {
            // The journal names items line by line and the rules use the marks themselves: such
            // an item is reported, never renamed.
            fail(item.Path, nameOf(item.Path), CleanNewBaseName(newName.BaseName) + newName.Extension);
            return;
        }
        renameOneItem(item, newName, listIndex);
        break;
    case NameOutcome::Failed:
        ++m_state.FailedCount;
        reAdd(item.Path);
        break;
    case NameOutcome::LeftAlone:
        reAdd(item.Path);
        break;
    }
}

bool Pass::occupied(const QString &candidate, const QString &oldPath)
{
    if (candidate == oldPath)
        return false; // the item itself
    if (m_preview && m_previewTargets.contains(candidate))
        return true;
    dev_t dev, oldDev;
    ino_t ino, oldIno;
    if (!identity(candidate, dev, ino))
        return false;
    if (m_preview && m_vacated.contains(candidate))
        return false; // an earlier item of the pass leaves this name
    // The same item under another spelling of its name (a file system that ignores case) is no
    // clash; another name of it (a hard link) is.
    const bool sameItem = identity(oldPath, oldDev, oldIno) && dev == oldDev && ino == oldIno;
    return !(sameItem && folderOf(candidate) == folderOf(oldPath) &&
             nameOf(candidate).compare(nameOf(oldPath), Qt::CaseInsensitive) == 0);
}

bool Pass::prepareTargetFolder(const QString &folder)
{
    if (m_moveTarget.isEmpty() || !folder.startsWith(m_moveTarget))
        return true;
    // The editor made the move target for this run: recorded before the first item goes there,
    // so that the undo removes it once the items are back.
    if (s.Move.TargetMadeForRun && !m_moveTargetRecorded) {
        m_journal->folderStarting(m_moveTarget);
        m_journal->folderEnded(true);
        m_moveTargetRecorded = true;
    }
    const bool movedFolder = !m_filesMode && s.Scope.IncludeSubfolders;
    return !movedFolder || ensureFolder(folder);
}

bool Pass::ensureFolder(const QString &folderIn)
{
    const QString folder = withTrailingSlash(folderIn);
    if (m_readyFolders.contains(folder))
        return true;
    // Each missing level is made in turn, outermost first, and recorded, so that the undo
    // can remove again what the pass made.
    for (qsizetype slash = folder.indexOf(u'/', 1); slash > 0; slash = folder.indexOf(u'/', slash + 1)) {
        const QString level = folder.left(slash + 1);
        if (folderExists(level))
            continue;
        m_journal->folderStarting(level);
        const bool made = makeFolder(level);
        m_journal->folderEnded(made);
        if (!made)
            return false;
    }
    m_readyFolders.insert(folder);
    return true;
}

void Pass::renameOneItem(const PassItem &item, const NewName &target, int listIndex)
{
    const QString &oldPath = item.Path;
    const QString oldName = nameOf(oldPath);
    const QString cleaned = CleanNewBaseName(target.BaseName);
    const QString &folder = target.TargetFolder;

    QString newName = cleaned + target.Extension;
    QString newPath = folder + newName;
    // The first free name: "(1)", "(2)", ... before the extension.
    auto takeFreeName = [&] {
        for (int n = 1; occupied(newPath, oldPath); ++n) {
            newName = cleaned + u'(' + QString::number(n) + u')' + target.Extension;
            newPath = folder + newName;
        }
    };
    // A rename tries the name itself first and looks for a free one only when another item
    // holds it (the no-replace rename refuses then), which spares a look-up per item. A
    // preview has only the look-up; a reserved word is looked up first, as its numbered form
    // is a valid name.
    bool freeNameTaken = m_preview || IsReservedFileName(newName);
    if (freeNameTaken)
        takeFreeName();

    if (!CheckNewFileName(newName)) {
        reAdd(oldPath);
        ++m_state.FailedCount;
        return;
    }

    if (m_preview) {
        if (m_state.PreviewRowCount >= s.Options.PreviewLimit) {
            m_state.CancelRequested = true;
            return;
        }
        // In a walk of subfolders each row shows where its item lies below the edited folder.
        QString prefix;
        if (!m_filesMode && s.Scope.IncludeSubfolders) {
            const QString own = folderOf(oldPath);
            if (own.startsWith(s.EditFolder))
                prefix = own.mid(s.EditFolder.size());
        }
        m_results.previewRow(prefix + oldName, prefix + newName);
        ++m_state.PreviewRowCount;
        m_previewTargets.insert(newPath);
        if (newPath != oldPath)
            m_vacated.insert(oldPath);
        return;
    }

    // An unchanged name the rule handed on renames the item onto itself.
    auto renameTo = [&] {
        dev_t dev;
        ino_t ino;
        return newPath == oldPath ? identity(oldPath, dev, ino)
                                  : renameNoReplace(oldPath, newPath, m_journal->renameSteps());
    };
    bool renamed = false;
    // A line break in the target folder: the journal could not name the item.
    if (!hasLineBreak(newPath) && prepareTargetFolder(folder)) {
        renamed = renameTo();
        if (!renamed && !freeNameTaken && occupied(newPath, oldPath)) {
            takeFreeName();
            if (!CheckNewFileName(newName)) {
                reAdd(oldPath);
                ++m_state.FailedCount;
                return;
            }
            renamed = renameTo();
        }
    }
    if (!renamed) {
        fail(oldPath, oldName, newName);
        return;
    }
    m_feed.names(oldName, newName);
    // The list loop steps the bar once per row; a batch steps it once per renamed item.
    if (listIndex < 0)
        m_feed.step();
    m_journal->recordRename(newPath, oldPath);
    if (s.EditorOnlySession) {
        if (m_filesMode)
            m_results.addListItem(newPath);
    } else if (listIndex >= 0) {
        m_results.renamedRow(listIndex, m_filesMode ? newPath : newName);
    }
    ++m_state.RenamedCount;
}

} // namespace

bool PassTakesListRows(const RunSettings &settings, bool checkBoxes)
{
    if (settings.EditorOnlySession)
        return false;
    const int scope = settings.Scope.EditScope;
    return settings.EditFolder.isEmpty() || ((scope == 1 || scope == 2) && checkBoxes);
}

bool IsLargeRun(const RunSettings &settings, qsizetype editItemCount)
{
    return editItemCount > 5 || settings.ProbeCount > 5 || settings.Scope.IncludeSubfolders;
}

void RunRenamePass(const RunSettings &settings, const PassItems &items, EngineState &state,
                   JobProgress &progress, JournalRecorder &journal, PassResultSink &results)
{
    state.RenamedCount = 0;
    state.FailedCount = 0;
    Pass(settings, items, state, progress, &journal, results).run();
    state.CancelRequested = false;
}

void RunPreviewPass(const RunSettings &settings, const PassItems &items, EngineState &state,
                    JobProgress &progress, PassResultSink &results)
{
    state.PreviewRowCount = 0;
    state.RenamedCount = 0;
    state.FailedCount = 0;
    Pass(settings, items, state, progress, nullptr, results).run();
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
    if (scope.TypeFilter && !info.isFolder && settings.CurrentOperation != QLatin1String("Changexten") &&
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
    return hasLineBreak(path) || containsMarkCharacter(nameOf(withoutTrailingSlash(path)));
}
