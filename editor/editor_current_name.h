// The editor's current-name area (NameRow): the display of the sample's name, whose mouse
// selection is copied at once into the input box of the current page and mode, its context
// menu, and its part of the settings snapshot.
#pragma once

#include "run_settings.h"

#include <QWidget>

#include <functional>
#include <memory>

namespace Ui {
class CurrentNameArea;
}
class CurrentNameDisplay;
class EditorPage;
class QAction;
class QMenu;

// What the current-name area asks of the editor around it.
struct CurrentNameLinks
{
    // The page of the current operation; null when none shows.
    std::function<EditorPage *()> CurrentPage;
    // The option "Realtime preview", and the guarded preview refresh.
    std::function<bool()> RealtimeOn;
    std::function<void()> RealtimePreview;
    // Switches the option "Automatically copy to input box when use mouse select".
    std::function<void(bool on)> SetAutoCopyOption;
    // The Rename button's click: Enter in the display renames.
    std::function<void()> Rename;
};

class CurrentNameArea : public QWidget
{
    Q_OBJECT
public:
    explicit CurrentNameArea(QWidget *parent = nullptr);
    ~CurrentNameArea() override;

    void setLinks(CurrentNameLinks links) { m_links = std::move(links); }
    void applyLanguage();

    CurrentNameSettings settings() const;
    // The name shown and its hint (the sample's path); the name alone, its hint kept; the
    // sample's name without its extension; nothing.
    void showName(const QString &name, const QString &hint);
    void showNameText(const QString &name);
    void showSample(const QString &path);
    void clear();
    // Selection length 0, the caret at the selection's start.
    void collapseSelection();

    // The mouse selection, the automatic copy, the refresh when the mouse leaves.
    void RichEdit2MouseDown();
    void RichEdit2SelectionChange();
    void RichEdit2MouseMove();
    void RichEdit2MouseLeave();
    // The context menu.
    void PopupMenu1Popup();
    void CopyC1Click();
    void SelectAllA1Click();
    void Discopy1Click();
    QMenu *PopupMenu1 = nullptr;
    QAction *CopyC1 = nullptr;
    QAction *SelectAllA1 = nullptr;
    QAction *Discopy1 = nullptr;

protected:
    // Enter in the display renames (its key-down handler).
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createMenu();

    std::unique_ptr<Ui::CurrentNameArea> ui;
    CurrentNameLinks m_links;
};
