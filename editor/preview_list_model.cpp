// The rows of the Preview window's list and the collator its Sort uses.
#include "preview_list_model.h"

#include "system_text.h"

#include <QLocale>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// A name as one line: control characters (a line break in a name) show as their visible
// pictures, bytes that are not valid UTF-8 as U+FFFD; the row keeps the name itself.
QString oneLine(const QString &name)
{
    const QString text = shownText(name);
    const auto isControl = [](QChar c) { return c.unicode() < 32 || c.unicode() == 127; };
    // Without control characters the text is returned as it is, with no copy made.
    if (std::none_of(text.cbegin(), text.cend(), isControl))
        return text;
    QString shown = text;
    for (QChar &c : shown) {
        // U+0000..U+001F map to the Unicode control pictures U+2400..U+241F, so a line feed (10)
        // shows as U+240A. DEL (127) shows as U+2421.
        if (c.unicode() < 32)
            c = QChar(0x2400 + c.unicode());
        else if (c.unicode() == 127)
            c = QChar(0x2421);
    }
    return shown;
}

} // namespace

PreviewListModel::PreviewListModel(QObject *parent) : QAbstractTableModel(parent) {}

void PreviewListModel::clearRows()
{
    // Already empty: no reset is sent, so the views keep their state.
    if (m_captions.isEmpty())
        return;
    // A reset instead of a row removal: the views drop their selection and persistent indexes.
    beginResetModel();
    m_captions.clear();
    m_newNames.clear();
    endResetModel();
}

void PreviewListModel::addRow(const QString &oldName, const QString &newName)
{
    append(oldName, newName);
}

void PreviewListModel::addNotice(const QString &text)
{
    // A notice's new name is empty, so its second column shows blank and newNames() holds "" at
    // its row.
    append(text, QString());
}

void PreviewListModel::append(const QString &caption, const QString &newName)
{
    const int row = count();
    // Each row sends its own insert signals as it is added.
    beginInsertRows(QModelIndex(), row, row);
    m_captions.append(caption);
    m_newNames.append(newName);
    endInsertRows();
}

void PreviewListModel::sortByCaption(const QCollator &collator)
{
    const int n = count();
    // Zero or one row is already in order, and no layout signals are sent.
    if (n < 2)
        return;
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    // A permutation of row numbers is sorted, not the lists, so each caption stays with its new
    // name. Captions "b", "a", "b" give the order [1, 0, 2], the two "b" rows keeping their order.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return collator.compare(m_captions.at(a), m_captions.at(b)) < 0; });

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    QStringList captions, newNames;
    captions.reserve(n);
    newNames.reserve(n);
    std::vector<int> newRowOf(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const int from = order[size_t(i)];
        // newRowOf inverts the order: for [1, 0, 2] it becomes [1, 0, 2], so old row 0 moves to
        // row 1.
        newRowOf[size_t(from)] = i;
        captions.append(m_captions.at(from));
        newNames.append(m_newNames.at(from));
    }
    m_captions = std::move(captions);
    m_newNames = std::move(newNames);
    // The persistent indexes are moved between layoutAboutToBeChanged and layoutChanged, which
    // lets selections follow their rows.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &index : before)
        after.append(this->index(newRowOf[size_t(index.row())], index.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void PreviewListModel::setHeaderTexts(const QString &oldColumn, const QString &newColumn)
{
    m_headers[0] = oldColumn;
    m_headers[1] = newColumn;
    emit headerDataChanged(Qt::Horizontal, 0, 1);
}

int PreviewListModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: an item has no children.
    return parent.isValid() ? 0 : count();
}

int PreviewListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant PreviewListModel::data(const QModelIndex &index, int role) const
{
    // A row past the end gives no data instead of indexing out of range.
    if (!index.isValid() || index.row() >= count())
        return QVariant();
    if (role == Qt::DisplayRole) {
        const QString &text = index.column() == 0 ? m_captions.at(index.row()) : m_newNames.at(index.row());
        // Only the shown text is altered; caption() and newName() still return the stored names.
        return oneLine(text);
    }
    return QVariant();
}

QVariant PreviewListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 2)
        return m_headers[section];
    return QVariant();
}

QCollator PreviewSortCollator()
{
    return PreviewSortCollator(QLocale());
}

QCollator PreviewSortCollator(const QLocale &locale)
{
    const bool noLocale = locale.language() == QLocale::C;
    QCollator collator(noLocale ? QLocale(QLocale::English, QLocale::UnitedStates) : locale);
    collator.setCaseSensitivity(Qt::CaseSensitive);
    // With numeric mode off, digits compare as characters: "file10" sorts before "file2".
    collator.setNumericMode(false);
    return collator;
}
