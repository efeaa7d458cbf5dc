// The input history: the strings used in earlier runs, newest first, kept in the file
// "Newname.txt" in the data folder and shown in the drop-down lists of the editor's six history
// combo boxes.
#pragma once

#include "text_file.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QComboBox;

// DataFolder + "Newname.txt".
QString HistoryFilePath();

// Whether a string may join the history: not empty, and no line break or NUL in it (the file
// holds one entry per line).
bool IsHistoryEntry(const QString &text);

// The list with text put on top and every other entry equal to it without regard to case
// removed.
QStringList HistoryWithEntry(const QStringList &entries, const QString &text);

// What the strings used by a run depend on: the visible page and its inputs.
struct RunInputs
{
    bool insertPage = false;      // Panel2 visible
    bool insertToPosition = true; // RadioButton9 checked, else RadioButton3 "Insert to string"
    bool head = false, end = false, cursor = false; // CheckBox2, CheckBox3, CheckBox4
    QString headText, endText, cursorText;          // ComboBox10, ComboBox11, ComboBox12
    QString insertText;                             // ComboBox9
    bool replacePage = false;                       // Panel6 visible
    QString replaceText;                            // ComboBox8
    bool changePage = false;                        // Panel7 visible
    QString changeText;                             // ComboBox7
};
// The strings a run used, in the order they join the history (the last is the newest); empty
// ones are left out.
QStringList UsedStringsOfRun(const RunInputs &inputs);

class InputHistory
{
public:
    // The six history combos: the master list first (ComboBox10), then its copies ComboBox11,
    // ComboBox12, ComboBox8, ComboBox7, ComboBox9 (the order they are filled in).
    void setCombos(const QList<QComboBox *> &combos);

    // The history size (the Options window's "Listnum", 0..100): read through get, changed
    // through set. Unbound, the size is kept here (default 20).
    void bindHistorySize(std::function<int()> get, std::function<void(int)> set);
    int historySize() const;
    void setHistorySize(int size);

    // Reads the history file; false when it is missing or unreadable (lines empty). The
    // encoding it was read in is kept for the next write.
    bool readFile(QStringList &lines);
    // Writes the history file in the encoding it was last read in (UTF-8 when never read), CR LF
    // after every line; false when it could not be written.
    bool saveFile(const QStringList &lines);
    // saveFile, and on failure one Error box naming the file.
    bool writeFile(const QStringList &lines);
    void deleteFile();

    // The master combo's entries ("" list without combos).
    QStringList entries() const;

    // Fills the combos' lists from the file when it exists; their edit texts stay.
    void LoadHistoryLists();
    // Puts text on top of the history, trims it to the history size and saves it (with size 0
    // the file is deleted and the entry stays in the master list for this run only). Strings
    // that are empty or hold a line break or NUL are not added.
    void AddToHistory(const QString &text);
    // AddToHistory for each string in turn, with one write of the file at the end.
    void AddStringsToHistory(const QStringList &texts);
    // The master list := entries, its copies follow; edit texts stay.
    void setLists(const QStringList &entries);
    // Empties the six lists; edit texts stay.
    void clearLists();
    // Keeps the newest `size` entries of the file (an empty file for 0) and shows them in the
    // combos. False (and no box) when the file could not be written; an unreadable file is left
    // as it is.
    bool trimTo(int size);

private:
    // The list into every combo but the master.
    void spreadToCopies(const QStringList &list);

    QList<QPointer<QComboBox>> m_combos;
    TextEncoding m_encoding = TextEncoding::Utf8;
    std::function<int()> m_getSize;
    std::function<void(int)> m_setSize;
    int m_size = 20;
};

// The one instance.
InputHistory &inputHistory();
// A fresh instance, for tests.
void resetInputHistory();

// Replaces a combo box's drop-down list and leaves its edit text, caret and selection as they were.
void setComboEntries(QComboBox *combo, const QStringList &entries);
