// What the rename editor needs from the main window: its status bar, its list, its folder
// box, its housekeeping timer, its buttons' texts and pictures, its web pages and the
// options. The main window
// implements it; the editor never sees the main window itself.
#pragma once

#include "operations.h"
#include "sample_item.h"

#include <QIcon>
#include <QString>

#include <vector>

class QToolButton;

class EditorHost
{
public:
    // The main window's buttons whose texts or pictures the editor shows, besides those of
    // the operations.
    enum class Button { About, Exit };

    virtual ~EditorHost() = default;

    // Status bar panels: 0 the counts, 1 the result of the last run.
    virtual QString statusText(int panel) const = 0;
    virtual void setStatusText(int panel, const QString &text) = 0;

    // The file list.
    virtual int listRowCount() const = 0;
    virtual bool listShowsCheckBoxes() const = 0;
    // The rows from the top: caption and check mark.
    virtual std::vector<SampleRow> listRows() const = 0;
    virtual void clearList() = 0;
    // Adds a row for the path, its date, size and type read from the file system.
    virtual void addListItem(const QString &path) = 0;
    // A row's caption after its item was renamed.
    virtual void setRowCaption(int row, const QString &caption) = 0;

    // The folder box: its text, the used-folder history (the folder goes to the top and is
    // chosen), and listing the folder box's folder again.
    virtual void setFolderBoxText(const QString &folder) = 0;
    virtual void putUsedFolderOnTop(const QString &folder) = 0;
    virtual void listFolderAgain() = 0;

    // The main window's housekeeping timer, stopped while the editor is open.
    virtual void stopHousekeeping() = 0;
    virtual void restartHousekeeping() = 0;

    // The caption, hint and picture of the button that starts the operation (Save's for both
    // saves and for an operation of no button).
    virtual QString buttonCaption(Operation operation) const = 0;
    virtual QString buttonHint(Operation operation) const = 0;
    virtual QIcon buttonIcon(Operation operation) const = 0;
    virtual QString buttonCaption(Button button) const = 0;
    virtual QIcon buttonIcon(Button button) const = 0;
    // Puts the pictures of the icon set in use with those names on the buttons, as the main
    // window loads its own: a missing picture leaves the button's, and the files that are
    // no pictures are named in one box.
    virtual void loadButtonGlyphs(const std::vector<std::pair<QToolButton *, QString>> &glyphs) = 0;
    // Opens a page of the product's web site ("index", "contact") in the browser.
    virtual void openWebPage(const QString &page) = 0;

    // The main window kept out of sight in an editor-only session: whether it is maximised,
    // and bringing it back at the given top.
    virtual bool mainWindowMaximized() const = 0;
    virtual void showMainWindowAt(int top) = 0;
    // Closes the main window, which ends the program ("Exit automatically after one
    // operation").
    virtual void closeMainWindow() = 0;

    // Options: filling the Options window from the settings file, and the values the editor
    // reads.
    virtual void loadOptions() = 0;
    virtual bool realtimePreviewOption() const = 0;
    virtual bool displayResultOption() const = 0;
    // Switches the option "Automatically copy to input box when use mouse select" as its box
    // in the Options window does; the settings file gets it when that window next saves.
    virtual void setAutoCopyOption(bool on) = 0;
};
