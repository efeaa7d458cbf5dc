// The main window as the rename editor sees it.
#include "editor_host_adapter.h"

#include "file_list_model.h"
#include "icon_sets.h"
#include "main_window.h"
#include "options.h"
#include "options_window.h"
#include "program_windows.h"

QString MainWindowEditorHost::statusText(int panel) const
{
    return m_main->m_list->statusText(panel);
}

void MainWindowEditorHost::setStatusText(int panel, const QString &text)
{
    m_main->m_list->setStatusText(panel, text);
}

// The count comes from the main window's RowCount, not from the model.
int MainWindowEditorHost::listRowCount() const
{
    return m_main->RowCount();
}

bool MainWindowEditorHost::listShowsCheckBoxes() const
{
    return m_main->m_list->model().checkBoxesShown();
}

std::vector<SampleRow> MainWindowEditorHost::listRows() const
{
    // The rows are copied as caption and checked pairs in row order; later list changes do not
    // reach this copy.
    const FileListModel &model = m_main->m_list->model();
    std::vector<SampleRow> rows;
    rows.reserve(size_t(model.count()));
    for (int i = 0; i < model.count(); ++i)
        rows.push_back({model.row(i).caption, model.row(i).checked});
    return rows;
}

void MainWindowEditorHost::clearList()
{
    m_main->ClearList();
}

void MainWindowEditorHost::addListItem(const QString &path)
{
    // Only the path is given; the main window's other three row values are passed as empty
    // strings.
    m_main->AddListItem(path, QString(), QString(), QString());
}

void MainWindowEditorHost::setRowCaption(int row, const QString &caption)
{
    // The caption is set on the list model directly, bypassing the main window's own methods.
    m_main->m_list->model().setCaption(row, caption);
}

void MainWindowEditorHost::setFolderBoxText(const QString &folder)
{
    m_main->m_folderBox->setText(folder);
}

void MainWindowEditorHost::putUsedFolderOnTop(const QString &folder)
{
    m_main->m_folderBox->putOnTop(folder);
}

void MainWindowEditorHost::listFolderAgain()
{
    m_main->EnumerateFolder();
}

void MainWindowEditorHost::stopHousekeeping()
{
    // PauseHousekeeping and ResumeHousekeeping are meant to be called as a pair around the
    // editor's work.
    m_main->PauseHousekeeping();
}

void MainWindowEditorHost::restartHousekeeping()
{
    m_main->ResumeHousekeeping();
}

QString MainWindowEditorHost::buttonCaption(Operation operation) const
{
    // The caption, hint and icon are read live from the toolbar button, so they follow any change
    // made to that button.
    return m_main->ToolbarButton(operation)->text();
}

QString MainWindowEditorHost::buttonHint(Operation operation) const
{
    return m_main->ToolbarButton(operation)->toolTip();
}

QIcon MainWindowEditorHost::buttonIcon(Operation operation) const
{
    return m_main->ToolbarButton(operation)->icon();
}

QString MainWindowEditorHost::buttonCaption(Button which) const
{
    return m_main->ToolbarButton(which)->text();
}

QIcon MainWindowEditorHost::buttonIcon(Button which) const
{
    return m_main->ToolbarButton(which)->icon();
}

void MainWindowEditorHost::loadButtonGlyphs(const std::vector<std::pair<QToolButton *, QString>> &glyphs)
{
    LoadGlyphs(glyphs);
}

void MainWindowEditorHost::openWebPage(const QString &page)
{
    m_main->OpenWebPage(page);
}

bool MainWindowEditorHost::mainWindowMaximized() const
{
    return m_main->isMaximized();
}

void MainWindowEditorHost::showMainWindowAt(int top)
{
    // The window kept out of sight comes back where it stood at start-up.
    m_main->m_parked = false;
    // Only the vertical position is set from top; the window keeps its current x.
    m_main->move(m_main->x(), top);
    m_main->show();
}

void MainWindowEditorHost::closeMainWindow()
{
    m_main->close();
}

void MainWindowEditorHost::loadOptions()
{
    m_main->LoadOptions();
}

bool MainWindowEditorHost::realtimePreviewOption() const
{
    return programOptions().AutoPreview;
}

bool MainWindowEditorHost::displayResultOption() const
{
    // The option the main window keeps as Options3 is the one returned here as displaying the
    // result.
    return programOptions().Options3;
}

void MainWindowEditorHost::setAutoCopyOption(bool on)
{
    // When the Options window exists, the flag goes through its SetOption; without it, only the
    // flag in programOptions() is set.
    if (TForm7 *options = forms().Form7)
        options->SetOption(&ProgramOptions::Autocopy, on);
    else
        programOptions().Autocopy = on;
}
