// The main window's list control: a report view over the file list model.
#pragma once

#include <QTableView>

#include <vector>

class FileListModel;

class FileListView : public QTableView
{
    Q_OBJECT
public:
    explicit FileListView(QWidget *parent = nullptr);

    FileListModel *listModel() const;

    // Selected rows in increasing order.
    std::vector<int> selectedRowNumbers() const;
    int selectedCount() const;
    // Cheaper than counting: whether any row is selected.
    bool hasSelectedRows() const;
    bool isRowSelected(int row) const;
    // The first selected row, or -1.
    int firstSelectedRow() const;
    void setRowSelected(int row, bool selected);
    void selectAllRows();
    void invertSelection();

signals:
    // A key reached the list; the receiver accepts the event to keep the list from
    // handling it too.
    void keyDown(QKeyEvent *event);
    // A mouse click on the list ended (the check mark and selection are already updated).
    void clickedAnywhere();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};
