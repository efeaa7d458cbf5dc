// The base of the operation pages, bold radio captions and the language texts of controls.
#include "editor_page.h"

#include "dialog_keys.h"
#include "editor_state.h"
#include "language_table.h"
#include "run_driver.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

// An empty RealtimeOn link reads as off, so a page without that link never takes a refresh path
// that checks this.
bool EditorPage::realtimeOn() const
{
    return m_links.RealtimeOn && m_links.RealtimeOn();
}

void EditorPage::realtimePreview() const
{
    if (m_links.RealtimePreview)
        m_links.RealtimePreview();
}

void EditorPage::clearPreviewList() const
{
    if (m_links.ClearPreviewList)
        m_links.ClearPreviewList();
}

void EditorPage::collapseNameSelection() const
{
    if (m_links.CollapseNameSelection)
        m_links.CollapseNameSelection();
}

void EditorPage::rename() const
{
    if (m_links.Rename)
        m_links.Rename();
}

void EditorPage::watchInputBoxes(std::initializer_list<QWidget *> boxes)
{
    WatchBoxKeys(this, boxes);
}

// Mouse presses are handed to inputBoxPressed, and false is returned, so the box still gets its
// own press. Only key press and release go on from there, and only for boxes that renamesOnEnter
// accepts. Keys other than Enter, and auto-repeated Enter, pass through untouched.
bool EditorPage::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress) {
        // A press in an input box chooses the target of the automatic copy.
        inputBoxPressed(watched);
        return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    // A history combo receives the keys typed into its line edit.
    if (const auto *combo = qobject_cast<const QComboBox *>(watched); combo && combo->lineEdit())
        watched = combo->lineEdit();
    if (!renamesOnEnter(watched))
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (!IsEnterKey(key) || key->isAutoRepeat())
        return false;
    // Both halves of Enter are consumed, but only the press renames, so one keystroke gives one
    // rename and the box sees neither event.
    if (type == QEvent::KeyPress)
        rename();
    return true;
}

void EditorPage::autoCopyBoxPressed(int target) const
{
    editorState().AutoCopyTarget = target;
    collapseNameSelection();
}

// With an empty combo nothing happens: no refresh, and the focus and caret are left alone.
// Otherwise the caret is read before the refresh, and the focus and caret are put back after it.
void EditorPage::refreshKeepingCaret(QComboBox *combo) const
{
    if (combo->currentText().isEmpty())
        return;
    const int caret = combo->lineEdit()->cursorPosition();
    realtimePreview();
    combo->setFocus();
    combo->lineEdit()->setCursorPosition(caret);
}

// setFont is skipped when the weight already matches, so calling this repeatedly on a radio group
// does not reset an unchanged font.
void setBoldCaption(QWidget *button, bool bold)
{
    QFont font = button->font();
    if (font.bold() == bold)
        return;
    font.setBold(bold);
    button->setFont(font);
}

void boldCheckedRadio(std::initializer_list<QRadioButton *> group)
{
    for (QRadioButton *radio : group)
        setBoldCaption(radio, radio->isChecked());
}

// A caption goes to the first matching kind: button text, then label text, then group title. Other
// widget kinds get no caption but can still get a hint. A number of 0 skips that text.
void applyTexts(std::initializer_list<ControlTexts> rows)
{
    for (const ControlTexts &row : rows) {
        if (row.caption) {
            const QString text = GetLangText(row.caption);
            if (auto *button = qobject_cast<QAbstractButton *>(row.widget))
                button->setText(text);
            else if (auto *label = qobject_cast<QLabel *>(row.widget))
                label->setText(text);
            else if (auto *group = qobject_cast<QGroupBox *>(row.widget))
                group->setTitle(text);
        }
        if (row.hint)
            row.widget->setToolTip(GetLangText(row.hint));
    }
}

// Item i gets text number first + i. With first 50 and three items, the texts are 50, 51 and 52.
// The item count and the current index do not change.
void applyItemTexts(QComboBox *box, int first)
{
    for (int i = 0; i < box->count(); ++i)
        box->setItemText(i, GetLangText(first + i));
}

// The first row whose input matches wins, so a repeated input returns its earlier widget.
QWidget *pickInput(DriverInput input, std::initializer_list<std::pair<DriverInput, QWidget *>> rows)
{
    for (const auto &[name, widget] : rows) {
        if (name == input)
            return widget;
    }
    return nullptr;
}
