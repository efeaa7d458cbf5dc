// The folder box: its text names the folder to list, its items are the used-folder history.
// It remembers the history item the user chose until the text is typed over or set by code,
// and puts its text back when its list closes without a choice.
#pragma once

#include <QString>
#include <QStringList>

class QComboBox;

class FolderBox
{
public:
    explicit FolderBox(QComboBox *box);

    QString text() const;
    // Whether the text is one the user typed, rather than one the program put there or an
    // item of the history: only a typed text is trimmed before it is listed.
    bool textTyped() const { return m_typed; }
    // Sets the text; the chosen item is forgotten.
    void setText(const QString &text);
    // Sets the text and keeps the chosen item.
    void showText(const QString &text);

    // The user picked an item from the list / typed into the box.
    void itemPicked();
    void typed()
    {
        m_chosen = -1;
        m_typed = true;
    }
    // Enter: the chosen item's text becomes the box's text; false when none is chosen.
    bool takeChosenItem();
    // Del: the chosen item leaves the history, the text stays.
    void deleteChosenItem();
    // The list drops down: its text is kept in FolderTextBeforeDropDown and
    // FolderTextSetByProgram cleared. It closes up: without a pick in between (the flag still
    // clear) the kept text comes back.
    void droppedDown();
    void closedUp();

    QStringList items() const;
    // Fills the history from the settings file, only into an empty list; neither picks an
    // item nor changes the text.
    void fillHistory(const QStringList &folders);
    // Empties the history, keeping the text.
    void clearHistory();
    // The folder becomes the newest history item and the chosen one (an older item of it goes).
    void putOnTop(const QString &folder);

private:
    bool hasChosenItem() const;

    QComboBox *m_box;
    int m_chosen = -1;
    bool m_typed = false;
    bool m_typedBeforeDropDown = false;
};
