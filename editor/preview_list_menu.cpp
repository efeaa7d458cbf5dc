// The context menu of the Preview window's list.
#include "preview_list_menu.h"

#include "file_system.h"
#include "file_texts.h"
#include "main_state.h"
#include "preview_window.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTableView>

// Copy2Click puts this on the clipboard: the caption "sub/a.txt" gives "a.txt".
QString PreviewRowFileName(const QString &caption)
{
    return ExtractFileName(caption);
}

PreviewListMenu::PreviewListMenu(TForm6 *preview, QWidget *owner) : QMenu(owner), m_preview(preview)
{
    setObjectName(QStringLiteral("PopupMenu3"));
    Transfer1 = addAction(QStringLiteral("Show On"));
    Transfer1->setObjectName(QStringLiteral("Transfer1"));
    Copy2 = addAction(QStringLiteral("Copy Filename"));
    Copy2->setObjectName(QStringLiteral("Copy2"));
    Sort1 = addAction(QStringLiteral("Sort"));
    Sort1->setObjectName(QStringLiteral("Sort1"));

    connect(this, &QMenu::aboutToShow, this, &PreviewListMenu::PopupMenu3Popup);
    connect(Transfer1, &QAction::triggered, this, &PreviewListMenu::Transfer1Click);
    connect(Copy2, &QAction::triggered, this, &PreviewListMenu::Copy2Click);
    connect(Sort1, &QAction::triggered, this, &PreviewListMenu::Sort1Click);

    QTableView *list = preview->List();
    // For a scroll area, the requested position is in viewport coordinates, so it is mapped from
    // the viewport to place the menu under the pointer.
    connect(list, &QWidget::customContextMenuRequested, this,
            [this, list](const QPoint &pos) { popup(list->viewport()->mapToGlobal(pos)); });
}

void PreviewListMenu::PopupMenu3Popup()
{
    // FirstSelectedRow returns -1 when nothing is selected; the enabling is worked out again
    // before each showing.
    const bool selected = m_preview->FirstSelectedRow() >= 0;
    Transfer1->setEnabled(selected);
    Copy2->setEnabled(selected);
    Sort1->setEnabled(true);
}

void PreviewListMenu::Transfer1Click()
{
    const int row = m_preview->FirstSelectedRow();
    // No selected row: nothing is shown.
    if (row < 0)
        return;
    const QString caption = m_preview->RowCaption(row);
    // A caption is relative to the edited folder (with the subfolder in front when
    // subfolders are included), so a folder whose name holds a dot is known as a folder.
    const QString &folder = mainState().EditFolder;
    // The edited folder joined with the caption goes to ExtractBaseName; the caption itself goes
    // along unchanged as the hint.
    emit showOn(ExtractBaseName(folder.isEmpty() ? caption : folder + caption), caption);
}

void PreviewListMenu::Copy2Click()
{
    const int row = m_preview->FirstSelectedRow();
    if (row < 0)
        return;
    QGuiApplication::clipboard()->setText(PreviewRowFileName(m_preview->RowCaption(row)));
}

void PreviewListMenu::Sort1Click()
{
    // The collator is made from the current locale on each Sort.
    m_preview->SortRows();
}
