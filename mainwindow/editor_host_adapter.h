// The main window as the rename editor sees it: the editor's host interface over the main
// window and the Options window.
#pragma once

#include "editor_host.h"

// Only a pointer to this class is held here, so a forward declaration is enough.
class TForm4;

// Each override forwards to the main window, its list and model, folder box, toolbar buttons or
// the program options; the adapter holds no state of its own.
class MainWindowEditorHost : public EditorHost
{
public:
    // The pointer is not owned; every method dereferences it, so the main window must stay alive
    // while the adapter is used.
    explicit MainWindowEditorHost(TForm4 *main) : m_main(main) {}

    QString statusText(int panel) const override;
    void setStatusText(int panel, const QString &text) override;
    int listRowCount() const override;
    bool listShowsCheckBoxes() const override;
    std::vector<SampleRow> listRows() const override;
    void clearList() override;
    void addListItem(const QString &path) override;
    void setRowCaption(int row, const QString &caption) override;
    void setFolderBoxText(const QString &folder) override;
    void putUsedFolderOnTop(const QString &folder) override;
    void listFolderAgain() override;
    void stopHousekeeping() override;
    void restartHousekeeping() override;
    QString buttonCaption(Operation operation) const override;
    QString buttonHint(Operation operation) const override;
    QIcon buttonIcon(Operation operation) const override;
    // The Button overloads read caption and icon by button; unlike operations, they offer no hint.
    QString buttonCaption(Button button) const override;
    QIcon buttonIcon(Button button) const override;
    void loadButtonGlyphs(const std::vector<std::pair<QToolButton *, QString>> &glyphs) override;
    void openWebPage(const QString &page) override;
    bool mainWindowMaximized() const override;
    void showMainWindowAt(int top) override;
    void closeMainWindow() override;
    void loadOptions() override;
    bool realtimePreviewOption() const override;
    bool displayResultOption() const override;
    void setAutoCopyOption(bool on) override;

private:
    // Never checked for null before use.
    TForm4 *m_main;
};
