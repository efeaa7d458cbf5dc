// The editor's scope group: the editing scope with its messages, the more-options panel and
// its filters, and the hidden date filter with the File Date Definition window.
#include "editor_window.h"

#include "ui_editor_window.h"

#include "editor_host.h"
#include "editor_state.h"
#include "file_date_window.h"
#include "file_system.h"
#include "file_texts.h"
#include "language_table.h"
#include "main_state.h"
#include "sample_item.h"

namespace {

// Tops of the scope row (the combo's; its label and check box sit 2 pixels lower) without
// and with the more-options panel above it.
constexpr int kScopeRowTop = 27;
constexpr int kScopeRowTopWithMore = 74;

void placeRow(QWidget *label, QWidget *combo, QWidget *check, int top)
{
    label->move(label->x(), top + 2);
    combo->move(combo->x(), top);
    check->move(check->x(), top + 2);
}

} // namespace

void TForm1::connectScopeGroup()
{
    connect(ui->ComboBox1, &QComboBox::activated, this, &TForm1::ComboBox1Change);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    for (QCheckBox *box : {ui->CheckBox29, ui->CheckBox30, ui->CheckBox33})
        connect(box, &QCheckBox::toggled, this, &TForm1::CheckBox33Click);
    connect(ui->CheckBox31, &QCheckBox::toggled, this, &TForm1::CheckBox31Click);
    connect(ui->ComboBox4, &QComboBox::activated, this, &TForm1::ComboBox4Select);
    connect(ui->ComboBox4, &QComboBox::activated, this, &TForm1::ComboBox4Change);
}

void TForm1::fitScopeGroup()
{
    // Widths follow the texts of the current language; the tops stay where the toggle put
    // them.
    const int width = ui->GroupBox16->width();
    auto fit = [](QWidget *w) { w->resize(w->sizeHint().width(), w->height()); };
    fit(ui->Label20);
    ui->Label20->move(8, ui->Label20->y());
    fit(ui->Button2);
    ui->Button2->move(width - ui->Button2->width() - 8, ui->Button2->y());
    fit(ui->Label5);
    ui->Label5->move(8, ui->Label5->y());
    fit(ui->CheckBox33);
    ui->CheckBox33->move(width - ui->CheckBox33->width() - 8, ui->CheckBox33->y());
    const int comboLeft = ui->Label5->x() + ui->Label5->width() + 6;
    ui->ComboBox1->setGeometry(comboLeft, ui->ComboBox1->y(), ui->CheckBox33->x() - 8 - comboLeft,
                               ui->ComboBox1->height());
}

int TForm1::ScopeBoxIndex() const
{
    return ui->ComboBox1->currentIndex();
}

void TForm1::SetScopeBoxIndex(int index)
{
    ui->ComboBox1->setCurrentIndex(index);
}

QString TForm1::FindSampleItem() const
{
    const MainState &s = mainState();
    if (s.EditFolder.isEmpty())
        return QString(); // chosen files have no scope to search
    SampleScope scope;
    scope.EditScope = s.EditScope;
    scope.EditFolder = withTrailingSlash(s.EditFolder);
    scope.CurrentOperation = s.CurrentOperation;
    if (scope.EditScope == 1)
        scope.Rows = host().listRows();
    scope.CheckBoxesShown = host().listShowsCheckBoxes();
    scope.IncludeSubfolders = ui->CheckBox33->isChecked();
    return ::FindSampleItem(scope);
}

void TForm1::ComboBox1Change()
{
    MainState &s = mainState();
    QComboBox *box = ui->ComboBox1;
    const bool extension = s.CurrentOperation == QLatin1String("Changexten");

    // Checked files need the list's check boxes.
    if (!host().listShowsCheckBoxes() && box->currentIndex() == 1) {
        showMessage(GetLangText(322), GetLangText(295), BoxIcon::Information);
        box->setCurrentIndex(0);
    }
    // An editor-only session has no checked files: going back lets the user check them.
    if (s.EditorOnlySession && box->currentIndex() == 1) {
        if (showMessage(GetLangText(233), GetLangText(404), BoxIcon::Question, BoxButtons::OkCancel) ==
            BoxAnswer::Ok) {
            SpeedButton17Click();
            return;
        }
        box->setCurrentIndex(0);
    }
    // Folder names have no extension.
    if (extension && (box->currentIndex() == 2 || box->currentIndex() == 3)) {
        showMessage(GetLangText(212), GetLangText(295), BoxIcon::Information);
        box->setCurrentIndex(0);
        s.EditScope = 0;
        return;
    }

    s.EditScope = box->currentIndex();
    QString sample = FindSampleItem();
    if (s.EditScope == 3) {
        sample = s.EditFolder;
        // The root folder cannot be renamed.
        if (s.EditFolder == QLatin1String("/")) {
            showMessage(GetLangText(178), GetLangText(295), BoxIcon::Information);
            s.EditScope = 0;
            box->setCurrentIndex(0);
            sample = FindSampleItem();
        }
    }
    ui->CheckBox33->setVisible(s.EditScope != 3);

    // The current name: a folder's last component, or the file name as the page shows it.
    QString shown;
    if (s.EditScope >= 2) {
        QString folder = sample;
        if (folder.size() > 1 && folder.endsWith(u'/'))
            folder.chop(1);
        shown = ExtractFileName(folder);
    } else if (extension || s.CurrentOperation == QLatin1String("Savealls")) {
        shown = ExtractFileName(sample);
    } else {
        shown = ExtractBaseName(sample);
    }
    ui->RichEdit2->setText(shown);
    ui->RichEdit2->setToolTip(sample);
    s.SampleItemPath = sample;

    if (realtimeOn() && !editorState().PreviewSuppressed)
        RealtimePreview();
}

void TForm1::Button2Click()
{
    if (!ui->Panel12->isHidden()) {
        ui->Panel12->hide();
        placeRow(ui->Label5, ui->ComboBox1, ui->CheckBox33, kScopeRowTop);
        ui->Button2->setToolTip(GetLangText(394));
    } else {
        placeRow(ui->Label5, ui->ComboBox1, ui->CheckBox33, kScopeRowTopWithMore);
        ui->Panel12->show();
        ui->Button2->setToolTip(GetLangText(395));
    }
}

void TForm1::CheckBox33Click()
{
    if (!editorState().PreviewSuppressed)
        RealtimePreview();
}

void TForm1::CheckBox31Click()
{
    const bool suppressed = editorState().PreviewSuppressed;
    if (ui->CheckBox31->isChecked()) {
        if (ui->ComboBox3->currentText().isEmpty()) {
            ui->ComboBox3->setFocus();
        } else if (!suppressed) {
            RealtimePreview();
            ui->ComboBox3->setFocus();
        }
    } else if (!suppressed) {
        RealtimePreview();
    }
}

void TForm1::ComboBox4Select()
{
    ui->CheckBox32->setChecked(true);
}

void TForm1::ComboBox4Change()
{
    if (ui->ComboBox4->currentIndex() != 4 || !m_fileDate)
        return;
    // "Custom...": the File Date Definition window, centred on the editor.
    m_fileDate->move(frameGeometry().center() - m_fileDate->rect().center());
    m_fileDate->exec();
}
