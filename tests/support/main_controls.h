// The controls of the main window and the Options window as a test reaches them: found by
// their names, as a user of the window sees them, never through a window's private form.
#pragma once

#include "file_list_view.h"
#include "status_bar.h"
#include "up_down.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

// Only forward declarations are needed, because these types are used only as pointers here.
class FileListModel;
class TForm4;
class TForm7;

// The child of a window with that name and type; a missing one fails the test.
QObject *findNamedChild(const QObject *window, const char *name, const QMetaObject &type);
// A static cast is enough because findNamedChild has already checked the class through the
// meta-object, and null passes through as null. T must be a QObject type.
template<typename T>
T *namedChild(const QObject *window, const char *name)
{
    return static_cast<T *>(findNamedChild(window, name, T::staticMetaObject));
}

// Each field points to the main-window control whose object name equals the field's name. A
// control that is not found leaves its field null. The pointers are not owned and dangle once the
// window is destroyed.
struct MainControls
{
    QComboBox *ComboBox1 = nullptr;
    FileListView *ListView1 = nullptr;
    // This field is the model of ListView1, not a named child.
    FileListModel *ListModel = nullptr;
    QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr;
    QLabel *Panel20 = nullptr;
    QWidget *Panel2 = nullptr;
    StatusBar *StatusBar1 = nullptr;
    QPlainTextEdit *RichEdit1 = nullptr;
    QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr,
                *SpeedButton4 = nullptr, *SpeedButton5 = nullptr, *SpeedButton6 = nullptr,
                *SpeedButton7 = nullptr, *SpeedButton8 = nullptr, *SpeedButton9 = nullptr,
                *SpeedButton10 = nullptr, *SpeedButton11 = nullptr, *SpeedButton13 = nullptr,
                *SpeedButton14 = nullptr, *SpeedButton15 = nullptr, *SpeedButton16 = nullptr,
                *SpeedButton17 = nullptr, *SpeedButton30 = nullptr;
    QTimer *Timer1 = nullptr, *Timer2 = nullptr, *Timer3 = nullptr, *Timer4 = nullptr, *Timer5 = nullptr;
    QMenu *PopupMenu2 = nullptr, *anothersession1 = nullptr, *PopupMenu3 = nullptr;
    QAction *Edit17 = nullptr, *Remove2 = nullptr, *Replace1 = nullptr, *Insert1 = nullptr,
            *Change1 = nullptr, *Extension1 = nullptr, *Save1 = nullptr, *Remove1 = nullptr,
            *Refresh1 = nullptr, *Sortbyname1 = nullptr, *CheckAll1 = nullptr, *UncheckAll1 = nullptr,
            *Inversecheck1 = nullptr, *OnlyCheckthese1 = nullptr, *OnlyUncheckthese1 = nullptr,
            *CheckThese1 = nullptr, *UncheckThese1 = nullptr, *SelectAll1 = nullptr,
            *Inverseselect1 = nullptr, *Open1 = nullptr, *Openfolder1 = nullptr, *Copy1 = nullptr,
            *Createnewfolder1 = nullptr, *Property1 = nullptr, *DeleteFile1 = nullptr, *Clear1 = nullptr,
            *Add1 = nullptr, *Music1 = nullptr, *Pictures1 = nullptr, *Desktop1 = nullptr,
            *Documents1 = nullptr;
};
// Fills every field through namedChild; each missing control adds one test failure.
MainControls FindMainControls(const TForm4 *window);

// The Options window's controls, filled by name through FindOptionsControls in the same way and
// with the same null for any missing control.
struct OptionsControls
{
    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet3 = nullptr;
    QCheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr, *CheckBox3 = nullptr, *CheckBox4 = nullptr,
              *CheckBox5 = nullptr, *CheckBox6 = nullptr, *CheckBox7 = nullptr, *CheckBox8 = nullptr,
              *CheckBox9 = nullptr, *CheckBox10 = nullptr, *CheckBox11 = nullptr, *CheckBox12 = nullptr,
              *CheckBox13 = nullptr, *CheckBox14 = nullptr, *CheckBox15 = nullptr, *CheckBox16 = nullptr;
    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr;
    UpDown *UpDown1 = nullptr, *UpDown2 = nullptr, *UpDown3 = nullptr;
    QListWidget *ListView1 = nullptr, *ListView2 = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr;
};
OptionsControls FindOptionsControls(const TForm7 *window);
