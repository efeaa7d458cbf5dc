// The main window as the rename editor sees it.
#include "editor_host_adapter.h"

#include "ui_main_window.h"
#include "ui_options_window.h"

#include "file_list_model.h"
#include "main_window.h"
#include "options_window.h"
#include "program_windows.h"

QString MainWindowEditorHost::statusText(int panel) const
{
    return m_main->ui->StatusBar1->panelText(panel);
}

void MainWindowEditorHost::setStatusText(int panel, const QString &text)
{
    m_main->ui->StatusBar1->setPanelText(panel, text);
}

int MainWindowEditorHost::listRowCount() const
{
    return m_main->ListModel->count();
}

bool MainWindowEditorHost::listShowsCheckBoxes() const
{
    return m_main->ListModel->checkBoxesShown();
}

void MainWindowEditorHost::clearList()
{
    m_main->ClearList();
}

void MainWindowEditorHost::addListItem(const QString &path)
{
    m_main->AddListItem(path, QString(), QString(), QString());
}

void MainWindowEditorHost::setFolderBoxText(const QString &folder)
{
    m_main->ui->ComboBox1->setEditText(folder);
    m_main->m_folderItemIndex = -1;
}

void MainWindowEditorHost::putUsedFolderOnTop(const QString &folder)
{
    QComboBox *box = m_main->ui->ComboBox1;
    if (box->count() == 0) {
        box->addItem(folder);
    } else if (box->itemText(0) != folder) {
        // One older entry of the folder goes; the folder becomes the newest.
        for (int i = box->count() - 1; i >= 1; --i) {
            if (box->itemText(i) == folder) {
                box->removeItem(i);
                break;
            }
        }
        box->insertItem(0, folder);
    }
    box->setCurrentIndex(0);
    m_main->m_folderItemIndex = 0;
}

void MainWindowEditorHost::listFolderAgain()
{
    m_main->EnumerateFolder();
}

void MainWindowEditorHost::stopHousekeeping()
{
    m_main->Timer2->stop();
}

void MainWindowEditorHost::restartHousekeeping()
{
    m_main->Timer2->start();
}

QToolButton *MainWindowEditorHost::button(Button which) const
{
    Ui::TForm4 &u = *m_main->ui;
    switch (which) {
    case Button::Remove:
        return u.SpeedButton1;
    case Button::Replace:
        return u.SpeedButton2;
    case Button::Insert:
        return u.SpeedButton6;
    case Button::Change:
        return u.SpeedButton7;
    case Button::Extension:
        return u.SpeedButton8;
    case Button::Save:
        return u.SpeedButton9;
    case Button::About:
        return u.SpeedButton5;
    }
    return u.SpeedButton9;
}

QString MainWindowEditorHost::buttonCaption(Button which) const
{
    return button(which)->text();
}

QString MainWindowEditorHost::buttonHint(Button which) const
{
    return button(which)->toolTip();
}

bool MainWindowEditorHost::mainWindowMaximized() const
{
    return m_main->isMaximized();
}

void MainWindowEditorHost::showMainWindowAt(int top)
{
    // The window kept out of sight comes back where it stood at start-up.
    m_main->m_parked = false;
    m_main->move(m_main->x(), top);
    m_main->show();
}

void MainWindowEditorHost::loadOptions()
{
    m_main->LoadOptions();
}

bool MainWindowEditorHost::realtimePreviewOption() const
{
    const TForm7 *options = forms().Form7;
    return options && options->ui->CheckBox15->isChecked();
}

bool MainWindowEditorHost::displayResultOption() const
{
    const TForm7 *options = forms().Form7;
    return options && options->ui->CheckBox3->isChecked();
}
