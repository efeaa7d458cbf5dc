// The input history: its file, its order and size, and the combo boxes that show it.
#include "input_history.h"

#include "main_state.h"
#include "save_failure.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>

QString HistoryFilePath()
{
    return mainState().DataFolder + QStringLiteral("Newname.txt");
}

bool IsHistoryEntry(const QString &text)
{
    return !text.isEmpty() && !text.contains(u'\r') && !text.contains(u'\n') && !text.contains(QChar(0));
}

QStringList HistoryWithEntry(const QStringList &entries, const QString &text)
{
    QStringList result{text};
    for (const QString &entry : entries) {
        if (entry.compare(text, Qt::CaseInsensitive) != 0)
            result.append(entry);
    }
    return result;
}

QStringList UsedStringsOfRun(const RunInputs &in)
{
    QStringList used;
    auto use = [&used](bool wanted, const QString &text) {
        if (wanted && !text.isEmpty())
            used.append(text);
    };
    if (in.insertPage) {
        if (in.insertToPosition) {
            use(in.head, in.headText);
            use(in.end, in.endText);
            use(in.cursor, in.cursorText);
        } else {
            use(true, in.insertText);
        }
    }
    use(in.replacePage, in.replaceText);
    use(in.changePage, in.changeText);
    return used;
}

void setComboEntries(QComboBox *combo, const QStringList &entries)
{
    if (!combo)
        return;
    QLineEdit *edit = combo->lineEdit();
    if (!edit) {
        combo->clear();
        combo->addItems(entries);
        return;
    }
    // Filling an empty list makes its first entry current and shows it; the edit field is put
    // back as it was, quietly, so no input handler takes it for an edit.
    const QString text = edit->text();
    const int cursor = edit->cursorPosition();
    const int selectionStart = edit->selectionStart();
    const int selectionLength = int(edit->selectedText().size());
    const QSignalBlocker blockCombo(combo);
    const QSignalBlocker blockEdit(edit);
    combo->clear();
    combo->addItems(entries);
    combo->setCurrentIndex(-1);
    if (edit->text() != text)
        edit->setText(text);
    if (selectionLength > 0 && cursor == selectionStart)
        edit->setSelection(selectionStart + selectionLength, -selectionLength);
    else if (selectionLength > 0)
        edit->setSelection(selectionStart, selectionLength);
    else
        edit->setCursorPosition(cursor);
}

void InputHistory::setCombos(const QList<QComboBox *> &combos)
{
    m_combos.clear();
    for (QComboBox *combo : combos)
        m_combos.append(combo);
}

void InputHistory::bindHistorySize(std::function<int()> get, std::function<void(int)> set)
{
    m_getSize = std::move(get);
    m_setSize = std::move(set);
}

int InputHistory::historySize() const
{
    return m_getSize ? m_getSize() : m_size;
}

void InputHistory::setHistorySize(int size)
{
    size = std::clamp(size, 0, 100);
    if (m_setSize)
        m_setSize(size);
    else
        m_size = size;
}

bool InputHistory::readFile(QStringList &lines)
{
    TextEncoding encoding;
    if (!readTextLines(HistoryFilePath(), lines, encoding))
        return false;
    m_encoding = encoding;
    return true;
}

bool InputHistory::saveFile(const QStringList &lines)
{
    return writeTextLines(HistoryFilePath(), lines, m_encoding);
}

bool InputHistory::writeFile(const QStringList &lines)
{
    if (saveFile(lines))
        return true;
    ShowSaveFailure(HistoryFilePath());
    return false;
}

void InputHistory::deleteFile()
{
    const QString path = HistoryFilePath();
    if (QFile::exists(path))
        QFile::remove(path);
}

QStringList InputHistory::entries() const
{
    QStringList list;
    QComboBox *master = m_combos.value(0);
    if (master) {
        for (int i = 0; i < master->count(); ++i)
            list.append(master->itemText(i));
    }
    return list;
}

void InputHistory::spreadToCopies(const QStringList &list)
{
    for (qsizetype i = 1; i < m_combos.size(); ++i)
        setComboEntries(m_combos.at(i), list);
}

void InputHistory::LoadHistoryLists()
{
    if (!QFile::exists(HistoryFilePath()))
        return;
    QStringList lines;
    if (!readFile(lines))
        return; // an unreadable file leaves the lists as they are
    setLists(lines);
}

void InputHistory::AddToHistory(const QString &text)
{
    AddStringsToHistory({text});
}

void InputHistory::AddStringsToHistory(const QStringList &texts)
{
    // Without the combos (not yet made) the file is the history, so nothing stored is dropped.
    QStringList list;
    if (m_combos.value(0))
        list = entries();
    else if (QFile::exists(HistoryFilePath()) && !readFile(list))
        return;
    bool added = false;
    for (const QString &text : texts) {
        if (!IsHistoryEntry(text))
            continue;
        list = HistoryWithEntry(list, text);
        added = true;
    }
    if (!added)
        return;
    list.removeAll(QString());
    const int size = historySize();
    if (size != 0) {
        while (list.size() > size)
            list.removeLast();
    }
    setComboEntries(m_combos.value(0), list);
    if (size == 0) {
        // No history is kept on disk; the entry stays in the master list for this run.
        deleteFile();
        return;
    }
    // A failed write leaves the lists as they are now, so the entry is not lost for this run.
    writeFile(list);
    spreadToCopies(list);
}

void InputHistory::setLists(const QStringList &list)
{
    setComboEntries(m_combos.value(0), list);
    spreadToCopies(list);
}

void InputHistory::clearLists()
{
    for (const QPointer<QComboBox> &combo : std::as_const(m_combos))
        setComboEntries(combo, {});
}

bool InputHistory::trimTo(int size)
{
    QStringList lines;
    if (QFile::exists(HistoryFilePath())) {
        if (!readFile(lines))
            return true; // an unreadable history is left as it is
    } else {
        lines = entries();
    }
    while (lines.size() > std::max(size, 0))
        lines.removeLast();
    const bool saved = saveFile(lines);
    setLists(lines);
    return saved;
}

static InputHistory &instance()
{
    static InputHistory history;
    return history;
}

InputHistory &inputHistory()
{
    return instance();
}

void resetInputHistory()
{
    instance() = InputHistory();
}
