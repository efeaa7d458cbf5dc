// The current-name display's handlers: a mouse selection copied at once into the input box of
// the current page and mode, the input box that last took a mouse press choosing among the boxes
// of one mode, the insert position clicked for the CURSOR text, one preview refresh when the
// mouse leaves the display, and the display's context menu.
#include "editor_window.h"

#include "ui_editor_change_page.h"
#include "ui_editor_insert_page.h"
#include "ui_editor_remove_page.h"
#include "ui_editor_replace_page.h"
#include "ui_editor_window.h"

#include "editor_host.h"
#include "editor_state.h"
#include "language_table.h"
#include "main_state.h"
#include "options.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

namespace {

bool operationIs(const char *word)
{
    return mainState().CurrentOperation == QLatin1String(word);
}

bool filled(const QLineEdit *box)
{
    return !box->text().isEmpty();
}

bool filled(const QComboBox *box)
{
    return !box->currentText().isEmpty();
}

} // namespace

void TForm1::connectCurrentName()
{
    CurrentNameDisplay *display = ui->RichEdit2;
    connect(display, &CurrentNameDisplay::mousePressed, this, &TForm1::RichEdit2MouseDown);
    connect(display, &QLineEdit::selectionChanged, this, &TForm1::RichEdit2SelectionChange);
    connect(display, &CurrentNameDisplay::mouseMoved, this, &TForm1::RichEdit2MouseMove);
    connect(display, &CurrentNameDisplay::mouseLeft, this, &TForm1::RichEdit2MouseLeave);

    PopupMenu1 = new QMenu(display);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    auto item = [this](const char *name, const QString &caption, void (TForm1::*handler)()) {
        QAction *action = PopupMenu1->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, handler);
    };
    item("CopyC1", QStringLiteral("Copy(&C)"), &TForm1::CopyC1Click);
    item("SelectAllA1", QStringLiteral("Select All(&A)"), &TForm1::SelectAllA1Click);
    item("Discopy1", QStringLiteral("Disable automatic copy"), &TForm1::Discopy1Click);
    connect(PopupMenu1, &QMenu::aboutToShow, this, &TForm1::PopupMenu1Popup);
    connect(display, &QWidget::customContextMenuRequested, this,
            [this, display](const QPoint &pos) { PopupMenu1->popup(display->mapToGlobal(pos)); });
}

void TForm1::RichEdit2MouseDown()
{
    EditorState &e = editorState();
    e.SelectingCurrentName = true;
    // The caret stands at the pressed character: the CURSOR text goes before it.
    if (operationIs("Addnewnum") && m_insert->RadioButton9->isChecked())
        e.InsertCursorPos = ui->RichEdit2->selStart() + 1;
}

void TForm1::RichEdit2SelectionChange()
{
    if (!programOptions().Autocopy || !editorState().SelectingCurrentName || ui->RichEdit2->selLength() == 0)
        return;
    const QString selected = ui->RichEdit2->selectedText();
    QWidget *box = autoCopyBox();
    if (auto *edit = qobject_cast<QLineEdit *>(box))
        edit->setText(selected);
    else if (auto *combo = qobject_cast<QComboBox *>(box))
        combo->setEditText(selected); // not an edit of the user's: no delayed refresh is armed
}

void TForm1::RichEdit2MouseMove()
{
    RichEdit2SelectionChange();
}

QWidget *TForm1::autoCopyBox() const
{
    const int code = editorState().AutoCopyTarget;
    if (operationIs("Removpart")) {
        const Ui::RemovePage &r = *m_remove;
        if (r.RadioButton6->isChecked())
            return code == 2 ? r.Edit2 : code == 3 ? r.Edit10 : r.Edit1;
        if (r.RadioButton7->isChecked())
            return r.RadioButton13->isChecked() ? (code == 5 ? r.Edit12 : r.Edit11) : nullptr;
        if (r.RadioButton23->isChecked())
            return code == 7 ? r.Edit13 : r.Edit15;
        if (r.RadioButton25->isChecked())
            return r.RadioButton29->isChecked() ? (code == 10 ? r.Edit16 : r.Edit14) : nullptr;
        return nullptr;
    }
    if (operationIs("Replapart"))
        return m_replace->RadioButton18->isChecked() ? m_replace->Edit20 : nullptr;
    if (operationIs("Changnew"))
        return m_change->RadioButton14->isChecked() ? m_change->ComboBox7 : nullptr;
    if (operationIs("Addnewnum")) {
        const Ui::InsertPage &n = *m_insert;
        if (!n.RadioButton3->isChecked())
            return nullptr;
        return n.ComboBox2->currentIndex() == 2 && code == 6 ? n.Edit17 : n.Edit4;
    }
    return nullptr;
}

bool TForm1::leaveRefreshWanted() const
{
    if (operationIs("Removpart")) {
        const Ui::RemovePage &r = *m_remove;
        if (r.RadioButton6->isChecked())
            return filled(r.Edit1) || filled(r.Edit2) || filled(r.Edit10);
        if (r.RadioButton7->isChecked()) {
            if (r.RadioButton12->isChecked())
                return true;
            if (!r.RadioButton13->isChecked())
                return false;
            const int from = r.ComboBox13->currentIndex();
            const int to = r.ComboBox14->currentIndex();
            if (from == 0)
                return filled(r.Edit11) && (to == 1 || (to == 0 && filled(r.Edit12)));
            return from == 1 && to == 0 && filled(r.Edit12);
        }
        if (r.RadioButton25->isChecked())
            return r.RadioButton30->isChecked() || filled(r.Edit14) || filled(r.Edit16);
        return false;
    }
    if (operationIs("Replapart"))
        return ui->RichEdit2->selLength() > 0 && filled(m_replace->ComboBox8);
    if (operationIs("Addnewnum")) {
        const Ui::InsertPage &n = *m_insert;
        if (n.RadioButton9->isChecked())
            return n.CheckBox4->isChecked() && filled(n.ComboBox12);
        return filled(n.ComboBox9) && filled(n.Edit4) &&
               (n.ComboBox2->currentIndex() != 2 || filled(n.Edit17));
    }
    return false;
}

void TForm1::RichEdit2MouseLeave()
{
    EditorState &e = editorState();
    if (!e.SelectingCurrentName)
        return;
    e.SelectingCurrentName = false;
    if (!realtimeOn())
        return;
    if (leaveRefreshWanted())
        RealtimePreview();
}

void TForm1::autoCopyBoxPressed(int code)
{
    editorState().AutoCopyTarget = code;
    collapseNameSelection();
}

bool TForm1::inputBoxPressed(QObject *watched)
{
    const Ui::RemovePage &r = *m_remove;
    const std::pair<QObject *, void (TForm1::*)()> boxes[] = {
        {r.Edit1, &TForm1::Edit1MouseDown},           {r.Edit2, &TForm1::Edit2MouseDown},
        {r.Edit10, &TForm1::Edit10MouseDown},         {r.Edit11, &TForm1::Edit11MouseDown},
        {r.Edit12, &TForm1::Edit12MouseDown},         {r.Edit13, &TForm1::Edit13MouseDown},
        {r.Edit15, &TForm1::Edit15MouseDown},         {r.Edit14, &TForm1::Edit14MouseDown},
        {r.Edit16, &TForm1::Edit16MouseDown},         {m_insert->Edit4, &TForm1::Edit4MouseDown},
        {m_insert->Edit17, &TForm1::Edit17MouseDown},
    };
    for (const auto &[box, handler] : boxes) {
        if (box == watched) {
            (this->*handler)();
            return true;
        }
    }
    return false;
}

void TForm1::Edit1MouseDown()
{
    autoCopyBoxPressed(1);
}

void TForm1::Edit2MouseDown()
{
    autoCopyBoxPressed(2);
}

void TForm1::Edit10MouseDown()
{
    autoCopyBoxPressed(3);
}

void TForm1::Edit11MouseDown()
{
    autoCopyBoxPressed(4);
}

void TForm1::Edit12MouseDown()
{
    autoCopyBoxPressed(5);
}

void TForm1::Edit13MouseDown()
{
    autoCopyBoxPressed(7);
}

void TForm1::Edit15MouseDown()
{
    autoCopyBoxPressed(8);
}

void TForm1::Edit14MouseDown()
{
    autoCopyBoxPressed(9);
}

void TForm1::Edit16MouseDown()
{
    autoCopyBoxPressed(10);
}

void TForm1::Edit4MouseDown()
{
    autoCopyBoxPressed(0);
    const Ui::InsertPage &n = *m_insert;
    if (realtimeOn() && filled(n.ComboBox9) && filled(n.Edit4) &&
        !(n.ComboBox2->currentIndex() == 2 && !filled(n.Edit17))) {
        RealtimePreview();
        n.Edit4->setFocus();
    }
}

void TForm1::Edit17MouseDown()
{
    autoCopyBoxPressed(6);
    const Ui::InsertPage &n = *m_insert;
    if (realtimeOn() && n.ComboBox2->currentIndex() == 2 && filled(n.ComboBox9) && filled(n.Edit4) &&
        filled(n.Edit17)) {
        RealtimePreview();
        n.Edit17->setFocus();
    }
}

void TForm1::PopupMenu1Popup()
{
    const CurrentNameDisplay *display = ui->RichEdit2;
    const QString selected = display->selectedText();
    PopupMenu1->findChild<QAction *>(QStringLiteral("CopyC1"))->setEnabled(!selected.isEmpty());
    PopupMenu1->findChild<QAction *>(QStringLiteral("SelectAllA1"))->setEnabled(selected != display->text());
    PopupMenu1->findChild<QAction *>(QStringLiteral("Discopy1"))
        ->setText(GetLangText(programOptions().Autocopy ? 311 : 312));
}

void TForm1::CopyC1Click()
{
    const QString selected = ui->RichEdit2->selectedText();
    if (!selected.isEmpty())
        QGuiApplication::clipboard()->setText(selected);
}

void TForm1::SelectAllA1Click()
{
    ui->RichEdit2->selectAll();
}

void TForm1::Discopy1Click()
{
    host().setAutoCopyOption(!programOptions().Autocopy);
}
