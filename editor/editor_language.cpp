// The editor's language texts: every caption, hint and list item of the frame, the scope
// group and the six pages. A text copied from another control is taken after that control
// got its own.
#include "editor_window.h"

#include "ui_editor_change_page.h"
#include "ui_editor_extension_page.h"
#include "ui_editor_insert_page.h"
#include "ui_editor_remove_page.h"
#include "ui_editor_replace_page.h"
#include "ui_editor_save_page.h"
#include "ui_editor_window.h"

#include "editor_host.h"
#include "editor_state.h"
#include "language_table.h"
#include "main_state.h"

namespace {

QString t(int number)
{
    return GetLangText(number);
}

// One control's texts from the language table: its caption (a button's or label's text, a
// group's title) and its hint; 0 where it has none of that kind.
struct ControlTexts
{
    QWidget *widget;
    int caption;
    int hint = 0;
};

void texts(std::initializer_list<ControlTexts> rows)
{
    for (const ControlTexts &row : rows) {
        if (row.caption) {
            const QString text = t(row.caption);
            if (auto *button = qobject_cast<QAbstractButton *>(row.widget))
                button->setText(text);
            else if (auto *label = qobject_cast<QLabel *>(row.widget))
                label->setText(text);
            else if (auto *group = qobject_cast<QGroupBox *>(row.widget))
                group->setTitle(text);
        }
        if (row.hint)
            row.widget->setToolTip(t(row.hint));
    }
}

// Rewrites the items of a drop-down list in place, from consecutive text numbers.
void items(QComboBox *box, int first)
{
    for (int i = 0; i < box->count(); ++i)
        box->setItemText(i, t(first + i));
}

} // namespace

void TForm1::ApplyLanguage()
{
    editorState().EditorLanguageApplied = true;
    EditorHost &h = host();
    using B = EditorHost::Button;

    // The frame.
    const std::pair<QToolButton *, B> operations[] = {{ui->SpeedButton2, B::Remove},
                                                      {ui->SpeedButton3, B::Replace},
                                                      {ui->SpeedButton6, B::Insert},
                                                      {ui->SpeedButton7, B::Change},
                                                      {ui->SpeedButton8, B::Extension}};
    for (const auto &[button, which] : operations) {
        button->setText(h.buttonCaption(which));
        button->setToolTip(h.buttonHint(which));
    }
    ui->SpeedButton9->setText(h.buttonCaption(B::Save));
    texts({{ui->SpeedButton9, 0, 380},
           {ui->SpeedButton15, 204},
           {ui->SpeedButton21, 35},
           {ui->SpeedButton17, 274, 338},
           {ui->Label23, 38}});
    ui->SpeedButton15->setToolTip(t(336) + QStringLiteral("(Ctrl+R)"));
    ui->SpeedButton21->setToolTip(t(337) + QStringLiteral("(Ctrl+P)"));
    SaveDialog1.title = t(413);

    // The scope group.
    texts({{ui->Label20, 362},
           {ui->Button2, 393, ui->Panel12->isHidden() ? 394 : 395},
           {ui->Label5, 67},
           {ui->ComboBox1, 0, 343},
           {ui->CheckBox33, 386, 397},
           {ui->CheckBox31, 390},
           {ui->CheckBox29, 383},
           {ui->CheckBox30, 384}});
    items(ui->ComboBox1, 68);
    ui->ComboBox1->setCurrentIndex(mainState().EditScope);

    // Remove page.
    Ui::RemovePage &r = *m_remove;
    texts({{r.RadioButton6, 77},  {r.RadioButton7, 78},  {r.RadioButton23, 80},   {r.RadioButton25, 79},
           {r.Label8, 103},       {r.Label7, 104},       {r.Label18, 105},        {r.Button1, 107},
           {r.RadioButton12, 98}, {r.RadioButton13, 99}, {r.CheckBox5, 102, 351}, {r.RadioButton35, 360},
           {r.GroupBox9, 92},     {r.GroupBox11, 93},    {r.CheckBox26, 95},      {r.GroupBox10, 94},
           {r.CheckBox18, 96},    {r.CheckBox20, 97},    {r.GroupBox12, 81},      {r.RadioButton30, 82},
           {r.Label33, 84},       {r.RadioButton27, 85}, {r.RadioButton28, 86},   {r.RadioButton29, 83},
           {r.Label34, 88},       {r.Label36, 89},       {r.CheckBox28, 87, 350}, {r.CheckBox21, 0, 349}});
    r.GroupBox7->setTitle(r.RadioButton6->text());
    r.GroupBox8->setTitle(r.RadioButton7->text());
    // The direction rows copy the keep mode's texts.
    r.Label27->setText(r.Label33->text());
    r.RadioButton10->setText(r.RadioButton27->text());
    r.RadioButton11->setText(r.RadioButton28->text());
    r.CheckBox21->setText(r.CheckBox28->text());

    // Replace page.
    Ui::ReplacePage &p = *m_replace;
    texts({{p.RadioButton18, 108},
           {p.Label24, 110},
           {p.CheckBox7, 106, 348},
           {p.CheckBox27, 0, 361},
           {p.RadioButton19, 109},
           {p.Label3, 111},
           {p.Button4, 121}});
    p.CheckBox27->setText(r.CheckBox28->text());
    p.Label32->setText(r.Label33->text());
    p.RadioButton20->setText(r.RadioButton27->text());
    p.RadioButton21->setText(r.RadioButton28->text());
    // The Remove page's string options copy the Replace page's.
    r.CheckBox6->setText(p.CheckBox7->text());
    r.CheckBox6->setToolTip(p.CheckBox7->toolTip());

    // Change page (before the Insert page, whose buttons copy its "Special" hint).
    Ui::ChangePage &c = *m_change;
    texts({{c.RadioButton14, 39},
           {c.Label6, 40},
           {c.Button8, 41, 347},
           {c.RadioButton15, 42},
           {c.RadioButton16, 43},
           {c.CheckBox16, 45},
           {c.RadioButton17, 44},
           {c.RadioButton22, 47},
           {c.CheckBox19, 46}});
    p.Button4->setToolTip(c.Button8->toolTip());

    // Insert page.
    Ui::InsertPage &n = *m_insert;
    texts({{n.RadioButton9, 112},
           {n.RadioButton3, 333},
           {n.GroupBox3, 122},
           {n.CheckBox2, 123, 344},
           {n.CheckBox3, 124, 345},
           {n.CheckBox4, 125, 346},
           {n.GroupBox4, 113},
           {n.Label13, 114},
           {n.Label12, 117},
           {n.Label14, 115},
           {n.Edit17, 0, 352},
           {n.Label4, 116}});
    items(n.ComboBox2, 118);
    n.ComboBox2->setCurrentIndex(0);
    // The second string belongs to "BETWEEN" only.
    n.Label14->setVisible(false);
    n.Edit17->setVisible(false);
    n.Label21->setText(r.Label33->text());
    n.RadioButton33->setText(r.RadioButton27->text());
    n.RadioButton34->setText(r.RadioButton28->text());
    for (QPushButton *special : {n.Button9, n.Button6, n.Button7, n.Button10}) {
        special->setText(p.Button4->text());
        special->setToolTip(c.Button8->toolTip());
    }

    // Extension page.
    Ui::ExtensionPage &x = *m_extension;
    texts(
        {{x.RadioButton24, 72}, {x.Label15, 74}, {x.Label17, 75}, {x.CheckBox1, 76}, {x.RadioButton26, 73}});
    x.GroupBox13->setTitle(x.RadioButton24->text());
    x.GroupBox14->setTitle(x.RadioButton26->text());
    x.RadioButton31->setText(c.RadioButton16->text());
    x.RadioButton32->setText(c.RadioButton17->text());

    // Save page; the type boxes' hints are their extension lists and keep them.
    Ui::SavePage &v = *m_save;
    texts({{v.GroupBox1, 48},         {v.RadioButton8, 49}, {v.Label9, 50},
           {v.RadioButton5, 51},      {v.Label10, 52},      {v.CheckBox17, 53},
           {v.RadioButton4, 54},      {v.Label11, 55},      {v.CheckBox15, 56, 353},
           {v.CheckBox14, 57, 354},   {v.GroupBox2, 58},    {v.RadioButton1, 59, 355},
           {v.RadioButton2, 60, 356}, {v.CheckBox8, 61},    {v.CheckBox9, 63},
           {v.CheckBox10, 62},        {v.CheckBox11, 64},   {v.CheckBox13, 65},
           {v.CheckBox12, 66, 357},   {v.Edit3, 0, 358}});
    ui->ComboBox3->setToolTip(v.Edit3->toolTip());

    applyAboutTexts();
    fitScopeGroup();
}
