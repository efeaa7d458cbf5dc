// The editor's scope group: the editing scope with its messages, the more-options panel and
// its filters, and the hidden date filter with the File Date Definition window.
#include "editor_scope_group.h"

#include "ui_editor_scope_group.h"

#include "editor_host.h"
#include "editor_page.h"
#include "editor_state.h"
#include "file_date_window.h"
#include "file_system.h"
#include "file_texts.h"
#include "language_table.h"
#include "main_state.h"
#include "prompter.h"
#include "sample_item.h"

#include <QSignalBlocker>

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

ScopeGroup::ScopeGroup(QWidget *parent) : QGroupBox(parent), ui(std::make_unique<Ui::ScopeGroup>())
{
    ui->setupUi(this);
    fitToTexts();
    // The type filter's list offers examples without completing what is typed; its text
    // starts empty.
    ui->ComboBox3->setCompleter(nullptr);
    ui->ComboBox3->setInsertPolicy(QComboBox::NoInsert);
    ui->ComboBox3->setCurrentIndex(-1);
    connect(ui->ComboBox1, &QComboBox::activated, this, &ScopeGroup::ComboBox1Change);
    connect(ui->Button2, &QPushButton::clicked, this, &ScopeGroup::Button2Click);
    for (QCheckBox *box : {ui->CheckBox29, ui->CheckBox30, ui->CheckBox33})
        connect(box, &QCheckBox::toggled, this, &ScopeGroup::CheckBox33Click);
    connect(ui->CheckBox31, &QCheckBox::toggled, this, &ScopeGroup::CheckBox31Click);
    connect(ui->ComboBox4, &QComboBox::activated, this, &ScopeGroup::ComboBox4Select);
    connect(ui->ComboBox4, &QComboBox::activated, this, &ScopeGroup::ComboBox4Change);
}

ScopeGroup::~ScopeGroup() = default;

void ScopeGroup::fitToTexts()
{
    // Widths follow the texts of the current language; the tops stay where the toggle put
    // them.
    const int width = this->width();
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

void ScopeGroup::applyLanguage()
{
    // The type list's hint is that of the Save page's own type list.
    applyTexts({{ui->Label20, 362},
                {ui->Button2, 393, ui->Panel12->isHidden() ? 394 : 395},
                {ui->Label5, 67},
                {ui->ComboBox1, 0, 343},
                {ui->CheckBox33, 386, 397},
                {ui->CheckBox31, 390},
                {ui->ComboBox3, 0, 358},
                {ui->CheckBox29, 383},
                {ui->CheckBox30, 384}});
    applyItemTexts(ui->ComboBox1, 68);
    ui->ComboBox1->setCurrentIndex(BoxIndexOfScope(mainState().EditScope));
    fitToTexts();
}

ScopeSettings ScopeGroup::settings() const
{
    ScopeSettings scope;
    scope.EditScope = BoxScope();
    scope.IncludeSubfolders = ui->CheckBox33->isChecked();
    scope.TypeFilter = ui->CheckBox31->isChecked();
    scope.TypeList = ui->ComboBox3->currentText();
    scope.IncludeHidden = ui->CheckBox29->isChecked();
    scope.IncludeSystem = ui->CheckBox30->isChecked();
    return scope;
}

void ScopeGroup::quoteCaptions(QuotedCaptions &captions) const
{
    captions.ScopeText = ui->ComboBox1->currentText();
    captions.Subfolders = ui->CheckBox33->text();
}

EditingScope ScopeGroup::BoxScope() const
{
    return ScopeOfBoxIndex(ui->ComboBox1->currentIndex());
}

void ScopeGroup::SetBoxScope(EditingScope scope)
{
    ui->ComboBox1->setCurrentIndex(BoxIndexOfScope(scope));
}

void ScopeGroup::showTypeFilter(bool shown)
{
    ui->CheckBox31->setVisible(shown);
    ui->ComboBox3->setVisible(shown);
}

void ScopeGroup::writeDriverChanges(const std::optional<QString> &typeList, bool uncheckTypeFilter)
{
    if (typeList && ui->ComboBox3->currentText() != *typeList) {
        const QSignalBlocker quiet(ui->ComboBox3);
        ui->ComboBox3->setEditText(*typeList);
    }
    if (uncheckTypeFilter) {
        const QSignalBlocker quiet(ui->CheckBox31);
        ui->CheckBox31->setChecked(false);
    }
}

QString ScopeGroup::FindSampleItem() const
{
    const MainState &s = mainState();
    if (s.EditFolder.isEmpty())
        return QString(); // chosen files have no scope to search
    SampleScope scope;
    scope.EditScope = s.EditScope;
    scope.EditFolder = withTrailingSlash(s.EditFolder);
    scope.CurrentOperation = s.CurrentOperation;
    if (scope.EditScope == EditingScope::CheckedFiles)
        scope.Rows = m_links.Host().listRows();
    scope.CheckBoxesShown = m_links.Host().listShowsCheckBoxes();
    scope.IncludeSubfolders = ui->CheckBox33->isChecked();
    return ::FindSampleItem(scope, prompter());
}

bool ScopeGroup::scopeAccepted()
{
    MainState &s = mainState();
    // Checked files need the list's check boxes.
    if (!m_links.Host().listShowsCheckBoxes() && BoxScope() == EditingScope::CheckedFiles) {
        showMessage(GetLangText(322), GetLangText(295), BoxIcon::Information);
        SetBoxScope(EditingScope::AllFiles);
    }
    // An editor-only session has no checked files: going back lets the user check them.
    if (s.EditorOnlySession && BoxScope() == EditingScope::CheckedFiles) {
        if (showMessage(GetLangText(233), GetLangText(404), BoxIcon::Question, BoxButtons::OkCancel) ==
            BoxAnswer::Ok) {
            m_links.Back();
            return false;
        }
        SetBoxScope(EditingScope::AllFiles);
    }
    // Folder names have no extension.
    if (s.CurrentOperation == Operation::Extension && ScopeNamesFolders(BoxScope())) {
        showMessage(GetLangText(212), GetLangText(295), BoxIcon::Information);
        SetBoxScope(EditingScope::AllFiles);
        s.EditScope = EditingScope::AllFiles;
        return false;
    }
    return true;
}

void ScopeGroup::ComboBox1Change()
{
    if (!scopeAccepted())
        return;
    MainState &s = mainState();
    s.EditScope = BoxScope();
    QString sample = FindSampleItem();
    if (s.EditScope == EditingScope::ThisFolder) {
        sample = s.EditFolder;
        // The root folder cannot be renamed.
        if (s.EditFolder == QLatin1String("/")) {
            showMessage(GetLangText(178), GetLangText(295), BoxIcon::Information);
            s.EditScope = EditingScope::AllFiles;
            SetBoxScope(EditingScope::AllFiles);
            sample = FindSampleItem();
        }
    }
    ui->CheckBox33->setVisible(s.EditScope != EditingScope::ThisFolder);
    // A folder sample is named by its path without the trailing "/" (the root stays "/").
    if (ScopeNamesFolders(s.EditScope))
        sample = withoutTrailingSlash(sample);
    showSampleName(sample);
    s.SampleItemPath = sample;
    if (m_links.Host().realtimePreviewOption() && !editorState().PreviewSuppressed)
        m_links.RealtimePreview();
}

void ScopeGroup::showSampleName(const QString &sample)
{
    // A folder's last component, or the file name as the page shows it.
    const MainState &s = mainState();
    QString shown;
    if (ScopeNamesFolders(s.EditScope) || s.CurrentOperation == Operation::Extension ||
        s.CurrentOperation == Operation::SaveFolder) {
        shown = ExtractFileName(sample);
    } else {
        shown = ExtractBaseName(sample);
    }
    m_links.ShowCurrentName(shown, sample);
}

void ScopeGroup::Button2Click()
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

void ScopeGroup::CheckBox33Click()
{
    if (!editorState().PreviewSuppressed)
        m_links.RealtimePreview();
}

void ScopeGroup::CheckBox31Click()
{
    const bool suppressed = editorState().PreviewSuppressed;
    if (ui->CheckBox31->isChecked()) {
        if (ui->ComboBox3->currentText().isEmpty()) {
            ui->ComboBox3->setFocus();
        } else if (!suppressed) {
            m_links.RealtimePreview();
            ui->ComboBox3->setFocus();
        }
    } else if (!suppressed) {
        m_links.RealtimePreview();
    }
}

void ScopeGroup::ComboBox4Select()
{
    ui->CheckBox32->setChecked(true);
}

void ScopeGroup::ComboBox4Change()
{
    if (ui->ComboBox4->currentIndex() != 4 || !m_fileDate)
        return;
    // "Custom...": the File Date Definition window, centred on the editor.
    m_fileDate->move(window()->frameGeometry().center() - m_fileDate->rect().center());
    m_fileDate->exec();
}
