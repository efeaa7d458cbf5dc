// Reading a folder into rows.
#include "folder_listing.h"

#include "file_system.h"
#include "file_texts.h"
#include "folder_probe.h"
#include "main_state.h"
#include "name_text.h"
#include "sort_keys.h"
#include "system_text.h"

#include <QCollator>
#include <QDir>
#include <QLocale>

#include <algorithm>

namespace {

// The name as text, case-folded, for the name order.
QString foldedName(QByteArrayView name)
{
    return decodeSystemText(name).toCaseFolded();
}

bool isAscii(QByteArrayView name)
{
    return std::all_of(name.begin(), name.end(), [](char c) { return uchar(c) < 0x80; });
}

char foldedAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c + 32) : c;
}

// The name order of the C locale: the case-folded names compared unit by unit, through keys in
// the code of TextKeys. A name of ASCII characters is its own key, folded as it is compared;
// only the other names' keys are made and kept. Each entry's item holds the 8 key bytes after
// the prefix every key shares, so most comparisons end at one number.
class NameKeys
{
public:
    struct Item
    {
        quint64 head = 0;
        quint32 entry = 0;
        quint32 length : 31 = 0;
        quint32 made : 1 = 0; // the key was made (the name is not ASCII)
    };

    NameKeys(const FolderRows &rows, const std::vector<FoundEntry> &entries)
        : m_rows(rows), m_entries(entries)
    {
    }

    // The items in the entries' order; false when keepGoing stopped the making.
    bool make(std::vector<Item> &items, const std::function<bool()> &keepGoing)
    {
        items.resize(m_entries.size());
        for (size_t i = 0; i < items.size(); ++i) {
            const QByteArrayView name = m_rows.nameOf(m_entries[i]);
            items[i].entry = quint32(i);
            items[i].length = quint32(name.size());
            if (!isAscii(name)) {
                if (m_madeAt.empty())
                    m_madeAt.assign(m_entries.size(), 0);
                m_madeAt[i] = m_made.size();
                TextKeys::append(m_made, foldedName(name));
                items[i].length = quint32(m_made.size() - m_madeAt[i]);
                items[i].made = 1;
            }
            if ((i & 4095) == 4095 && !keepGoing())
                return false;
        }
        // The prefix every key shares, then each key's head.
        m_common = items.empty() ? 0 : size_t(items[0].length);
        for (size_t i = 1; i < items.size() && m_common > 0; ++i)
            m_common = std::min(m_common, sameStart(items[0], items[i]));
        for (Item &item : items) {
            for (size_t b = m_common; b < m_common + 8; ++b)
                item.head = (item.head << 8) | (b < item.length ? uchar(byte(item, b)) : 0);
        }
        return true;
    }

    bool less(const Item &a, const Item &b) const
    {
        if (a.head != b.head)
            return a.head < b.head;
        // Equal heads: the rest of the keys decide (a key shorter than its head was padded
        // with zero bytes, which a real byte may equal), then the order the entries came in.
        const size_t n = std::min<size_t>(a.length, b.length);
        for (size_t i = m_common + 8; i < n; ++i) {
            const uchar x = uchar(byte(a, i)), y = uchar(byte(b, i));
            if (x != y)
                return x < y;
        }
        return a.length != b.length ? a.length < b.length : a.entry < b.entry;
    }

private:
    char byte(const Item &item, size_t i) const
    {
        if (item.made)
            return m_made[m_madeAt[item.entry] + i];
        return foldedAscii(m_rows.names[size_t(m_entries[item.entry].name) + i]);
    }
    size_t sameStart(const Item &a, const Item &b) const
    {
        const size_t n = std::min<size_t>(a.length, b.length);
        size_t same = 0;
        while (same < n && byte(a, same) == byte(b, same))
            ++same;
        return same;
    }

    const FolderRows &m_rows;
    const std::vector<FoundEntry> &m_entries;
    std::string m_made;
    std::vector<size_t> m_madeAt;
    size_t m_common = 0;
};

// The order of the entries by name (order[i] = the entry that comes i-th); false when
// keepGoing stopped it.
bool nameOrder(const FolderRows &rows, const std::vector<FoundEntry> &entries,
               const std::function<bool()> &keepGoing, std::vector<quint32> &order)
{
    order.resize(entries.size());
    const QLocale locale = QLocale::system();
    if (locale.language() == QLocale::C) {
        NameKeys keys(rows, entries);
        std::vector<NameKeys::Item> items;
        if (!keys.make(items, keepGoing))
            return false;
        const auto less = [&keys](const NameKeys::Item &a, const NameKeys::Item &b) {
            return keys.less(a, b);
        };
        if (!StoppableSort<NameKeys::Item, decltype(less)>(less, keepGoing).sort(items))
            return false;
        for (size_t i = 0; i < items.size(); ++i)
            order[i] = items[i].entry;
        return true;
    }
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<QCollatorSortKey> keys;
    keys.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        keys.push_back(collator.sortKey(foldedName(rows.nameOf(entries[i]))));
        if ((i & 1023) == 1023 && !keepGoing())
            return false;
    }
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = quint32(i);
    const auto less = [&keys](quint32 a, quint32 b) {
        const int c = keys[a].compare(keys[b]);
        return c != 0 ? c < 0 : a < b;
    };
    return StoppableSort<quint32, decltype(less)>(less, keepGoing).sort(order);
}

// Entries in name order: locale-aware and without regard to case. The names are case-folded
// first, since not every locale's collation leaves case out by itself; in the C locale the
// order is that of the folded names' characters. Names that compare equal keep their order.
// Each name's key is made once; keepGoing runs every few thousand names or comparisons, and
// when it returns false the entries keep their order (false).
bool sortByName(const FolderRows &rows, std::vector<FoundEntry> &entries,
                const std::function<bool()> &keepGoing)
{
    std::vector<quint32> order;
    if (!nameOrder(rows, entries, keepGoing, order))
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
