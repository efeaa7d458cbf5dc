// The Insert page's handlers: insert at positions (HEAD, END, CURSOR) or next to a string.
#include "editor_window.h"

#include "ui_editor_insert_page.h"

void TForm1::connectInsertPage()
{
    Ui::InsertPage &n = *m_insert;
    for (QRadioButton *radio : {n.RadioButton3, n.RadioButton9})
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                RadioButton9Click();
        });
    for (QRadioButton *radio : {n.RadioButton33, n.RadioButton34})
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                RadioButton33Click();
        });
    connect(n.CheckBox2, &QCheckBox::toggled, this, &TForm1::CheckBox2Click);
    connect(n.CheckBox3, &QCheckBox::toggled, this, &TForm1::CheckBox3Click);
    connect(n.CheckBox4, &QCheckBox::toggled, this, &TForm1::CheckBox4Click);
    connect(n.ComboBox2, &QComboBox::activated, this, &TForm1::ComboBox2Change);
    const std::pair<QPushButton *, QComboBox *> specials[] = {{n.Button9, n.ComboBox10},
                                                              {n.Button6, n.ComboBox11},
                                                              {n.Button7, n.ComboBox12},
                                                              {n.Button10, n.ComboBox9}};
    for (const auto &[button, combo] : specials)
        connect(button, &QPushButton::clicked, this, [this, combo = combo] { InsertSpecialString(combo); });
}

void TForm1::RadioButton9Click()
{
    Ui::InsertPage &n = *m_insert;
    boldCheckedRadio({n.RadioButton3, n.RadioButton9});
    if (n.RadioButton3->isChecked()) {
        n.GroupBox4->show();
        n.GroupBox3->hide();
        collapseNameSelection();
        n.Edit4->setFocus();
    } else {
        n.GroupBox3->show();
        n.GroupBox4->hide();
        n.ComboBox10->setFocus();
    }
}

namespace {

// HEAD and END: checking waits for a text, unchecking always refreshes.
template<typename Refresh>
void positionBoxClicked(QCheckBox *box, QComboBox *combo, Refresh refresh)
{
    if (box->isChecked()) {
        if (!combo->currentText().isEmpty())
            refresh();
        combo->setFocus();
    } else {
        refresh();
    }
}

} // namespace

void TForm1::CheckBox2Click()
{
    positionBoxClicked(m_insert->CheckBox2, m_insert->ComboBox10, [this] { RealtimePreview(); });
}

void TForm1::CheckBox3Click()
{
    positionBoxClicked(m_insert->CheckBox3, m_insert->ComboBox11, [this] { RealtimePreview(); });
}

void TForm1::CheckBox4Click()
{
    Ui::InsertPage &n = *m_insert;
    if (n.CheckBox4->isChecked()) {
        n.Panel21->show();
        n.ComboBox12->setFocus();
    } else {
        n.Panel21->hide();
        RealtimePreview();
    }
}

void TForm1::RadioButton33Click()
{
    Ui::InsertPage &n = *m_insert;
    boldCheckedRadio({n.RadioButton33, n.RadioButton34});
    if (!n.ComboBox12->currentText().isEmpty())
        RealtimePreview();
}

void TForm1::ComboBox2Change()
{
    Ui::InsertPage &n = *m_insert;
    const bool between = n.ComboBox2->currentIndex() == 2;
    n.Label14->setVisible(between);
    n.Edit17->setVisible(between);
    if (!realtimeOn())
        return;
    if (n.ComboBox9->currentText().isEmpty() || n.Edit4->text().isEmpty() ||
        (between && n.Edit17->text().isEmpty()))
        return;
    RealtimePreview();
}
