// The "Rename file" window for renaming one list item: the new name is checked, the item
// renamed in its folder without replacing anything, and the window reports the result. The
// rename writes no undo journal entry.
#include "rename_file_window.h"

#include "ui_rename_file_window.h"

#include "file_system.h"
#include "file_texts.h"
#include "language_table.h"
#include "name_checks.h"
#include "name_text.h"
#include "prompter.h"
#include "safe_rename.h"

#include <QShowEvent>

namespace {

void inform(const QString &text)
{
    showMessage(text, GetLangText(295), BoxIcon::Information);
}

} // namespace

TForm2::TForm2(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TForm2>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    connect(ui->Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm2::Button2Click);
    // Enter in either box clicks OK (the default button); Esc clicks Cancel.
}

TForm2::~TForm2() = default;

void TForm2::showName(const QString &path)
{
    if (m_fileFace) {
        // Cut at the name's last dot, also for a link to a folder; a dot-file's leading dot
        // belongs to its name.
        const QString name = ExtractFileName(path);
        const qsizetype dot = ExtensionDot(name);
        ui->Edit1->setText(dot < 0 ? name : name.left(dot));
        ui->Edit2->setText(dot < 0 ? QString() : name.mid(dot));
    } else {
        // A folder (or an item that is gone) shows its whole name, without the extension box.
        ui->Edit1->setText(ExtractFileName(path));
        ui->Edit2->clear();
    }
}

void TForm2::PrepareRename(const QString &path, bool filesMode)
{
    m_oldPath = path;
    m_filesMode = filesMode;
    m_fileFace = fileExists(path);
    setWindowTitle(GetLangText(m_fileFace || !folderExists(path) ? 306 : 307));
    ui->Label1->setVisible(m_fileFace);
    ui->Edit2->setVisible(m_fileFace);
    showName(path);
}

void TForm2::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TForm2::FormShow()
{
    ui->Label1->setText(GetLangText(287));
    ui->Button1->setText(GetLangText(34));
    ui->Button2->setText(GetLangText(224));
    ui->Edit1->setFocus();
    ui->Edit1->selectAll();
}

void TForm2::Button1Click()
{
    QString ext = ui->Edit2->text();
    if (!ext.isEmpty() && !ext.startsWith(u'.'))
        ext.prepend(u'.');
    // Leading blanks and control characters go; trailing blanks stay.
    ui->Edit1->setText(trimLeftBlanks(ui->Edit1->text()));
    const QString name = ui->Edit1->text();
    if (name.isEmpty()) {
        inform(GetLangText(284));
        ui->Edit1->setFocus();
        return;
    }
    // The item keeps its folder; in files mode an item that is no longer a file gets no
    // extension.
    const QString folder = ExtractFilePath(m_oldPath);
    const QString newName = (m_filesMode && !fileExists(m_oldPath)) ? name : name + ext;
    const QString newPath = folder + newName;
    if (pathExists(newPath)) {
        inform(GetLangText(285));
        ui->Edit1->setFocus();
        return;
    }
    const SpecialStringSettings settings =
        m_nameCheckSettings ? m_nameCheckSettings() : SpecialStringSettings();
    if (!CheckNameText(name + ext, settings, prompter())) {
        ui->Edit1->setFocus();
        return;
    }
    if (!renameNoReplace(m_oldPath, newPath)) {
        inform(GetLangText(286));
        // The window shows the current name again, as it did when it opened.
        showName(m_oldPath);
        ui->Edit1->setFocus();
        return;
    }
    emit renamed(m_oldPath, m_filesMode ? newPath : newName);
    inform(QStringLiteral("Renamed OK, this one new filename did not save to undo list."));
    accept();
}
