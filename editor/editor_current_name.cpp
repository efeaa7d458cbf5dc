// The current-name area's handlers: a mouse selection copied at once into the input box of the
// current page and mode, the insert position clicked for the CURSOR text, one preview refresh
// when the mouse leaves the display, and the display's context menu.
#include "editor_current_name.h"

#include "ui_editor_current_name.h"

#include "dialog_keys.h"
#include "editor_page.h"
#include "editor_state.h"
#include "file_texts.h"
#include "language_table.h"
#include "options.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>

// Shows the sample's name in a display whose mouse actions reach the editor through
// CurrentNameLinks. A press marks a selection in progress and may record the insert position; each
// selection change or move copies the selected text into the current page's auto-copy box; leaving
// the display ends the selection and may refresh the preview once. The editor-state flag
// SelectingCurrentName ties these together: it is set only on a press and cleared on leaving, so a
// change is copied only between those two. Enter in the display renames, and its context menu
// copies, selects all or switches the auto-copy option.
CurrentNameArea::CurrentNameArea(QWidget *parent)
    : QWidget(parent), ui(std::make_unique<Ui::CurrentNameArea>())
{
    ui->setupUi(this);
    CurrentNameDisplay *display = ui->RichEdit2;
    connect(display, &CurrentNameDisplay::mousePressed, this, &CurrentNameArea::RichEdit2MouseDown);
    connect(display, &QLineEdit::selectionChanged, this, &CurrentNameArea::RichEdit2SelectionChange);
    connect(display, &CurrentNameDisplay::mouseMoved, this, &CurrentNameArea::RichEdit2MouseMove);
    connect(display, &CurrentNameDisplay::mouseLeft, this, &CurrentNameArea::RichEdit2MouseLeave);
    // The filter takes Enter in the display for the rename.
    display->installEventFilter(this);
    createMenu();
}

CurrentNameArea::~CurrentNameArea() = default;

void CurrentNameArea::createMenu()
{
    CurrentNameDisplay *display = ui->RichEdit2;
    // Parented to the display, the menu is deleted with it; its items' enabled states and the
    // auto-copy caption are set each time it is about to show.
    PopupMenu1 = new QMenu(display);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    auto item = [this](const char *name, const QString &caption, void (CurrentNameArea::*handler)()) {
        QAction *action = PopupMenu1->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    CopyC1 = item("CopyC1", QStringLiteral("Copy(&C)"), &CurrentNameArea::CopyC1Click);
    SelectAllA1 = item("SelectAllA1", QStringLiteral("Select All(&A)"), &CurrentNameArea::SelectAllA1Click);
    Discopy1 = item("Discopy1", QStringLiteral("Disable automatic copy"), &CurrentNameArea::Discopy1Click);
    connect(PopupMenu1, &QMenu::aboutToShow, this, &CurrentNameArea::PopupMenu1Popup);
    // popup needs global coordinates, so the display-local request position is mapped first.
    connect(display, &QWidget::customContextMenuRequested, this,
            [this, display](const QPoint &pos) { PopupMenu1->popup(display->mapToGlobal(pos)); });
}

void CurrentNameArea::applyLanguage()
{
    ui->Label23->setText(GetLangText(38));
}

CurrentNameSettings CurrentNameArea::settings() const
{
    // Without a selection its start is the caret.
    CurrentNameSettings name;
    const QLineEdit *display = ui->RichEdit2;
    name.Text = display->text();
    // E.g. the caret at 4 with nothing selected gives SelStart 4, SelLength 0 and an empty
    // SelText.
    name.SelStart = display->hasSelectedText() ? display->selectionStart() : display->cursorPosition();
    name.SelLength = display->hasSelectedText() ? int(display->selectedText().size()) : 0;
    name.SelText = display->selectedText();
    // The insert position is the one stored on the last press, not the current caret.
    name.InsertCursorPos = editorState().InsertCursorPos;
    return name;
}

void CurrentNameArea::showName(const QString &name, const QString &hint)
{
    ui->RichEdit2->setText(name);
    ui->RichEdit2->setToolTip(hint);
}

void CurrentNameArea::showNameText(const QString &name)
{
    ui->RichEdit2->setText(name);
}

void CurrentNameArea::showSample(const QString &path)
{
    showName(ExtractBaseName(path), path);
}

void CurrentNameArea::clear()
{
    ui->RichEdit2->clear();
}

void CurrentNameArea::collapseSelection()
{
    ui->RichEdit2->collapseSelection();
}

bool CurrentNameArea::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Only key events of the display are handled; all other events pass on.
    if (watched != ui->RichEdit2 || (type != QEvent::KeyPress && type != QEvent::KeyRelease))
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    // Other keys and auto-repeats pass on to the display, so holding Enter down renames only once.
    if (!IsEnterKey(key) || key->isAutoRepeat())
        return false;
    // Both press and release of Enter are swallowed, but only the press renames: one stroke, one
    // rename.
    if (type == QEvent::KeyPress && m_links.Rename)
        m_links.Rename();
    return true;
}

void CurrentNameArea::RichEdit2MouseDown()
{
    EditorState &e = editorState();
    e.SelectingCurrentName = true;
    // The caret stands at the pressed character: the CURSOR text goes before it.
    const EditorPage *page = m_links.CurrentPage ? m_links.CurrentPage() : nullptr;
    // The stored position is one more than selStart: a press before the fourth character (selStart
    // 3) stores 4.
    if (page && page->takesInsertPosition())
        e.InsertCursorPos = ui->RichEdit2->selStart() + 1;
}

void CurrentNameArea::RichEdit2SelectionChange()
{
    // Copies only with Autocopy on, during a mouse selection and for a non-empty selection, so a
    // plain click leaves the input box untouched.
    if (!programOptions().Autocopy || !editorState().SelectingCurrentName || ui->RichEdit2->selLength() == 0)
        return;
    const EditorPage *page = m_links.CurrentPage ? m_links.CurrentPage() : nullptr;
    if (!page)
        return;
    const QString selected = ui->RichEdit2->selectedText();
    // The page picks the box by the remembered AutoCopyTarget; a null box, or one that is neither
    // a line edit nor a combo, gets nothing.
    QWidget *box = page->autoCopyBox(editorState().AutoCopyTarget);
    if (auto *edit = qobject_cast<QLineEdit *>(box))
        edit->setText(selected);
    else if (auto *combo = qobject_cast<QComboBox *>(box))
        combo->setEditText(selected); // not an edit of the user's: no delayed refresh is armed
}

void CurrentNameArea::RichEdit2MouseMove()
{
    // A move runs the same copy, under the same conditions.
    RichEdit2SelectionChange();
}

void CurrentNameArea::RichEdit2MouseLeave()
{
    EditorState &e = editorState();
    if (!e.SelectingCurrentName)
        return;
    // Cleared before any refresh, so later leaves without a new press return above: one refresh at
    // most per selection.
    e.SelectingCurrentName = false;
    if (!m_links.RealtimeOn || !m_links.RealtimeOn())
        return;
    const EditorPage *page = m_links.CurrentPage ? m_links.CurrentPage() : nullptr;
    // The page decides from the selection length whether a refresh is wanted.
    if (page && page->leaveRefreshWanted(ui->RichEdit2->selLength()))
        m_links.RealtimePreview();
}

void CurrentNameArea::PopupMenu1Popup()
{
    const CurrentNameDisplay *display = ui->RichEdit2;
    const QString selected = display->selectedText();
    CopyC1->setEnabled(!selected.isEmpty());
    // Disabled when everything is already selected, including an empty display, where both strings
    // are empty.
    SelectAllA1->setEnabled(selected != display->text());
    // The caption follows the current option: 311 while auto-copy is on, 312 while off.
    Discopy1->setText(GetLangText(programOptions().Autocopy ? 311 : 312));
}

void CurrentNameArea::CopyC1Click()
{
    const QString selected = ui->RichEdit2->selectedText();
    // An empty selection leaves the clipboard as it was.
    if (!selected.isEmpty())
        QGuiApplication::clipboard()->setText(selected);
}

void CurrentNameArea::SelectAllA1Click()
{
    ui->RichEdit2->selectAll();
}

void CurrentNameArea::Discopy1Click()
{
    // Without the link the menu item does nothing; with it the option is flipped.
    if (m_links.SetAutoCopyOption)
        m_links.SetAutoCopyOption(!programOptions().Autocopy);
}
