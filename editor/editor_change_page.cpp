// The Change page's handlers: a new full name, or a case conversion of the name.
#include "editor_window.h"

#include "ui_editor_change_page.h"

void TForm1::connectChangePage()
{
    Ui::ChangePage &c = *m_change;
    for (QRadioButton *radio : {c.RadioButton14, c.RadioButton15})
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                RadioButton14Click();
        });
    for (QRadioButton *radio : {c.RadioButton16, c.RadioButton17, c.RadioButton22})
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                RadioButton16Click();
        });
    connect(c.CheckBox16, &QCheckBox::toggled, this, &TForm1::CheckBox16Click);
    connect(c.CheckBox19, &QCheckBox::toggled, this, &TForm1::CheckBox16Click);
    connect(c.Button8, &QPushButton::clicked, this, &TForm1::Button8Click);
}

void TForm1::RadioButton14Click()
{
    Ui::ChangePage &c = *m_change;
    boldCheckedRadio({c.RadioButton14, c.RadioButton15});
    if (c.RadioButton14->isChecked()) {
        c.Panel22->show();
        c.Panel16->hide();
        collapseNameSelection();
        c.ComboBox7->setFocus();
        if (!c.ComboBox7->currentText().isEmpty())
            RealtimePreview();
    } else {
        c.Panel16->show();
        c.Panel22->hide();
        RealtimePreview();
    }
}

void TForm1::RadioButton16Click()
{
    Ui::ChangePage &c = *m_change;
    boldCheckedRadio({c.RadioButton16, c.RadioButton17, c.RadioButton22});
    c.CheckBox16->setVisible(c.RadioButton16->isChecked());
    RealtimePreview();
}

void TForm1::CheckBox16Click()
{
    RealtimePreview();
}
