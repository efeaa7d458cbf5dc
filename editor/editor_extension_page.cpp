// The Extension page's handlers: change the extension (one or all types) or convert its
// case.
#include "editor_window.h"

#include "ui_editor_extension_page.h"
#include "ui_editor_window.h"

#include "editor_state.h"
#include "name_text.h"

void TForm1::connectExtensionPage()
{
    Ui::ExtensionPage &x = *m_extension;
    for (QRadioButton *radio : {x.RadioButton24, x.RadioButton26})
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                RadioButton24Click();
        });
    for (QRadioButton *radio : {x.RadioButton31, x.RadioButton32})
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                RadioButton31Click();
        });
    connect(x.CheckBox1, &QCheckBox::toggled, this, &TForm1::CheckBox1Click);
    connect(x.Edit18, &QLineEdit::textChanged, this, &TForm1::Edit18Change);
    connect(x.Edit19, &QLineEdit::textChanged, this, &TForm1::Edit19Change);
}

void TForm1::RadioButton24Click()
{
    Ui::ExtensionPage &x = *m_extension;
    boldCheckedRadio({x.RadioButton24, x.RadioButton26});
    if (x.RadioButton24->isChecked()) {
        x.GroupBox13->show();
        x.GroupBox14->hide();
        if (x.Edit19->text().isEmpty())
            x.Edit19->setFocus();
        else
            RealtimePreview();
    } else {
        x.GroupBox14->show();
        x.GroupBox13->hide();
        RealtimePreview();
    }
}

void TForm1::RadioButton31Click()
{
    boldCheckedRadio({m_extension->RadioButton31, m_extension->RadioButton32});
    RealtimePreview();
}

void TForm1::CheckBox1Click()
{
    // "ALL types" needs no old extension: its input shows only while the box is unchecked,
    // whichever way the box changed.
    Ui::ExtensionPage &x = *m_extension;
    const bool all = x.CheckBox1->isChecked();
    x.Edit18->setVisible(!all);
    x.Label15->setVisible(!all);
    RealtimePreview();
}

namespace {

// After a refresh the changed box has the focus again, its caret at the end, no selection.
void keepTyping(QLineEdit *box)
{
    box->setFocus();
    box->setCursorPosition(int(box->text().size()));
}

} // namespace

// An Enter just released in an extension box is taken once and changes nothing; otherwise
// the boxes refresh only while their page shows and the realtime preview is on.
bool TForm1::extensionChangeRefreshes()
{
    EditorState &e = editorState();
    if (e.SkipExtensionChange) {
        e.SkipExtensionChange = false;
        return false;
    }
    return !ui->Panel3->isHidden() && realtimeOn();
}

void TForm1::Edit18Change()
{
    if (!extensionChangeRefreshes())
        return;
    Ui::ExtensionPage &x = *m_extension;
    if (x.Edit19->text() == QLatin1String("."))
        return;
    const QString old = x.Edit18->text();
    if (!x.CheckBox1->isChecked() && !old.isEmpty() && trimBlanks(old).isEmpty())
        return;
    RealtimePreview();
    keepTyping(x.Edit18);
}

void TForm1::Edit19Change()
{
    if (!extensionChangeRefreshes())
        return;
    Ui::ExtensionPage &x = *m_extension;
    if (!x.CheckBox1->isChecked()) {
        const QString old = trimBlanks(x.Edit18->text());
        if (old.isEmpty() || old == QLatin1String("."))
            return;
    }
    RealtimePreview();
    keepTyping(x.Edit19);
}
