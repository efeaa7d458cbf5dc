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

void caption(QAbstractButton *button, int number)
{
    button->setText(t(number));
}

void caption(QLabel *label, int number)
{
    label->setText(t(number));
}

void caption(QGroupBox *group, int number)
{
    group->setTitle(t(number));
}

void hint(QWidget *widget, int number)
{
    widget->setToolTip(t(number));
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
    hint(ui->SpeedButton9, 380);
    caption(ui->SpeedButton15, 204);
    ui->SpeedButton15->setToolTip(t(336) + QStringLiteral("(Ctrl+R)"));
    caption(ui->SpeedButton21, 35);
    ui->SpeedButton21->setToolTip(t(337) + QStringLiteral("(Ctrl+P)"));
    caption(ui->SpeedButton17, 274);
    hint(ui->SpeedButton17, 338);
    caption(ui->Label23, 38);
    SaveDialog1.title = t(413);

    // The scope group.
    caption(ui->Label20, 362);
    caption(ui->Button2, 393);
    hint(ui->Button2, ui->Panel12->isHidden() ? 394 : 395);
    caption(ui->Label5, 67);
    items(ui->ComboBox1, 68);
    ui->ComboBox1->setCurrentIndex(mainState().EditScope);
    hint(ui->ComboBox1, 343);
    caption(ui->CheckBox33, 386);
    hint(ui->CheckBox33, 397);
    caption(ui->CheckBox31, 390);
    caption(ui->CheckBox29, 383);
    caption(ui->CheckBox30, 384);

    // Remove page.
    Ui::RemovePage &r = *m_remove;
    Ui::ReplacePage &p = *m_replace;
    caption(r.RadioButton6, 77);
    caption(r.RadioButton7, 78);
    caption(r.RadioButton23, 80);
    caption(r.RadioButton25, 79);
    r.GroupBox7->setTitle(r.RadioButton6->text());
    caption(r.Label8, 103);
    caption(r.Label7, 104);
    caption(r.Label18, 105);
    caption(r.Button1, 107);
    r.GroupBox8->setTitle(r.RadioButton7->text());
    caption(r.RadioButton12, 98);
    caption(r.RadioButton13, 99);
    caption(r.CheckBox5, 102);
    hint(r.CheckBox5, 351);
    caption(r.RadioButton35, 360);
    caption(r.GroupBox9, 92);
    caption(r.GroupBox11, 93);
    caption(r.CheckBox26, 95);
    caption(r.GroupBox10, 94);
    caption(r.CheckBox18, 96);
    caption(r.CheckBox20, 97);
    caption(r.GroupBox12, 81);
    caption(r.RadioButton30, 82);
    caption(r.Label33, 84);
    caption(r.RadioButton27, 85);
    caption(r.RadioButton28, 86);
    caption(r.RadioButton29, 83);
    caption(r.Label34, 88);
    caption(r.Label36, 89);
    caption(r.CheckBox28, 87);
    hint(r.CheckBox28, 350);
    // The direction rows copy the keep mode's texts.
    r.Label27->setText(r.Label33->text());
    r.RadioButton10->setText(r.RadioButton27->text());
    r.RadioButton11->setText(r.RadioButton28->text());

    // Replace page.
    caption(p.RadioButton18, 108);
    caption(p.Label24, 110);
    caption(p.CheckBox7, 106);
    hint(p.CheckBox7, 348);
    p.CheckBox27->setText(r.CheckBox28->text());
    hint(p.CheckBox27, 361);
    caption(p.RadioButton19, 109);
    p.Label32->setText(r.Label33->text());
    p.RadioButton20->setText(r.RadioButton27->text());
    p.RadioButton21->setText(r.RadioButton28->text());
    caption(p.Label3, 111);
    caption(p.Button4, 121);
    // The Remove page's string options copy the Replace page's.
    r.CheckBox6->setText(p.CheckBox7->text());
    r.CheckBox6->setToolTip(p.CheckBox7->toolTip());
    r.CheckBox21->setText(r.CheckBox28->text());
    hint(r.CheckBox21, 349);

    // Change page (before the Insert page, whose buttons copy its "Special" hint).
    Ui::ChangePage &c = *m_change;
    caption(c.RadioButton14, 39);
    caption(c.Label6, 40);
    caption(c.Button8, 41);
    hint(c.Button8, 347);
    caption(c.RadioButton15, 42);
    caption(c.RadioButton16, 43);
    caption(c.CheckBox16, 45);
    caption(c.RadioButton17, 44);
    caption(c.RadioButton22, 47);
    caption(c.CheckBox19, 46);
    p.Button4->setToolTip(c.Button8->toolTip());

    // Insert page.
    Ui::InsertPage &n = *m_insert;
    caption(n.RadioButton9, 112);
    caption(n.RadioButton3, 333);
    caption(n.GroupBox3, 122);
    caption(n.CheckBox2, 123);
    hint(n.CheckBox2, 344);
    caption(n.CheckBox3, 124);
    hint(n.CheckBox3, 345);
    caption(n.CheckBox4, 125);
    hint(n.CheckBox4, 346);
    n.Label21->setText(r.Label33->text());
    n.RadioButton33->setText(r.RadioButton27->text());
    n.RadioButton34->setText(r.RadioButton28->text());
    caption(n.GroupBox4, 113);
    caption(n.Label13, 114);
    caption(n.Label12, 117);
    items(n.ComboBox2, 118);
    n.ComboBox2->setCurrentIndex(0);
    // The second string belongs to "BETWEEN" only.
    n.Label14->setVisible(false);
    n.Edit17->setVisible(false);
    caption(n.Label14, 115);
    hint(n.Edit17, 352);
    caption(n.Label4, 116);
    for (QPushButton *special : {n.Button9, n.Button6, n.Button7, n.Button10}) {
        special->setText(p.Button4->text());
        special->setToolTip(c.Button8->toolTip());
    }

    // Extension page.
    Ui::ExtensionPage &x = *m_extension;
    caption(x.RadioButton24, 72);
    x.GroupBox13->setTitle(x.RadioButton24->text());
    caption(x.Label15, 74);
    caption(x.Label17, 75);
    caption(x.CheckBox1, 76);
    caption(x.RadioButton26, 73);
    x.GroupBox14->setTitle(x.RadioButton26->text());
    x.RadioButton31->setText(c.RadioButton16->text());
    x.RadioButton32->setText(c.RadioButton17->text());

    // Save page; the type boxes' hints are their extension lists and keep them.
    Ui::SavePage &v = *m_save;
    caption(v.GroupBox1, 48);
    caption(v.RadioButton8, 49);
    caption(v.Label9, 50);
    caption(v.RadioButton5, 51);
    caption(v.Label10, 52);
    caption(v.CheckBox17, 53);
    caption(v.RadioButton4, 54);
    caption(v.Label11, 55);
    caption(v.CheckBox15, 56);
    hint(v.CheckBox15, 353);
    caption(v.CheckBox14, 57);
    hint(v.CheckBox14, 354);
    caption(v.GroupBox2, 58);
    caption(v.RadioButton1, 59);
    hint(v.RadioButton1, 355);
    caption(v.RadioButton2, 60);
    hint(v.RadioButton2, 356);
    caption(v.CheckBox8, 61);
    caption(v.CheckBox9, 63);
    caption(v.CheckBox10, 62);
    caption(v.CheckBox11, 64);
    caption(v.CheckBox13, 65);
    caption(v.CheckBox12, 66);
    hint(v.CheckBox12, 357);
    hint(v.Edit3, 358);
    ui->ComboBox3->setToolTip(v.Edit3->toolTip());

    applyAboutTexts();
    fitScopeGroup();
}
