// The Remove page's handlers: its four modes (strings, a part, clean symbols, keep a part)
// and the refresh rules of their inputs.
#include "editor_window.h"

#include "ui_editor_remove_page.h"

#include "editor_state.h"

namespace {

bool selecting()
{
    return editorState().SelectingCurrentName;
}

} // namespace

void TForm1::connectRemovePage()
{
    Ui::RemovePage &r = *m_remove;
    auto onChecked = [this](QRadioButton *radio, void (TForm1::*handler)()) {
        connect(radio, &QRadioButton::toggled, this, [this, handler](bool on) {
            if (on)
                (this->*handler)();
        });
    };
    for (QRadioButton *radio : {r.RadioButton6, r.RadioButton7, r.RadioButton23, r.RadioButton25})
        onChecked(radio, &TForm1::RadioButton6Click);
    for (QRadioButton *radio : {r.RadioButton12, r.RadioButton13, r.RadioButton35})
        onChecked(radio, &TForm1::RadioButton12Click);
    for (QRadioButton *radio : {r.RadioButton10, r.RadioButton11})
        onChecked(radio, &TForm1::RadioButton10Click);
    for (QRadioButton *radio : {r.RadioButton29, r.RadioButton30})
        onChecked(radio, &TForm1::RadioButton30Click);
    for (QRadioButton *radio : {r.RadioButton27, r.RadioButton28})
        onChecked(radio, &TForm1::RadioButton27Click);
    connect(r.Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(r.Edit1, &QLineEdit::textChanged, this, &TForm1::Edit1Change);
    connect(r.Edit2, &QLineEdit::textChanged, this, &TForm1::Edit2Change);
    connect(r.Edit10, &QLineEdit::textChanged, this, &TForm1::Edit10Change);
    connect(r.CheckBox6, &QCheckBox::toggled, this, &TForm1::CheckBox21Click);
    connect(r.CheckBox21, &QCheckBox::toggled, this, &TForm1::CheckBox21Click);
    connect(r.ComboBox13, &QComboBox::activated, this, &TForm1::ComboBox13Change);
    connect(r.ComboBox14, &QComboBox::activated, this, &TForm1::ComboBox14Change);
    connect(r.CheckBox5, &QCheckBox::toggled, this, &TForm1::CheckBox5Click);
    connect(r.Edit11, &QLineEdit::textChanged, this, &TForm1::Edit11Change);
    connect(r.Edit12, &QLineEdit::textChanged, this, &TForm1::Edit12Change);
    for (QCheckBox *box : {r.CheckBox18, r.CheckBox22, r.CheckBox23, r.CheckBox24, r.CheckBox25})
        connect(box, &QCheckBox::toggled, this, &TForm1::CheckBox22Click);
    connect(r.CheckBox26, &QCheckBox::toggled, this, &TForm1::CheckBox26Click);
    connect(r.CheckBox20, &QCheckBox::toggled, this, &TForm1::CheckBox20Click);
    connect(r.Edit15, &QLineEdit::textChanged, this, &TForm1::Edit15Change);
    connect(r.Edit13, &QLineEdit::textChanged, this, &TForm1::Edit13Change);
    connect(r.Edit14, &QLineEdit::textChanged, this, &TForm1::Edit14Change);
    connect(r.CheckBox28, &QCheckBox::toggled, this, &TForm1::Edit14Change);
    connect(r.Edit16, &QLineEdit::textChanged, this, &TForm1::Edit16Change);
}

void TForm1::RadioButton6Click()
{
    Ui::RemovePage &r = *m_remove;
    boldCheckedRadio({r.RadioButton6, r.RadioButton7, r.RadioButton23, r.RadioButton25});
    r.GroupBox7->setVisible(r.RadioButton6->isChecked());
    r.GroupBox8->setVisible(r.RadioButton7->isChecked());
    r.GroupBox9->setVisible(r.RadioButton23->isChecked());
    r.GroupBox12->setVisible(r.RadioButton25->isChecked());
    collapseNameSelection();
    if (r.RadioButton6->isChecked()) {
        editorState().AutoCopyTarget = 1;
        r.Edit1->setFocus();
    } else if (r.RadioButton23->isChecked()) {
        RealtimePreview();
    }
}

void TForm1::RadioButton12Click()
{
    Ui::RemovePage &r = *m_remove;
    boldCheckedRadio({r.RadioButton12, r.RadioButton13, r.RadioButton35});
    if (r.RadioButton12->isChecked()) {
        r.Panel5->show();
        r.Panel15->hide();
    } else if (r.RadioButton13->isChecked()) {
        r.Panel15->show();
        r.Panel5->hide();
        if (!r.Edit11->text().isEmpty() && !r.Edit12->text().isEmpty())
            RealtimePreview();
    } else {
        r.Panel5->hide();
        r.Panel15->hide();
        RealtimePreview();
    }
    collapseNameSelection();
}

void TForm1::RadioButton10Click()
{
    boldCheckedRadio({m_remove->RadioButton10, m_remove->RadioButton11});
    RealtimePreview();
}

void TForm1::RadioButton30Click()
{
    Ui::RemovePage &r = *m_remove;
    boldCheckedRadio({r.RadioButton29, r.RadioButton30});
    if (r.RadioButton30->isChecked()) {
        r.Panel19->show();
        r.Panel20->hide();
        collapseNameSelection();
    } else {
        r.Panel20->show();
        r.Panel19->hide();
    }
}

void TForm1::RadioButton27Click()
{
    boldCheckedRadio({m_remove->RadioButton27, m_remove->RadioButton28});
    RealtimePreview();
}

void TForm1::Button1Click()
{
    Ui::RemovePage &r = *m_remove;
    r.Edit1->clear();
    r.Edit2->clear();
    r.Edit10->clear();
    r.Edit1->setFocus();
    editorState().AutoCopyTarget = 1;
    collapseNameSelection();
}

void TForm1::stringBoxChanged(QLineEdit *box)
{
    // An emptied box clears the preview list, any other change refreshes it; the box keeps
    // the focus.
    if (selecting())
        return;
    if (realtimeOn()) {
        if (box->text().isEmpty())
            ClearPreviewList();
        else
            RealtimePreview();
    }
    box->setFocus();
}

void TForm1::Edit1Change()
{
    stringBoxChanged(m_remove->Edit1);
}

void TForm1::Edit2Change()
{
    stringBoxChanged(m_remove->Edit2);
}

void TForm1::Edit10Change()
{
    stringBoxChanged(m_remove->Edit10);
}

void TForm1::CheckBox21Click()
{
    Ui::RemovePage &r = *m_remove;
    if (realtimeOn() &&
        (!r.Edit1->text().isEmpty() || !r.Edit2->text().isEmpty() || !r.Edit10->text().isEmpty()))
        RealtimePreview();
}

void TForm1::ComboBox13Change()
{
    // "From Head" and "To the End" exclude each other: the name would go whole.
    Ui::RemovePage &r = *m_remove;
    if (r.ComboBox13->currentIndex() == 1) {
        r.Edit11->hide();
        if (r.ComboBox14->currentIndex() == 1) {
            r.ComboBox14->setCurrentIndex(0);
            r.Edit12->show();
        }
    } else {
        r.Edit11->show();
    }
    CheckBetweenStrings();
}

void TForm1::ComboBox14Change()
{
    Ui::RemovePage &r = *m_remove;
    if (r.ComboBox14->currentIndex() == 1) {
        r.Edit12->hide();
        if (r.ComboBox13->currentIndex() == 1) {
            r.ComboBox13->setCurrentIndex(0);
            r.Edit11->show();
        }
    } else {
        r.Edit12->show();
    }
    CheckBetweenStrings();
}

void TForm1::CheckBetweenStrings()
{
    // Refresh only when the strings the chosen ends need are there.
    Ui::RemovePage &r = *m_remove;
    const bool fromHead = r.ComboBox13->currentIndex() == 1;
    const bool toEnd = r.ComboBox14->currentIndex() == 1;
    const bool first = !r.Edit11->text().isEmpty();
    const bool second = !r.Edit12->text().isEmpty();
    if (fromHead ? second : (toEnd ? first : first && second))
        RealtimePreview();
}

void TForm1::CheckBox5Click()
{
    if (!selecting() && realtimeOn())
        CheckBetweenStrings();
}

void TForm1::Edit11Change()
{
    if (selecting())
        return;
    if (realtimeOn())
        CheckBetweenStrings();
    m_remove->Edit11->setFocus();
}

void TForm1::Edit12Change()
{
    if (selecting())
        return;
    if (realtimeOn())
        CheckBetweenStrings();
    m_remove->Edit12->setFocus();
}

void TForm1::CheckBox22Click()
{
    RealtimePreview();
}

void TForm1::CheckBox26Click()
{
    Ui::RemovePage &r = *m_remove;
    if (realtimeOn() && !(r.CheckBox26->isChecked() && r.Edit15->text().isEmpty()))
        RealtimePreview();
}

void TForm1::CheckBox20Click()
{
    Ui::RemovePage &r = *m_remove;
    if (realtimeOn() && !(r.CheckBox20->isChecked() && r.Edit13->text().isEmpty()))
        RealtimePreview();
}

void TForm1::Edit15Change()
{
    if (!selecting() && realtimeOn() && m_remove->CheckBox26->isChecked())
        RealtimePreview();
}

void TForm1::Edit13Change()
{
    if (!selecting() && realtimeOn() && m_remove->CheckBox20->isChecked())
        RealtimePreview();
}

void TForm1::Edit14Change()
{
    Ui::RemovePage &r = *m_remove;
    if (!selecting() && realtimeOn() && !r.Edit14->text().isEmpty() && !r.Edit16->text().isEmpty()) {
        RealtimePreview();
        r.Edit14->setFocus();
    }
}

void TForm1::Edit16Change()
{
    Ui::RemovePage &r = *m_remove;
    if (!selecting() && realtimeOn() && !r.Edit14->text().isEmpty() && !r.Edit16->text().isEmpty()) {
        RealtimePreview();
        r.Edit16->setFocus();
    }
}
