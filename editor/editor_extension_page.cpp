// The Extension page's handlers: change the extension (one or all types) or convert its case;
// its texts and its part of the settings snapshot.
#include "editor_extension_page.h"

#include "ui_editor_extension_page.h"

#include "dialog_keys.h"
#include "editor_state.h"
#include "job_guard.h"
#include "name_text.h"
#include "run_driver.h"

#include <QKeyEvent>
#include <QSignalBlocker>

// Builds the Extension page, whose two modes, changing the extension or converting its case, show
// GroupBox13 or GroupBox14; its radios, check box and boxes refresh the preview through the page
// links. The two text boxes refresh through extensionChangeRefreshes, which consumes the one-shot
// SkipExtensionChange flag in the editor state. The event filter sets that flag just before an
// Enter rename, so the next box change after it does not refresh. writeDriverTexts writes texts
// with signals blocked, while setOldExtension lets the change handler run, and settings() reads
// the widgets into an ExtensionSettings snapshot.
ExtensionPage::ExtensionPage(QWidget *parent) : EditorPage(parent), ui(std::make_unique<Ui::ExtensionPage>())
{
}

ExtensionPage::~ExtensionPage() = default;

void ExtensionPage::setUp(PageLinks pageLinks)
{
    setLinks(std::move(pageLinks));
    Ui::ExtensionPage &x = *ui;
    x.setupUi(this);
    // Only the newly checked radio of each pair calls its handler, once per switch.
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
    connect(x.CheckBox1, &QCheckBox::toggled, this, &ExtensionPage::CheckBox1Click);
    // textChanged fires for text set by code too, so setOldExtension runs this handler, and
    // writeDriverTexts blocks it.
    connect(x.Edit18, &QLineEdit::textChanged, this, &ExtensionPage::Edit18Change);
    connect(x.Edit19, &QLineEdit::textChanged, this, &ExtensionPage::Edit19Change);
    watchInputBoxes({x.Edit18, x.Edit19});
}

void ExtensionPage::applyLanguage()
{
    // The case radios share their texts with the Change page's.
    Ui::ExtensionPage &x = *ui;
    // Each entry pairs a widget with a language-table index; a mode radio and its group box share
    // a text, 72 or 73.
    applyTexts({{x.RadioButton24, 72},
                {x.GroupBox13, 72},
                {x.Label15, 74},
                {x.Label17, 75},
                {x.CheckBox1, 76},
                {x.RadioButton26, 73},
                {x.GroupBox14, 73},
                {x.RadioButton31, 43},
                {x.RadioButton32, 44}});
}

QWidget *ExtensionPage::checkedInput(DriverInput input) const
{
    return pickInput(input, {{DriverInput::Edit19, ui->Edit19}});
}

void ExtensionPage::focusFirstInput()
{
    // The new extension takes the focus only in change mode.
    if (!ui->GroupBox13->isHidden())
        ui->Edit19->setFocus();
}

ExtensionSettings ExtensionPage::settings() const
{
    const Ui::ExtensionPage &ex = *ui;
    ExtensionSettings extension;
    extension.ConvertCase = ex.RadioButton26->isChecked();
    extension.OldExtension = ex.Edit18->text();
    extension.AllTypes = ex.CheckBox1->isChecked();
    extension.NewExtension = ex.Edit19->text();
    extension.UpperCase = ex.RadioButton32->isChecked();
    return extension;
}

void ExtensionPage::quoteCaptions(QuotedCaptions &captions) const
{
    captions.ExtensionLower = ui->RadioButton31->text();
    captions.ExtensionUpper = ui->RadioButton32->text();
}

void ExtensionPage::setOldExtension(const QString &extension)
{
    ui->Edit18->setText(extension);
}

void ExtensionPage::writeDriverTexts(const std::optional<QString> &oldExtension,
                                     const std::optional<QString> &newExtension)
{
    // The pairs hold references to the parameters, which live through the loop.
    const std::pair<QLineEdit *, const std::optional<QString> &> boxes[] = {{ui->Edit18, oldExtension},
                                                                            {ui->Edit19, newExtension}};
    for (const auto &[box, text] : boxes) {
        // An absent text leaves its box as is, and an equal one is skipped: newExtension "txt"
        // with Edit19 already "txt" writes nothing.
        if (!text || box->text() == *text)
            continue;
        // Until the end of this pass the box's signals are silenced, so Edit18Change and
        // Edit19Change do not run.
        const QSignalBlocker quiet(box);
        box->setText(*text);
    }
}

bool ExtensionPage::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Losing the focus forgets the press, so a release that arrives after the focus left and came
    // back does not rename.
    if (type == QEvent::FocusOut && watched == m_enterPressedIn)
        m_enterPressedIn = nullptr;
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    // Other keys and auto-repeats pass on; an Enter press and its release are both swallowed.
    if (!IsEnterKey(key) || key->isAutoRepeat())
        return false;
    if (type == QEvent::KeyPress) {
        m_enterPressedIn = watched;
    } else if (m_enterPressedIn == watched) {
        m_enterPressedIn = nullptr;
        // While a job runs the release is swallowed and nothing happens; otherwise the flag is set
        // before the rename, so the next box change is taken and ignored.
        if (!JobRunning()) {
            editorState().SkipExtensionChange = true;
            rename();
        }
    }
    return true;
}

void ExtensionPage::RadioButton24Click()
{
    Ui::ExtensionPage &x = *ui;
    boldCheckedRadio({x.RadioButton24, x.RadioButton26});
    if (x.RadioButton24->isChecked()) {
        x.GroupBox13->show();
        x.GroupBox14->hide();
        // An empty new extension gets the focus and no refresh; a typed one refreshes at once.
        if (x.Edit19->text().isEmpty())
            x.Edit19->setFocus();
        else
            realtimePreview();
    } else {
        x.GroupBox14->show();
        x.GroupBox13->hide();
        realtimePreview();
    }
}

void ExtensionPage::RadioButton31Click()
{
    boldCheckedRadio({ui->RadioButton31, ui->RadioButton32});
    realtimePreview();
}

void ExtensionPage::CheckBox1Click()
{
    // "ALL types" needs no old extension: its input shows only while the box is unchecked,
    // whichever way the box changed.
    Ui::ExtensionPage &x = *ui;
    // All types hides the old-extension box and its label; unchecked shows them again.
    const bool all = x.CheckBox1->isChecked();
    x.Edit18->setVisible(!all);
    x.Label15->setVisible(!all);
    realtimePreview();
}

namespace {

// After a refresh the changed box has the focus again, its caret at the end, no selection.
void keepTyping(QLineEdit *box)
{
    box->setFocus();
    box->setCursorPosition(int(box->text().size()));
}

} // namespace

bool ExtensionPage::extensionChangeRefreshes() const
{
    EditorState &e = editorState();
    // The flag is one-shot: cleared here, so only the first change after an Enter rename is
    // ignored.
    if (e.SkipExtensionChange) {
        e.SkipExtensionChange = false;
        return false;
    }
    return !isHidden() && realtimeOn();
}

void ExtensionPage::Edit18Change()
{
    if (!extensionChangeRefreshes())
        return;
    Ui::ExtensionPage &x = *ui;
    // A lone "." as the new extension gives no refresh.
    if (x.Edit19->text() == QLatin1String("."))
        return;
    const QString old = x.Edit18->text();
    // With a specific old extension, text of blanks only, such as "  ", gives no refresh; an empty
    // box still refreshes.
    if (!x.CheckBox1->isChecked() && !old.isEmpty() && trimBlanks(old).isEmpty())
        return;
    realtimePreview();
    keepTyping(x.Edit18);
}

void ExtensionPage::Edit19Change()
{
    if (!extensionChangeRefreshes())
        return;
    Ui::ExtensionPage &x = *ui;
    // Unless All types is checked, the old extension after trimBlanks must be neither empty nor
    // "."; an old extension of "." stops here.
    if (!x.CheckBox1->isChecked()) {
        const QString old = trimBlanks(x.Edit18->text());
        if (old.isEmpty() || old == QLatin1String("."))
            return;
    }
    realtimePreview();
    keepTyping(x.Edit19);
}
