// The rows of the main window's file list and the model that shows them.
#pragma once

#include <QAbstractTableModel>
#include <QExplicitlySharedDataPointer>
#include <QHash>
#include <QIcon>
#include <QMimeDatabase>
#include <QSet>
#include <QSharedData>

#include <functional>
#include <vector>

// The texts a row keeps beside its caption: its type column's text, shared by the rows of one
// type, and the date and size texts where they were given as they are instead of being made
// from the row's numbers.
struct RowTexts : QSharedData
{
    QString type;
    QString date;
    QString size;
    bool given = false; // date and size hold the given texts

    bool operator==(const RowTexts &other) const
    {
        return type == other.type && given == other.given && date == other.date && size == other.size;
    }
};

// One row: caption (a bare name in folder mode, a full path in files mode), what its three
// sub-items are made from, the check mark and the icon index (0 until the row is first drawn).
// A row keeps numbers, not texts: whether it is a folder (by its own name), its size and its
// last-write time; the date and size texts are made from them when they are asked for, and
// the type text is shared (see RowTexts). The row that "Create new folder" adds has no
// sub-items: its date and size texts are empty.
// A caption keeps every byte of the name that is not valid UTF-8 (see decodeSystemText), so
// the row reaches its own item; the list shows such a byte as U+FFFD.
struct ListRow
{
    QString caption;
    qint64 bytes = 0;
    qint64 modifiedSecs = 0;
    // Null for a row without a type text and without given texts. Shared texts are never
    // changed: a row that changes its texts takes a copy of its own.
    QExplicitlySharedDataPointer<RowTexts> texts;
    int imageIndex = 0;
    bool hasSubItems = true;
    bool checked = true;
    bool isFolder = false;
    // A folder listed with its folder shows no size; a folder added by its path does.
    bool sizeShown = true;

    QString dateText() const;
    QString sizeText() const;
    const QString &typeText() const;
    void setType(const QString &type);
    // Date and size texts taken as they are, whatever the numbers say.
    void setGivenTexts(const QString &date, const QString &size);
};

// Small icons by file type, looked up when a row is first drawn. Index 0 is never handed
// out, so a row's index 0 always means "not looked up yet".
class IconCache
{
public:
    int indexFor(const QString &path, bool isFolder);
    QIcon icon(int index) const;

private:
    QMimeDatabase m_mimes;
    QHash<QString, int> m_byType;
    std::vector<QIcon> m_icons{QIcon()};
};

class FileListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit FileListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Rows as the program sees them (views may not have been told of the newest yet).
    int count() const { return int(m_rows.size()); }
    const ListRow &row(int i) const { return m_rows[size_t(i)]; }

    // Adds a row at the end. Texts equal to the previous row's share its texts, which keeps
    // the memory of a large listing small.
    void append(ListRow row);
    void reserve(size_t rows) { m_rows.reserve(rows); }
    // While batching, appended rows reach the views only at flush(), in one notification.
    void beginBatch();
    void flush();
    void endBatch();
    void clear();
    // Removes every row before about `rows` rows are added. The views are told at once; the
    // old rows are then freed a few thousand at a time with keepGoing between (a large list
    // takes a while to free), and their memory is kept when it is at most twice what the new
    // rows need, so a Refresh of a large folder writes its rows into memory the program
    // already uses instead of new memory.
    void clearFor(size_t rows, const std::function<bool()> &keepGoing);
    void removeRowAt(int i);
    // Removes the given rows (any order).
    void removeRowsAt(std::vector<int> rows);

    void setChecked(int i, bool checked);
    void setAllChecked(bool checked);
    // Sets every row's mark to checked(row, its mark), with one change notice for them all.
    void setCheckedWhere(const std::function<bool(int, bool)> &checked);
    int checkedCount() const;
    // The captions of all rows: what tells rows apart when a path is added.
    QSet<QString> rowKeys() const;
    void setCaption(int i, const QString &caption);
    void setType(int i, const QString &type);
    void setImageIndex(int i, int index);

    bool checkBoxesShown() const { return m_checkBoxes; }
    void setCheckBoxesShown(bool shown);
    void setColumnCaption(int column, const QString &caption);

    // Puts the rows in the given order (order[i] = the current number of the row that becomes
    // row i, a permutation); views keep their selection.
    void reorderRows(const std::vector<int> &order);

    // Gives the full path of a row for the icon lookup.
    void setPathResolver(std::function<QString(const ListRow &)> resolver) { m_pathOf = std::move(resolver); }

signals:
    // The user changed a check mark.
    void checkToggled(int row);

private:
    std::vector<ListRow> m_rows;
    int m_announced = 0;
    int m_batchDepth = 0;
    bool m_checkBoxes = true;
    QStringList m_headers;
    std::function<QString(const ListRow &)> m_pathOf;
    mutable IconCache m_iconCache;
};
