// Reading a folder into rows.
#include "folder_listing.h"

#include "file_system.h"
#include "file_texts.h"
#include "folder_probe.h"
#include "main_state.h"
#include "name_text.h"
#include "sort_keys.h"

#include <QCollator>
#include <QDir>
#include <QLocale>

#include <algorithm>

namespace {

// Entries in name order: locale-aware and without regard to case. The names are case-folded
// first, since not every locale's collation leaves case out by itself; in the C locale the
// order is that of the folded names' characters. Names that compare equal keep their order.
// Each name's key is made once; keepGoing runs every few thousand names or comparisons, and
// when it returns false the entries keep their order (false).
bool sortByName(std::vector<FoundEntry> &rows, const std::function<bool()> &keepGoing)
{
    const QLocale locale = QLocale::system();
    std::vector<size_t> order(rows.size());
    if (locale.language() == QLocale::C) {
        TextKeys keys;
        keys.reserve(rows.size(), rows.size() * 24);
        for (size_t i = 0; i < rows.size(); ++i) {
            keys.add(rows[i].name.toCaseFolded());
            if ((i & 4095) == 4095 && !keepGoing())
                return false;
        }
        std::vector<TextItem> items = keys.items();
        const auto less = [&keys](const TextItem &a, const TextItem &b) {
            const int c = keys.compare(a, b);
            return c != 0 ? c < 0 : a.row < b.row;
        };
        if (!StoppableSort<TextItem, decltype(less)>(less, keepGoing).sort(items))
            return false;
        for (size_t i = 0; i < items.size(); ++i)
            order[i] = size_t(items[i].row);
    } else {
        QCollator collator(locale);
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        std::vector<QCollatorSortKey> keys;
        keys.reserve(rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            keys.push_back(collator.sortKey(rows[i].name.toCaseFolded()));
            if ((i & 1023) == 1023 && !keepGoing())
                return false;
        }
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        const auto less = [&keys](size_t a, size_t b) {
            const int c = keys[a].compare(keys[b]);
            return c != 0 ? c < 0 : a < b;
        };
        if (!StoppableSort<size_t, decltype(less)>(less, keepGoing).sort(order))
            return false;
    }
    // The order is applied in place, cycle by cycle, so a large listing is not held twice.
    std::vector<bool> placed(rows.size(), false);
    for (size_t start = 0; start < rows.size(); ++start) {
        if (placed[start] || order[start] == start)
            continue;
        FoundEntry first = std::move(rows[start]);
        size_t at = start;
        while (order[at] != start) {
            rows[at] = std::move(rows[order[at]]);
            placed[at] = true;
            at = order[at];
        }
        rows[at] = std::move(first);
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
    FolderReader reader;
    // The entries are put in name order below, so they are read in the order the folder
    // stores them.
    // keepGoing runs between entries in every step; once it says stop, the reading stops.
    const std::function<bool()> goOn = [&] {
        stopped = stopped || !keepGoing();
        return !stopped;
    };
    result.opened = reader.openWithInfo(folder, goOn, FolderReader::Order::Stored);
    if (result.opened) {
        result.folders.reserve(size_t(reader.count()) / 8);
        result.files.reserve(size_t(reader.count()));
        EntryInfo entry;
        while (!stopped && reader.next(entry)) {
            if ((entry.isHidden && !filter.showHidden) || (entry.isSystem && !filter.showSystem))
                continue;
            FoundEntry found{std::move(entry.name), FormatFileDate(entry.modifiedSecs), entry.size,
                             entry.modifiedSecs, entry.isFolder};
            if (entry.isFolder) {
                result.folders.push_back(std::move(found));
            } else {
                result.files.push_back(std::move(found));
                ++result.fileCount;
            }
            goOn();
        }
    }
    result.readFully = result.opened && reader.complete();
    if (!stopped && sortByName(result.folders, goOn))
        sortByName(result.files, goOn);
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

void AppendFolderRows(FileListModel &model, FolderRows &rows, const QString &folderType,
                      const std::function<bool()> &keepGoing, const std::function<void(int)> &progress)
{
    auto rowOf = [](FoundEntry &found) {
        ListRow row;
        row.caption = std::move(found.name);
        row.date = std::move(found.date);
        row.isFolder = found.isFolder;
        row.bytes = found.bytes;
        row.modifiedSecs = found.modifiedSecs;
        return row;
    };
    model.reserve(rows.folders.size() + rows.files.size());
    model.beginBatch();
    for (FoundEntry &found : rows.folders) {
        if (!keepGoing())
            break;
        ListRow row = rowOf(found);
        row.type = folderType;
        model.append(std::move(row));
    }
    // The size and type texts are made here, where the model can share them with the row
    // before; files of the same size in a row take the same text.
    qint64 lastBytes = -1;
    QString lastSize;
    // A caption here is a bare name, so its type is what follows its last dot (see
    // FileTypeText); a type equal to the previous row's takes its text without a new copy.
    QString lastType;
    auto typeOf = [&lastType](const QString &name) {
        const qsizetype dot = name.lastIndexOf(u'.');
        if (dot < 0)
            return QString();
        const QStringView type = QStringView(name).mid(dot + 1);
        if (type.isEmpty())
            return QStringLiteral(".");
        if (type != lastType)
            lastType = type.toString();
        return lastType;
    };
    for (FoundEntry &found : rows.files) {
        if (!keepGoing())
            break;
        ListRow row = rowOf(found);
        if (found.bytes != lastBytes) {
            lastBytes = found.bytes;
            lastSize = FormatFileSize(found.bytes);
        }
        row.size = lastSize;
        row.type = row.caption.contains(u'/') ? FileTypeText(row.caption) : typeOf(row.caption);
        model.append(std::move(row));
        if (model.count() % 256 == 0) {
            model.flush();
            progress(model.count());
        }
    }
    model.endBatch();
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
            row.date = FormatFileDate(entry.modifiedSecs);
            row.size = FormatFileSize(entry.size);
            row.bytes = entry.size;
            row.modifiedSecs = entry.modifiedSecs;
            row.type = FileTypeText(row.caption);
            model.append(std::move(row));
            ++added;
        }
    }
    model.endBatch();
    return added;
}

namespace {

// A row's date, size and kind from its entry.
void fillFromEntry(ListRow &row, const EntryInfo &info)
{
    row.date = FormatFileDate(info.modifiedSecs);
    row.size = FormatFileSize(info.size);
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
        row.date = date;
        row.size = size;
        row.isFolder = isFolderEntry(path);
    }
    row.type = typeText(type, row.isFolder, folderType, path);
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
