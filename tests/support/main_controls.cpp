// Finding the windows' controls by name.
#include "main_controls.h"

#include "file_list_model.h"
#include "main_window.h"
#include "options_window.h"

#include <gtest/gtest.h>

// Searches all descendants with that object name, not just direct children, and returns the first
// whose class is type or derives from it. When none matches, it records a non-fatal test failure
// and returns null, so the test goes on with a null control.
QObject *findNamedChild(const QObject *window, const char *name, const QMetaObject &type)
{
    for (QObject *child : window->findChildren<QObject *>(QString::fromLatin1(name))) {
        if (type.cast(child))
            return child;
    }
    ADD_FAILURE() << "no " << type.className() << " named " << name;
    return nullptr;
}

MainControls FindMainControls(const TForm4 *w)
{
    MainControls c;
// FIND stores into the field of c named like the control, so each field name must equal its object
// name in the window. The macro stays defined until the end of FindOptionsControls, which reuses
// it.
#define FIND(type, name) c.name = namedChild<type>(w, #name)
    FIND(QComboBox, ComboBox1);
    FIND(FileListView, ListView1);
    // The model is taken from the view rather than searched by name, and stays null when the view
    // is missing.
    c.ListModel = c.ListView1 ? c.ListView1->listModel() : nullptr;
    FIND(QCheckBox, CheckBox1);
    FIND(QCheckBox, CheckBox2);
    FIND(QLabel, Panel20);
    FIND(QWidget, Panel2);
    FIND(StatusBar, StatusBar1);
    FIND(QPlainTextEdit, RichEdit1);
    FIND(QToolButton, SpeedButton1);
    FIND(QToolButton, SpeedButton2);
    FIND(QToolButton, SpeedButton3);
    FIND(QToolButton, SpeedButton4);
    FIND(QToolButton, SpeedButton5);
    FIND(QToolButton, SpeedButton6);
    FIND(QToolButton, SpeedButton7);
    FIND(QToolButton, SpeedButton8);
    FIND(QToolButton, SpeedButton9);
    FIND(QToolButton, SpeedButton10);
    FIND(QToolButton, SpeedButton11);
    FIND(QToolButton, SpeedButton13);
    FIND(QToolButton, SpeedButton14);
    FIND(QToolButton, SpeedButton15);
    FIND(QToolButton, SpeedButton16);
    FIND(QToolButton, SpeedButton17);
    FIND(QToolButton, SpeedButton30);
    FIND(QTimer, Timer1);
    FIND(QTimer, Timer2);
    FIND(QTimer, Timer3);
    FIND(QTimer, Timer4);
    FIND(QTimer, Timer5);
    FIND(QMenu, PopupMenu2);
    FIND(QMenu, anothersession1);
    FIND(QMenu, PopupMenu3);
    FIND(QAction, Edit17);
    FIND(QAction, Remove2);
    FIND(QAction, Replace1);
    FIND(QAction, Insert1);
    FIND(QAction, Change1);
    FIND(QAction, Extension1);
    FIND(QAction, Save1);
    FIND(QAction, Remove1);
    FIND(QAction, Refresh1);
    FIND(QAction, Sortbyname1);
    FIND(QAction, CheckAll1);
    FIND(QAction, UncheckAll1);
    FIND(QAction, Inversecheck1);
    FIND(QAction, OnlyCheckthese1);
    FIND(QAction, OnlyUncheckthese1);
    FIND(QAction, CheckThese1);
    FIND(QAction, UncheckThese1);
    FIND(QAction, SelectAll1);
    FIND(QAction, Inverseselect1);
    FIND(QAction, Open1);
    FIND(QAction, Openfolder1);
    FIND(QAction, Copy1);
    FIND(QAction, Createnewfolder1);
    FIND(QAction, Property1);
    FIND(QAction, DeleteFile1);
    FIND(QAction, Clear1);
    FIND(QAction, Add1);
    FIND(QAction, Music1);
    FIND(QAction, Pictures1);
    FIND(QAction, Desktop1);
    FIND(QAction, Documents1);
    return c;
}

OptionsControls FindOptionsControls(const TForm7 *w)
{
    OptionsControls c;
    // Here c is an OptionsControls, so the same macro fills the Options window's fields, which may
    // share names with the main window's.
    FIND(QTabWidget, PageControl1);
    FIND(QWidget, TabSheet3);
    FIND(QCheckBox, CheckBox1);
    FIND(QCheckBox, CheckBox2);
    FIND(QCheckBox, CheckBox3);
    FIND(QCheckBox, CheckBox4);
    FIND(QCheckBox, CheckBox5);
    FIND(QCheckBox, CheckBox6);
    FIND(QCheckBox, CheckBox7);
    FIND(QCheckBox, CheckBox8);
    FIND(QCheckBox, CheckBox9);
    FIND(QCheckBox, CheckBox10);
    FIND(QCheckBox, CheckBox11);
    FIND(QCheckBox, CheckBox12);
    FIND(QCheckBox, CheckBox13);
    FIND(QCheckBox, CheckBox14);
    FIND(QCheckBox, CheckBox15);
    FIND(QCheckBox, CheckBox16);
    FIND(QLineEdit, Edit1);
    FIND(QLineEdit, Edit2);
    FIND(QLineEdit, Edit3);
    FIND(UpDown, UpDown1);
    FIND(UpDown, UpDown2);
    FIND(UpDown, UpDown3);
    FIND(QListWidget, ListView1);
    FIND(QListWidget, ListView2);
    FIND(QPushButton, Button1);
    FIND(QPushButton, Button2);
#undef FIND
    return c;
}
