// The rows of the Preview window's list: an old name and the new name it would get, or a
// notice with a caption only.
#pragma once

#include <QAbstractTableModel>
#include <QCollator>
#include <QStringList>

class PreviewListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit PreviewListModel(QObject *parent = nullptr);

    // Removes every row.
    void clearRows();
    // Appends a row: caption (old name) and first sub-item (new name).
    void addRow(const QString &oldName, const QString &newName);
    // Appends a row that has a caption only.
    void addNotice(const QString &text);

    int count() const { return int(m_captions.size()); }
    const QString &caption(int row) const { return m_captions.at(row); }
    const QString &newName(int row) const { return m_newNames.at(row); }
    // The new-name column in row order (empty for notice rows); no copy is made.
    const QStringList &newNames() const { return m_newNames; }
    const QStringList &captions() const { return m_captions; }

    // Puts the rows in ascending order of their captions by the collator; rows with equal
    // captions keep their order. Selections and other persistent indexes follow their rows.
    void sortByCaption(const QCollator &collator);

    void setHeaderTexts(const QString &oldColumn, const QString &newColumn);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void append(const QString &caption, const QString &newName);

    QStringList m_captions;
    QStringList m_newNames;
    QString m_headers[2];
};

// The collator the Preview window sorts with: the user's locale, letter case significant. A
// user without a locale (the C or POSIX locale) gets the English order, so that names in
// upper and lower case interleave ("apple", "Apple", "banana") instead of all capitals first.
QCollator PreviewSortCollator();
QCollator PreviewSortCollator(const QLocale &locale);
