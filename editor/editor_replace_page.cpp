// The Replace page's handlers: replace a string or the length selected with the mouse.
#include "editor_window.h"

#include "ui_editor_replace_page.h"

#include "editor_state.h"

void TForm1::connectReplacePage()
{
    Ui::ReplacePage &p = *m_replace;
    for (QRadioButton *radio : {p.RadioButton18, p.RadioButton19})
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                RadioButton18Click();
        });
    for (QRadioButton *radio : {p.RadioButton20, p.RadioButton21})
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                RadioButton20Click();
        });
    connect(p.CheckBox7, &QCheckBox::toggled, this, &TForm1::CheckBox7Click);
    connect(p.CheckBox27, &QCheckBox::toggled, this, &TForm1::CheckBox7Click);
    connect(p.Edit20, &QLineEdit::textChanged, this, &TForm1::Edit20Change);
    connect(p.Button4, &QPushButton::clicked, this, [this] { InsertSpecialString(m_replace->ComboBox8); });
}

void TForm1::RadioButton18Click()
{
    Ui::ReplacePage &p = *m_replace;
    boldCheckedRadio({p.RadioButton18, p.RadioButton19});
    if (p.RadioButton18->isChecked()) {
        p.Panel17->show();
        p.Panel18->hide();
        collapseNameSelection();
        p.Edit20->setFocus();
        if (!p.Edit20->text().isEmpty() && !p.ComboBox8->currentText().isEmpty())
            RealtimePreview();
    } else {
        p.Panel18->show();
        p.Panel17->hide();
        collapseNameSelection();
        p.ComboBox8->setFocus();
    }
}

void TForm1::RadioButton20Click()
{
    Ui::ReplacePage &p = *m_replace;
    boldCheckedRadio({p.RadioButton20, p.RadioButton21});
    if (!p.ComboBox8->currentText().isEmpty())
        RealtimePreview();
}

void TForm1::CheckBox7Click()
{
    Ui::ReplacePage &p = *m_replace;
    if (!realtimeOn() || p.ComboBox8->currentText().isEmpty())
        return;
    if (p.Edit20->text().isEmpty())
        ClearPreviewList();
    else
        RealtimePreview();
}

void TForm1::Edit20Change()
{
    Ui::ReplacePage &p = *m_replace;
    if (editorState().SelectingCurrentName)
        return;
    if (realtimeOn() && !p.ComboBox8->currentText().isEmpty()) {
        if (p.Edit20->text().isEmpty())
            ClearPreviewList();
        else
            RealtimePreview();
    }
    p.Edit20->setFocus();
}
