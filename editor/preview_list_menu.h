// The context menu of the Preview window's list: show a listed name in the editor's
// current-name display, copy a file name, sort the rows.
#pragma once

#include <QMenu>

class QAction;
class TForm6;

// The file-name part of a row's caption: everything after its last "/", or the whole
// caption when it has none.
QString PreviewRowFileName(const QString &caption);

class PreviewListMenu : public QMenu
{
    Q_OBJECT
public:
    // A menu of the owner (the editor) attached to the Preview window's list.
    PreviewListMenu(TForm6 *preview, QWidget *owner);

    QAction *Transfer1 = nullptr; // "Show On"
    QAction *Copy2 = nullptr;     // "Copy Filename"
    QAction *Sort1 = nullptr;     // "Sort"

    // "Show On" and "Copy Filename" need a selected row; "Sort" is always there.
    void PopupMenu3Popup();
    // The first selected row's name into the current-name display (through showOn).
    void Transfer1Click();
    // The first selected row's file name onto the clipboard as text.
    void Copy2Click();
    // Every row, notices included, in ascending order of its caption.
    void Sort1Click();

signals:
    // The current-name display's first line and hint: the base name of the row's item and
    // the row's caption. The item chosen for the run does not change.
    void showOn(const QString &baseName, const QString &caption);

private:
    TForm6 *m_preview;
};
