// Reading a folder into rows.
#include "folder_listing.h"

#include "file_system.h"
#include "file_texts.h"
#include "folder_probe.h"
#include "main_state.h"
#include "name_collation.h"
#include "name_text.h"
#include "sort_keys.h"
#include "system_text.h"

#include <QDir>
#include <QLocale>

#include <algorithm>

namespace {

// Entries in name order: locale-aware and without regard to case. The names are case-folded
// first, since not every locale's collation leaves case out by itself; in the C locale the
// order is that of the folded names' characters. Names that compare equal keep their order.
// Each name's key is made once; keepGoing runs every few thousand names or comparisons, and
// when it returns false the entries keep their order (false).
bool sortByName(const FolderRows &rows, std::vector<FoundEntry> &entries,
                const std::function<bool()> &keepGoing)
{
    std::vector<quint32> order;
    const auto nameAt = [&](size_t i) { return rows.nameOf(entries[i]); };
    if (!NameCollation().order(entries.size(), nameAt, keepGoing, order))
        return false;
    // The order is applied in place, cycle by cycle, so a large listing is not held twice.
    std::vector<bool> placed(entries.size(), false);
    for (size_t start = 0; start < entries.size(); ++start) {
        if (placed[start] || order[start] == start)
            continue;
        const FoundEntry first = entries[start];
        size_t at = start;
        while (order[at] != start) {
            entries[at] = entries[order[at]];
            placed[at] = true;
            at = order[at];
        }
        entries[at] = first;
        placed[at] = true;
    }
    return true;
}

} // namespace

FolderRows ReadFolderRows(const QString &folder, const ListingFilter &filter,
                          const std::function<bool()> &keepGoing)
{
    FolderRows result;
    bool stopped = false;
    // keepGoing runs between entries in every step; once it says stop, the reading stops.
    const std::function<bool()> goOn = [&] {
        stopped = stopped || !keepGoing();
        return !stopped;
    };
    // The entries are put in name order below, so they are read in the order the folder
    // stores them.
    FolderReader reader;
    bool reserved = false;
    result.opened = reader.readEach(folder, [&](const FolderReader::Entry &entry) {
        if (!std::exchange(reserved, true)) {
            result.files.reserve(size_t(reader.sizeHint()));
            result.names.reserve(size_t(reader.sizeHint()) * 24);
        }
        if ((!entry.isHidden || filter.showHidden) && (!entry.isSystem || filter.showSystem)) {
            const FoundEntry found{entry.size, entry.modifiedSecs, qsizetype(result.names.size()),
                                   int(entry.name.size()), entry.isFolder};
            result.names.append(entry.name.data(), size_t(entry.name.size()));
            if (entry.isFolder) {
                result.folders.push_back(found);
            } else {
                result.files.push_back(found);
                ++result.fileCount;
            }
        }
        return goOn();
    });
    result.readFully = result.opened && reader.complete();
    // A stopped reading keeps no entry.
    if (stopped || !sortByName(result, result.folders, goOn) || !sortByName(result, result.files, goOn)) {
        result.folders = {};
        result.files = {};
        result.names = std::string();
    }
    result.complete = !stopped;
    return result;
}

QString FolderToList(const QString &boxText, bool typedByUser)
{
    const QString text = typedByUser ? trimBlanks(boxText) : boxText;
    if (!text.isEmpty() && QDir::isRelativePath(text))
        return absolutePath(text);
    return text;
}

namespace {

// The type texts of a listing's files, one shared text per type. The keys are views of the
// texts the table holds.
class TypeTexts
{
public:
    // The texts of the type of a bare name: what follows its last dot (see FileTypeText).
    QExplicitlySharedDataPointer<RowTexts> of(const QString &name)
    {
        const qsizetype dot = name.lastIndexOf(u'.');
        if (dot < 0)
            return {};
        QStringView type = QStringView(name).mid(dot + 1);
        if (type.isEmpty())
            type = u".";
        if (m_last && QStringView(m_last->type) == type)
            return m_last;
        const auto found = m_byType.constFind(type);
        if (found != m_byType.constEnd()) {
            m_last = found.value();
        } else {
            m_last.reset(new RowTexts);
            m_last->type = type.toString();
            m_byType.insert(QStringView(m_last->type), m_last);
        }
        return m_last;
    }

private:
    QHash<QStringView, QExplicitlySharedDataPointer<RowTexts>> m_byType;
    QExplicitlySharedDataPointer<RowTexts> m_last;
};

} // namespace

void AppendFolderRows(FileListModel &model, FolderRows &rows, const QString &folderType,
                      const std::function<bool()> &keepGoing, const std::function<void(int)> &progress)
{
    auto rowOf = [&rows](const FoundEntry &found) {
        ListRow row;
        row.caption = decodeSystemText(rows.nameOf(found));
        row.isFolder = found.isFolder;
        row.bytes = found.bytes;
        row.modifiedSecs = found.modifiedSecs;
        return row;
    };
    model.reserve(size_t(model.count()) + rows.folders.size() + rows.files.size());
    model.beginBatch();
    QExplicitlySharedDataPointer<RowTexts> folderTexts(new RowTexts);
    folderTexts->type = folderType;
    for (const FoundEntry &found : rows.folders) {
        if (!keepGoing())
            break;
        ListRow row = rowOf(found);
        row.sizeShown = false;
        row.texts = folderTexts;
        model.append(std::move(row));
    }
    TypeTexts types;
    for (const FoundEntry &found : rows.files) {
        if (!keepGoing())
            break;
        ListRow row = rowOf(found);
        row.texts = types.of(row.caption);
        model.append(std::move(row));
        if (model.count() % 256 == 0) {
            model.flush();
            progress(model.count());
        }
    }
    model.endBatch();
    rows.folders = {};
    rows.files = {};
    rows.names = std::string();
}

int AppendFolderFiles(FileListModel &model, const QString &folder, const std::function<bool()> &keepGoing)
{
    QSet<QString> keys = model.rowKeys();
    int added = 0;
    FolderReader reader;
    model.beginBatch();
    if (reader.open(folder)) {
        EntryInfo entry;
        while (reader.next(entry) && keepGoing()) {
            if (entry.isFolder)
                continue;
            ListRow row;
            row.caption = folder + entry.name;
            if (keys.contains(row.caption))
                continue;
            keys.insert(row.caption);
            row.bytes = entry.size;
            row.modifiedSecs = entry.modifiedSecs;
            row.setType(FileTypeText(row.caption));
            model.append(std::move(row));
            ++added;
        }
    }
    model.endBatch();
    return added;
}

namespace {

// A row's size, time and kind from its entry.
void fillFromEntry(ListRow &row, const EntryInfo &info)
{
    row.isFolder = info.isFolder;
    row.bytes = info.size;
    row.modifiedSecs = info.modifiedSecs;
}

// A row's type column: the given type, the extension for "ft", and without a type the
// folder type for a folder and the extension for a file.
QString typeText(const QString &type, bool isFolder, const QString &folderType, const QString &path)
{
    if (type.isEmpty())
        return isFolder ? folderType : FileTypeText(path);
    if (type == QLatin1String("ft"))
        return FileTypeText(path);
    return type;
}

} // namespace

bool MakeListRow(const QString &path, const QString &date, const QString &size, const QString &type,
                 const QString &folderType, ListRow &row)
{
    row.caption = path;
    if (date.isEmpty()) {
        EntryInfo info;
        if (!entryInfo(path, info))
            return false;
        fillFromEntry(row, info);
    } else {
        row.setGivenTexts(date, size);
        row.isFolder = isFolderEntry(path);
    }
    const QString shownType = typeText(type, row.isFolder, folderType, path);
    if (!shownType.isEmpty())
        row.setType(shownType);
    return true;
}

bool MakeListRowAt(const QByteArray &path, const QString &type, const QString &folderType, ListRow &row)
{
    return MakeListRow(decodeSystemName(path), QString(), QString(), type, folderType, row);
}

bool TreeHoldsNoItem(const QString &folder)
{
    int &probeCount = mainState().ProbeCount;
    const int kept = probeCount;
    bool searchedAll = true;
    const bool anyItem = !ProbeFolder(folder, 3, &searchedAll).isEmpty();
    probeCount = kept;
    // A tree that could not be searched in full may hold items.
    return !anyItem && searchedAll;
}

QByteArray RowSystemPath(const QString &folder, const ListRow &row)
{
    return systemPath(folder + row.caption);
}

bool RowsOfMissingItems(const FileListModel &model, const std::function<bool()> &keepGoing,
                        std::vector<int> &gone)
{
    gone.clear();
    GoneCheck check;
    for (int i = model.count() - 1; i >= 0; --i) {
        if (check.gone(RowSystemPath(QString(), model.row(i))))
            gone.push_back(i);
        if (!keepGoing()) {
            gone.clear();
            return false;
        }
    }
    return true;
}
