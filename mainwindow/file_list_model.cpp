// The file list's model: rows kept in one vector, announced to views in batches.
#include "file_list_model.h"

#include "file_texts.h"
#include "system_calls.h"
#include "system_text.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QStyle>

#include <algorithm>

// Rows without sub-items, such as the one "Create new folder" adds, show no date. Given texts win
// over the number; otherwise the date text is made from modifiedSecs each time it is asked for.
QString ListRow::dateText() const
{
    if (!hasSubItems)
        return QString();
    if (texts && texts->given)
        return texts->date;
    return FormatFileDate(modifiedSecs);
}

// Given texts win here too. A folder listed with its folder has sizeShown false and shows an empty
// size rather than a formatted zero.
QString ListRow::sizeText() const
{
    if (!hasSubItems)
        return QString();
    if (texts && texts->given)
        return texts->size;
    return sizeShown ? FormatFileSize(bytes) : QString();
}

const QString &ListRow::typeText() const
{
    // The method returns a reference, so rows without texts need one empty string that outlives
    // every call.
    static const QString none;
    return texts ? texts->type : none;
}

void ListRow::setType(const QString &type)
{
    // Copy on write: append may have made this RowTexts shared with neighbouring rows, so changing
    // it in place would change their columns too. The copy keeps the existing date, size and given
    // flag.
    RowTexts *own = texts ? new RowTexts(*texts) : new RowTexts;
    own->type = type;
    texts.reset(own);
}

void ListRow::setGivenTexts(const QString &date, const QString &size)
{
    // Same copy on write as setType. The type text is carried over and only date, size and given
    // change.
    RowTexts *own = texts ? new RowTexts(*texts) : new RowTexts;
    own->date = date;
    own->size = size;
    own->given = true;
    texts.reset(own);
}

int IconCache::indexFor(const QString &path, bool isFolder)
{
    // The cache is keyed by MIME type name, not by path, so every file of one type and every
    // folder share a single icon entry.
    QString key;
    QIcon icon;
    if (isFolder) {
        key = QStringLiteral("inode/directory");
    } else {
        // By name only: the file is not opened.
        key = m_mimes.mimeTypeForFile(path, QMimeDatabase::MatchExtension).name();
    }
    const auto found = m_byType.constFind(key);
    if (found != m_byType.constEnd())
        return found.value();

    // For files the fallback order is the theme icon for the type, then the generic icon for its
    // family, then the style's plain file icon.
    if (key == QLatin1String("inode/directory")) {
        icon = QIcon::fromTheme(QStringLiteral("folder"),
                                QApplication::style()->standardIcon(QStyle::SP_DirIcon));
    } else {
        const QMimeType type = m_mimes.mimeTypeForName(key);
        icon = QIcon::fromTheme(type.iconName());
        if (icon.isNull())
            icon = QIcon::fromTheme(type.genericIconName());
        if (icon.isNull())
            icon = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    }
    // m_icons starts with one null icon, so the first index handed out is 1 and 0 keeps meaning
    // "not looked up".
    const int index = int(m_icons.size());
    m_icons.push_back(icon);
    m_byType.insert(key, index);
    return index;
}

QIcon IconCache::icon(int index) const
{
    // Index 0 and any index past the end give a null icon.
    return index > 0 && size_t(index) < m_icons.size() ? m_icons[size_t(index)] : QIcon();
}

FileListModel::FileListModel(QObject *parent) : QAbstractTableModel(parent)
{
    m_headers = {QStringLiteral("        Name"), QStringLiteral("Modify Date"), QStringLiteral("Size"),
                 QStringLiteral("Type")};
}

int FileListModel::rowCount(const QModelIndex &parent) const
{
    // Views see only announced rows. Rows appended during a batch stay hidden from them until
    // flush.
    return parent.isValid() ? 0 : m_announced;
}

int FileListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 4;
}

QVariant FileListModel::data(const QModelIndex &index, int role) const
{
    // Rows not yet announced give nothing, even though they exist in m_rows.
    if (!index.isValid() || index.row() >= m_announced)
        return QVariant();
    const ListRow &r = m_rows[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case 0:
            return shownText(r.caption);
        case 1:
            return r.dateText();
        case 2:
            return r.sizeText();
        case 3:
            return shownText(r.typeText());
        }
        break;
    case Qt::CheckStateRole:
        if (index.column() == 0 && m_checkBoxes)
            return r.checked ? Qt::Checked : Qt::Unchecked;
        break;
    case Qt::DecorationRole:
        if (index.column() == 0) {
            // The icon is looked up once, when the row is first drawn.
            if (r.imageIndex == 0 && m_pathOf) {
                int looked = m_iconCache.indexFor(m_pathOf(r), r.isFolder);
                const_cast<ListRow &>(r).imageIndex = looked == 0 ? 2 : looked;
            }
            return m_iconCache.icon(r.imageIndex);
        }
        break;
    case Qt::TextAlignmentRole:
        if (index.column() == 2)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        break;
    }
    return QVariant();
}

bool FileListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Only column 0 carries a check mark, and only while check boxes are shown.
    if (role != Qt::CheckStateRole || !index.isValid() || index.column() != 0 || !m_checkBoxes)
        return false;
    setChecked(index.row(), value.toInt() == Qt::Checked);
    // Only edits coming through the view emit checkToggled. Program calls to setChecked do not.
    emit checkToggled(index.row());
    return true;
}

Qt::ItemFlags FileListModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == 0 && m_checkBoxes)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant FileListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return m_headers.value(section);
    return QVariant();
}

void FileListModel::append(ListRow row)
{
    // Equal texts are compared only with the previous row. Rows of one type that are not
    // neighbours keep separate copies.
    if (!m_rows.empty()) {
        const ListRow &last = m_rows.back();
        if (row.texts != last.texts && row.texts && last.texts && *row.texts == *last.texts)
            row.texts = last.texts;
    }
    m_rows.push_back(std::move(row));
    // Outside a batch each row is announced at once.
    if (m_batchDepth == 0)
        flush();
}

void FileListModel::beginBatch()
{
    // Batches nest: only the outermost endBatch flushes.
    ++m_batchDepth;
}

void FileListModel::flush()
{
    // Announces only the tail not yet shown. With 256 rows announced and 300 held, rows 256 to 299
    // are inserted in one notice.
    const int total = int(m_rows.size());
    if (total <= m_announced)
        return;
    beginInsertRows(QModelIndex(), m_announced, total - 1);
    m_announced = total;
    endInsertRows();
}

void FileListModel::endBatch()
{
    // An endBatch without a matching beginBatch is ignored rather than driving the depth negative.
    if (m_batchDepth > 0 && --m_batchDepth == 0)
        flush();
}

void FileListModel::clear()
{
    beginResetModel();
    m_rows.clear();
    // shrink_to_fit gives the vector's memory back, which clearFor deliberately avoids.
    m_rows.shrink_to_fit();
    m_announced = 0;
    endResetModel();
}

void FileListModel::clearFor(size_t rows, const std::function<bool()> &keepGoing)
{
    beginResetModel();
    std::vector<ListRow> old;
    old.swap(m_rows);
    const size_t letGo = old.size();
    m_announced = 0;
    endResetModel();
    // Rows are freed from the end in chunks of 4096. If keepGoing says stop, returning destroys
    // `old` and frees the remaining rows at once.
    while (!old.empty()) {
        old.erase(old.end() - ptrdiff_t(std::min<size_t>(old.size(), 4096)), old.end());
        if (!keepGoing())
            return;
    }
    // The old memory is reused only if nothing was appended meanwhile and it is not oversized. For
    // rows = 10000 the limit is a capacity of 20000; for small folders it is 2048.
    if (m_rows.empty() && old.capacity() <= 2 * std::max<size_t>(rows, 1024))
        m_rows.swap(old);
    if (letGo >= 4096) // the texts of many rows: worth giving back before the folder is read
        ReturnFreedMemory();
}

void FileListModel::removeRowAt(int i)
{
    if (i < 0 || i >= count())
        return;
    // A row the views never heard of is erased without a notice.
    if (i < m_announced) {
        beginRemoveRows(QModelIndex(), i, i);
        m_rows.erase(m_rows.begin() + i);
        --m_announced;
        endRemoveRows();
    } else {
        m_rows.erase(m_rows.begin() + i);
    }
}

void FileListModel::removeRowsAt(std::vector<int> rows)
{
    // Flushing first makes every row announced, so subtracting from m_announced below stays
    // consistent with the views.
    flush();
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // Remove runs of adjacent rows from the end, one notification per run.
    size_t end = rows.size();
    // Working from the end keeps the lower row numbers valid. For {2,3,4,7}, row 7 goes first,
    // then 2 to 4 in one notice. A run reaching outside the rows is skipped whole.
    while (end > 0) {
        size_t start = end - 1;
        while (start > 0 && rows[start - 1] == rows[start] - 1)
            --start;
        const int first = rows[start];
        const int last = rows[end - 1];
        if (first >= 0 && last < count()) {
            beginRemoveRows(QModelIndex(), first, last);
            m_rows.erase(m_rows.begin() + first, m_rows.begin() + last + 1);
            m_announced -= last - first + 1;
            endRemoveRows();
        }
        end = start;
    }
}

void FileListModel::setChecked(int i, bool checked)
{
    // An unchanged mark sends no notice.
    if (i < 0 || i >= count() || m_rows[size_t(i)].checked == checked)
        return;
    m_rows[size_t(i)].checked = checked;
    if (i < m_announced) {
        const QModelIndex idx = index(i, 0);
        emit dataChanged(idx, idx, {Qt::CheckStateRole});
    }
}

void FileListModel::setAllChecked(bool checked)
{
    for (ListRow &r : m_rows)
        r.checked = checked;
    if (m_announced > 0)
        emit dataChanged(index(0, 0), index(m_announced - 1, 0), {Qt::CheckStateRole});
}

void FileListModel::setCheckedWhere(const std::function<bool(int, bool)> &checked)
{
    int first = -1, last = -1;
    for (int i = 0; i < count(); ++i) {
        ListRow &r = m_rows[size_t(i)];
        const bool on = checked(i, r.checked);
        if (on == r.checked)
            continue;
        r.checked = on;
        if (first < 0)
            first = i;
        last = i;
    }
    // The notice covers only announced rows. If rows 3 and 10 change while 8 are announced, rows 3
    // to 7 are reported.
    last = std::min(last, m_announced - 1);
    if (first >= 0 && first <= last)
        emit dataChanged(index(first, 0), index(last, 0), {Qt::CheckStateRole});
}

int FileListModel::checkedCount() const
{
    // Unannounced rows count too, matching count() rather than rowCount().
    return int(std::count_if(m_rows.begin(), m_rows.end(), [](const ListRow &r) { return r.checked; }));
}

QSet<QString> FileListModel::rowKeys() const
{
    // Rows with equal captions collapse into one key.
    QSet<QString> set;
    set.reserve(count());
    for (const ListRow &r : m_rows)
        set.insert(r.caption);
    return set;
}

void FileListModel::setCaption(int i, const QString &caption)
{
    if (i < 0 || i >= count())
        return;
    m_rows[size_t(i)].caption = caption;
    if (i < m_announced)
        emit dataChanged(index(i, 0), index(i, 0));
}

void FileListModel::setType(int i, const QString &type)
{
    if (i < 0 || i >= count())
        return;
    m_rows[size_t(i)].setType(type);
    if (i < m_announced)
        emit dataChanged(index(i, 3), index(i, 3));
}

void FileListModel::setImageIndex(int i, int imageIndex)
{
    if (i < 0 || i >= count())
        return;
    m_rows[size_t(i)].imageIndex = imageIndex;
    if (i < m_announced)
        emit dataChanged(index(i, 0), index(i, 0), {Qt::DecorationRole});
}

void FileListModel::setCheckBoxesShown(bool shown)
{
    if (m_checkBoxes == shown)
        return;
    m_checkBoxes = shown;
    // Both the check state and flags depend on m_checkBoxes, so every announced row is told to
    // redraw its mark.
    if (m_announced > 0)
        emit dataChanged(index(0, 0), index(m_announced - 1, 0), {Qt::CheckStateRole});
}

void FileListModel::setColumnCaption(int column, const QString &caption)
{
    if (column < 0 || column >= m_headers.size())
        return;
    m_headers[column] = caption;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void FileListModel::reorderRows(const std::vector<int> &order)
{
    // Flushing first makes the persistent indexes and count() cover the same rows. An order of the
    // wrong size is ignored.
    flush();
    const int n = count();
    if (n < 2 || order.size() != size_t(n))
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> newPos(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        newPos[size_t(order[size_t(i)])] = i;
    // The order is applied in place, cycle by cycle: a large list is neither held twice nor
    // copied into new memory.
    std::vector<bool> placed(static_cast<size_t>(n), false);
    // Each cycle is walked once. For order {2,0,1}, row 0 takes old row 2, row 2 takes old row 1,
    // and row 1 takes the saved old row 0, giving [old2, old0, old1].
    for (size_t start = 0; start < size_t(n); ++start) {
        if (placed[start] || size_t(order[start]) == start)
            continue;
        ListRow first = std::move(m_rows[start]);
        size_t at = start;
        while (size_t(order[at]) != start) {
            m_rows[at] = std::move(m_rows[size_t(order[at])]);
            placed[at] = true;
            at = size_t(order[at]);
        }
        m_rows[at] = std::move(first);
        placed[at] = true;
    }
    // Moving persistent indexes by newPos is what keeps the views' selection on the same rows.
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex &idx : from)
        to.append(index(newPos[size_t(idx.row())], idx.column()));
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
