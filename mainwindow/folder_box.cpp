// The folder box.
#include "folder_box.h"

#include "main_state.h"

#include <QComboBox>

FolderBox::FolderBox(QComboBox *box) : m_box(box) {}

QString FolderBox::text() const
{
    return m_box->currentText();
}

void FolderBox::setText(const QString &text)
{
    m_box->setEditText(text);
    // -1 means no chosen item.
    m_chosen = -1;
    m_typed = false;
}

void FolderBox::showText(const QString &text)
{
    m_box->setEditText(text);
    m_typed = false;
}

void FolderBox::itemPicked()
{
    // currentIndex is -1 when no item is current.
    m_chosen = m_box->currentIndex();
    m_typed = false;
}

bool FolderBox::hasChosenItem() const
{
    // The index is also checked against the count, since items can be removed after the choice.
    return m_chosen != -1 && m_chosen < m_box->count();
}

bool FolderBox::takeChosenItem()
{
    if (!hasChosenItem())
        return false;
    m_box->setEditText(m_box->itemText(m_chosen));
    m_typed = false;
    return true;
}

void FolderBox::deleteChosenItem()
{
    if (!hasChosenItem())
        return;
    // The text is kept so removing the item does not change what the box shows.
    const QString text = m_box->currentText();
    m_box->removeItem(m_chosen);
    setText(text);
}

void FolderBox::droppedDown()
{
    // closedUp puts this text back unless FolderTextSetByProgram is set before the list closes.
    mainState().FolderTextBeforeDropDown = m_box->currentText();
    mainState().FolderTextSetByProgram = false;
    // The typed state is kept with the text so it comes back with it.
    m_typedBeforeDropDown = m_typed;
}

void FolderBox::closedUp()
{
    if (!mainState().FolderTextSetByProgram) {
        m_box->setEditText(mainState().FolderTextBeforeDropDown);
        m_typed = m_typedBeforeDropDown;
    }
}

QStringList FolderBox::items() const
{
    QStringList folders;
    for (int i = 0; i < m_box->count(); ++i)
        folders.append(m_box->itemText(i));
    return folders;
}

void FolderBox::fillHistory(const QStringList &folders)
{
    // A list that already holds items is left alone, so the history is filled at most once.
    if (m_box->count() != 0)
        return;
    const QString text = m_box->currentText();
    m_box->addItems(folders);
    // No item becomes current, and the text is put back as it was.
    m_box->setCurrentIndex(-1);
    m_box->setEditText(text);
}

void FolderBox::clearHistory()
{
    const QString text = m_box->currentText();
    // Removed from the end so the indexes still to come stay valid.
    for (int i = m_box->count() - 1; i >= 0; --i)
        m_box->removeItem(i);
    m_box->setEditText(text);
}

void FolderBox::putOnTop(const QString &folder)
{
    if (m_box->count() == 0) {
        m_box->addItem(folder);
    } else if (m_box->itemText(0) != folder) {
        // Item 0 is already known to differ, so the search starts at 1 and removes the first older
        // copy it finds.
        for (int i = m_box->count() - 1; i >= 1; --i) {
            if (m_box->itemText(i) == folder) {
                m_box->removeItem(i);
                break;
            }
        }
        m_box->insertItem(0, folder);
    }
    // The folder becomes the current item and the chosen one, and the text counts as not typed.
    m_box->setCurrentIndex(0);
    m_chosen = 0;
    m_typed = false;
}
