// The prompter over Qt's message boxes and file dialogs.
#include "qt_prompter.h"

#include "prompter.h"
#include "system_text.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace {

// Builds one entry per name, such as "Text" with "*.txt;*.log" giving "Text (*.txt *.log)"; a name
// without a pattern gets "()", and patterns beyond the names are dropped.
QStringList qtFilters(const QStringList &names, const QStringList &patterns)
{
    QStringList filters;
    for (qsizetype i = 0; i < names.size(); ++i) {
        QStringList globs = patterns.value(i).split(u';', Qt::SkipEmptyParts);
        filters.append(names.at(i) + QStringLiteral(" (") + globs.join(u' ') + u')');
    }
    return filters;
}

// While a box waits for the user, the hourglass of a running job gives way to the arrow.
class ArrowWhileAsking
{
public:
    // Pushes the arrow only while some override cursor is set, so the destructor pops exactly the
    // cursor pushed here and nothing else.
    ArrowWhileAsking() : m_pushed(QApplication::overrideCursor() != nullptr)
    {
        if (m_pushed)
            QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~ArrowWhileAsking()
    {
        if (m_pushed)
            QApplication::restoreOverrideCursor();
    }
    // A copy would restore the cursor a second time.
    ArrowWhileAsking(const ArrowWhileAsking &) = delete;
    ArrowWhileAsking &operator=(const ArrowWhileAsking &) = delete;

private:
    bool m_pushed;
};

class QtPrompter : public Prompter
{
public:
    BoxAnswer messageBox(const MessageBoxRequest &r) override
    {
        QMessageBox box;
        box.setWindowModality(Qt::ApplicationModal);
        // A name in a box shows each byte that is not valid UTF-8 as U+FFFD.
        box.setWindowTitle(shownText(r.caption));
        box.setText(shownText(r.text));
        switch (r.icon) {
        case BoxIcon::None:
            break;
        case BoxIcon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case BoxIcon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case BoxIcon::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case BoxIcon::Error:
            box.setIcon(QMessageBox::Critical);
            break;
        }
        QMessageBox::StandardButtons buttons;
        switch (r.buttons) {
        case BoxButtons::Ok:
            buttons = QMessageBox::Ok;
            break;
        case BoxButtons::OkCancel:
            buttons = QMessageBox::Ok | QMessageBox::Cancel;
            break;
        case BoxButtons::YesNo:
            buttons = QMessageBox::Yes | QMessageBox::No;
            break;
        case BoxButtons::YesNoCancel:
            buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
            break;
        }
        box.setStandardButtons(buttons);
        const QMessageBox::StandardButton def = toQt(r.defaultButton);
        // A default that is not among the shown buttons, such as Cancel for YesNo, is skipped and
        // QMessageBox picks its own.
        if (buttons.testFlag(def))
            box.setDefaultButton(def);
        // Esc and the close button give No for YesNo and Cancel for YesNoCancel; Ok and OkCancel
        // keep QMessageBox's own choice.
        if (r.buttons == BoxButtons::YesNo)
            box.setEscapeButton(QMessageBox::No);
        else if (r.buttons == BoxButtons::YesNoCancel)
            box.setEscapeButton(QMessageBox::Cancel);
        // Made just before exec so the cursor comes back whichever answer the function returns.
        const ArrowWhileAsking arrow;
        switch (box.exec()) {
        case QMessageBox::Ok:
            return BoxAnswer::Ok;
        case QMessageBox::Yes:
            return BoxAnswer::Yes;
        case QMessageBox::No:
            return BoxAnswer::No;
        // Cancel and any other way of closing the box land here; a YesNo box has no Cancel, so
        // closing it counts as No.
        default:
            return r.buttons == BoxButtons::YesNo ? BoxAnswer::No : BoxAnswer::Cancel;
        }
    }

    QString browseForFolder(const QString &title, const QString &initialFolder) override
    {
        QString folder = QFileDialog::getExistingDirectory(nullptr, title, initialFolder);
        // Strips trailing slashes but keeps the root: "/home/a/" becomes "/home/a", "/" stays "/",
        // and an empty result from a cancelled dialog stays empty.
        while (folder.size() > 1 && folder.endsWith(u'/'))
            folder.chop(1);
        return folder;
    }

    OpenFilesResult openFiles(const OpenFilesRequest &r) override
    {
        QFileDialog dialog(nullptr, r.title, r.initialFolder);
        dialog.setFileMode(QFileDialog::ExistingFiles);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        // Adds hidden and system entries to the dialog's current filter rather than replacing it.
        if (r.showHidden)
            dialog.setFilter(dialog.filter() | QDir::Hidden | QDir::System);
        setUp(dialog, r);
        OpenFilesResult result;
        // A cancelled dialog returns the result exactly as it was constructed, with nothing filled
        // in.
        if (dialog.exec() != QDialog::Accepted)
            return result;
        result.accepted = true;
        result.files = dialog.selectedFiles();
        // The first chosen file, or an empty string when none was chosen.
        result.fileName = result.files.value(0);
        return result;
    }

    QString saveFile(const SaveFileRequest &r) override
    {
        QFileDialog dialog(nullptr, r.title, r.initialFolder);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // The program asks its own overwrite question where it needs one.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        setUp(dialog, r);
        if (dialog.exec() != QDialog::Accepted)
            return QString();
        // An accepted dialog gives the first selected path; a cancelled one gives an empty string.
        return dialog.selectedFiles().value(0);
    }

private:
    // Filters (shown by their descriptions only), default suffix and file name.
    static void setUp(QFileDialog &dialog, const FileDialogRequest &r)
    {
        dialog.setOption(QFileDialog::HideNameFilterDetails);
        const QStringList filters = qtFilters(r.filterNames, r.filterPatterns);
        dialog.setNameFilters(filters);
        // An index out of range, such as -1, leaves the dialog's first filter selected.
        if (r.filterIndex >= 0 && r.filterIndex < filters.size())
            dialog.selectNameFilter(filters.at(r.filterIndex));
        if (!r.defaultSuffix.isEmpty() && !r.defaultSuffix.contains(u'*')) // a wildcard suffix adds nothing
            dialog.setDefaultSuffix(r.defaultSuffix);
        if (!r.fileName.isEmpty())
            dialog.selectFile(r.fileName);
    }

    // Maps an answer to the Qt button that stands for it, so it can be compared with the shown
    // buttons.
    static QMessageBox::StandardButton toQt(BoxAnswer a)
    {
        switch (a) {
        case BoxAnswer::Ok:
            return QMessageBox::Ok;
        case BoxAnswer::Cancel:
            return QMessageBox::Cancel;
        case BoxAnswer::Yes:
            return QMessageBox::Yes;
        case BoxAnswer::No:
            return QMessageBox::No;
        }
        // Reached only for a value outside the four enumerators.
        return QMessageBox::Ok;
    }
};

} // namespace

void installQtPrompter()
{
    // The new prompter is handed over as a unique_ptr, so setPrompter takes ownership of it.
    setPrompter(std::make_unique<QtPrompter>());
}
