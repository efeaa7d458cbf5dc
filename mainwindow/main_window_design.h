// The main window's parts made in code rather than in its form: the list's context menu and
// the Path button's menu, the Files button's dialog, the toolbar's built-in pictures, and the
// labels taken from the language table.
#pragma once

#include "operations.h"
#include "prompter.h"

#include <QList>

namespace Ui {
class TForm4;
}
class FileListModel;
class QAction;
class QMenu;
class QObject;
class QStyle;
class QTimer;
class QToolButton;
class QWidget;

// The two menus and their items, each named as designed.
struct ListMenus
{
    // The list's context menu.
    QMenu *PopupMenu2 = nullptr;
    QAction *Edit17 = nullptr;
    QMenu *anothersession1 = nullptr;
    QAction *Remove2 = nullptr, *Replace1 = nullptr, *Insert1 = nullptr, *Change1 = nullptr,
            *Extension1 = nullptr, *Save1 = nullptr;
    QAction *Remove1 = nullptr, *Refresh1 = nullptr, *Sortbyname1 = nullptr;
    QAction *CheckAll1 = nullptr, *UncheckAll1 = nullptr, *Inversecheck1 = nullptr,
            *OnlyCheckthese1 = nullptr, *OnlyUncheckthese1 = nullptr, *CheckThese1 = nullptr,
            *UncheckThese1 = nullptr;
    QAction *SelectAll1 = nullptr, *Inverseselect1 = nullptr;
    QAction *Open1 = nullptr, *Openfolder1 = nullptr, *Copy1 = nullptr;
    QAction *Createnewfolder1 = nullptr, *Property1 = nullptr, *DeleteFile1 = nullptr;
    QAction *Clear1 = nullptr, *Add1 = nullptr;

    // The Path button's quick-access menu; its items carry their tag as data.
    QMenu *PopupMenu3 = nullptr;
    QAction *Music1 = nullptr, *Pictures1 = nullptr, *Desktop1 = nullptr, *Documents1 = nullptr,
            *N5 = nullptr;
};

// The window's controls of each operation of the menus (MenuOperations), in menu order: its
// toolbar button and its "another session" item.
struct OperationControls
{
    Operation operation;
    QToolButton *button;
    QAction *sessionItem;
};
QList<OperationControls> MenuOperationControls(const Ui::TForm4 &ui, const ListMenus &menus);

// Sets up the designed controls where the form cannot: the list's column widths (widened
// where the font needs more room), the status bar's panels, the folder box (no completion,
// drops go to the window), the hidden copy of the built-in language table, and the small
// controls lying over the list.
void PrepareMainWindowControls(Ui::TForm4 &ui);

// A timer of the window with its designed name and interval, not running.
QTimer *CreateTimer(QObject *window, const char *name, int interval);

// Keeps the check-all box over the left end of the list's header and the empty-folder panel
// in the middle of the list (the folder box fills its panel by layout).
void PlaceListOverlays(Ui::TForm4 &ui);

// The window's caption: the plain name for the empty files list, else what the list holds.
QString MainWindowCaption(bool filesMode, int rows);

// Makes both menus with their design captions, owned by the window.
ListMenus CreateListMenus(QWidget *window);

// The context menu's state when it opens: by the list's mode, its rows and the selected rows.
void UpdateListMenu(const ListMenus &menus, bool filesMode, int rows, int selected, bool checkBoxes);

// The menu's part of the check-box option: the check items show with the list's check boxes,
// the selection items instead of them.
void ShowCheckItems(const ListMenus &menus, bool checkBoxes);

// The design of the Files button's open-file dialog: its title, default extension and filters.
OpenFilesRequest FilesDialogDesign();

// The standard pictures of the toolbar buttons, until an icon set replaces them.
void SetBuiltInPictures(Ui::TForm4 &ui, const QStyle *style);

// Every label of the main window, its menus, the list's column captions and the Files
// dialog's title from the language table; the captioned buttons then take the width their
// captions need.
void ApplyMainWindowTexts(Ui::TForm4 &ui, QWidget *window, const ListMenus &menus, FileListModel *model,
                          OpenFilesRequest &filesDialog);
