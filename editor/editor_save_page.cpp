// The Save page's handlers and the save dialog's close check.
#include "editor_window.h"

#include "ui_editor_save_page.h"

#include "editor_state.h"
#include "language_table.h"

#include <QFileInfo>

void TForm1::connectSavePage()
{
    Ui::SavePage &v = *m_save;
    for (QRadioButton *radio : {v.RadioButton8, v.RadioButton4, v.RadioButton5})
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                RadioButton8Click();
        });
    for (QRadioButton *radio : {v.RadioButton1, v.RadioButton2})
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                RadioButton1Click();
        });
    connect(v.CheckBox12, &QCheckBox::toggled, this, &TForm1::CheckBox12Click);
}

void TForm1::RadioButton8Click()
{
    // One layer: the columns and the type choice; all layers: also the web-page folders;
    // folders only: neither.
    Ui::SavePage &v = *m_save;
    boldCheckedRadio({v.RadioButton8, v.RadioButton4, v.RadioButton5});
    const bool folders = v.RadioButton4->isChecked();
    const bool allLayers = v.RadioButton5->isChecked();
    v.GroupBox2->setVisible(!folders);
    v.CheckBox14->setVisible(!folders);
    v.CheckBox15->setVisible(!folders);
    v.CheckBox17->setVisible(allLayers);
}

void TForm1::RadioButton1Click()
{
    Ui::SavePage &v = *m_save;
    boldCheckedRadio({v.RadioButton1, v.RadioButton2});
    v.Panel13->setVisible(v.RadioButton2->isChecked());
}

void TForm1::CheckBox12Click()
{
    m_save->Edit3->setVisible(m_save->CheckBox12->isChecked());
}

bool TForm1::SaveDialog1CanClose(const QString &fileName)
{
    EditorState &e = editorState();
    const bool exists = QFileInfo(fileName).isFile() || QFileInfo(fileName + QStringLiteral(".txt")).isFile();
    if (exists && showMessage(GetLangText(185), GetLangText(299), BoxIcon::Question, BoxButtons::OkCancel) !=
                      BoxAnswer::Ok) {
        e.OverwriteConfirmed = false;
        return false;
    }
    e.OverwriteConfirmed = true;
    return true;
}

QString TForm1::ExecuteSaveDialog1()
{
    SaveFileRequest request = SaveDialog1;
    for (;;) {
        const QString fileName = prompter().saveFile(request);
        if (fileName.isEmpty() || SaveDialog1CanClose(fileName))
            return fileName;
        // The dialog stays open on the name the user chose.
        request.fileName = fileName;
    }
}
