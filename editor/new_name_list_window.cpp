// The New name list: loading, Save, Close and the question about unsaved changes.
#include "new_name_list_window.h"

#include "ui_new_name_list_window.h"

#include "input_history.h"
#include "language_table.h"
#include "main_state.h"
#include "prompter.h"

#include <QFile>
#include <QShowEvent>
#include <QTextBlock>
#include <QTextCursor>

namespace {

// Shorthand for the language table's text with the given number.
QString t(int number)
{
    return GetLangText(number);
}

} // namespace

TForm8::TForm8(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TForm8>())
{
    ui->setupUi(this);
    // Sets the flags outright in place of the dialog's defaults: a title bar with the system menu
    // and a close button.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    connect(ui->SpeedButton1, &QToolButton::clicked, this, &TForm8::SpeedButton1Click);
    connect(ui->SpeedButton2, &QToolButton::clicked, this, &TForm8::SpeedButton2Click);
    connect(ui->Memo1, &QPlainTextEdit::textChanged, this, &TForm8::Memo1Change);
    // Each resize of Panel1 passes through eventFilter, which keeps the Close button at the
    // panel's right edge.
    ui->Panel1->installEventFilter(this);
}

TForm8::~TForm8() = default;

void TForm8::LoadHistoryFile()
{
    QStringList lines;
    // A missing file leaves lines empty, so the list is emptied. A file that exists but cannot be
    // read returns early and leaves the list as it was.
    if (QFile::exists(HistoryFilePath()) && !inputHistory().readFile(lines))
        return; // an unreadable file: the list stays as it is
    // setPlainText also clears the undo history, so right after loading FormCloseQuery has nothing
    // to ask about.
    ui->Memo1->setPlainText(lines.join(u'\n'));
}

void TForm8::ClearList()
{
    // clear() also drops the undo history, so closing after a Clear asks nothing.
    ui->Memo1->clear();
}

QStringList TForm8::Lines() const
{
    // Read block by block: the plain-text form would turn non-breaking spaces into blanks.
    const QTextDocument *document = ui->Memo1->document();
    // An empty document still has one block; without this check the result would be one empty
    // string instead of no lines.
    if (document->isEmpty())
        return {};
    QStringList lines;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        lines.append(block.text().split(QChar::LineSeparator));
    return lines;
}

void TForm8::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only show() calls reapply the texts; a show event from the window system, such as a restore,
    // does not.
    if (!event->spontaneous())
        FormShow();
}

void TForm8::FormShow()
{
    setWindowTitle(t(297));
    // The Save button is named as the main window's Save button.
    ui->SpeedButton1->setText(t(5));
    ui->SpeedButton2->setText(t(205));
}

void TForm8::FormResize()
{
    // Keeps the Close button 1 pixel from the panel's right edge: a 300-pixel panel and a 75-pixel
    // button give x = 224.
    ui->SpeedButton2->move(ui->Panel1->width() - ui->SpeedButton2->width() - 1, ui->SpeedButton2->y());
}

bool TForm8::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->Panel1 && event->type() == QEvent::Resize)
        FormResize();
    return QDialog::eventFilter(watched, event);
}

void TForm8::Memo1Change()
{
    // Every text change clears the flag, including the one setPlainText makes in LoadHistoryFile
    // and the edit removeEmptyLines makes.
    NameListSaved = false;
}

void TForm8::removeEmptyLines()
{
    // One edit the user can undo; lines of blanks stay.
    const QStringList lines = Lines();
    QStringList kept = lines;
    // An empty line equals QString() and is removed; a line of blanks such as "  " does not equal
    // it and stays.
    kept.removeAll(QString());
    // Nothing removed: no edit is made, so no undo step and no textChanged.
    if (kept.size() == lines.size())
        return;
    QTextCursor cursor(ui->Memo1->document());
    cursor.select(QTextCursor::Document);
    // The edit goes through a cursor rather than setPlainText, so the undo history survives: "a",
    // "", "b" becomes "a\nb".
    cursor.insertText(kept.join(u'\n'));
}

void TForm8::SpeedButton1Click()
{
    removeEmptyLines();
    const QStringList lines = Lines();
    InputHistory &history = inputHistory();
    // An empty list deletes the file instead of writing an empty one; LoadHistoryFile then shows
    // an empty list.
    if (!lines.isEmpty())
        history.writeFile(lines);
    else
        history.deleteFile();
    NameListSaved = true;
    history.setLists(lines);
    // The history size follows the line count: 12 lines with a size of 10 make it 12, which goes
    // to [Option] Listnum when there is a settings file.
    if (lines.size() != history.historySize()) {
        history.setHistorySize(int(lines.size()));
        if (mainState().SettingsIni)
            SettingsIni().writeInteger(QStringLiteral("Option"), QStringLiteral("Listnum"),
                                       history.historySize());
    }
}

void TForm8::SpeedButton2Click()
{
    close();
}

bool TForm8::FormCloseQuery()
{
    // No undoable edit means a fresh load or a Clear, so nothing is asked.
    if (!ui->Memo1->document()->isUndoAvailable() || NameListSaved)
        return true;
    // Yes is the default. Yes saves, No discards, and any other answer keeps the window open.
    switch (showMessage(t(300), t(5) + u' ' + t(299), BoxIcon::Question, BoxButtons::YesNoCancel,
                        BoxAnswer::Yes)) {
    case BoxAnswer::Yes:
        SpeedButton1Click();
        return true;
    case BoxAnswer::No:
        // Clearing also empties the undo history, so a later close does not ask again.
        ui->Memo1->clear();
        return true;
    default:
        return false;
    }
}

void TForm8::done(int result)
{
    // close() and Escape arrive here through reject(); when the question is cancelled, done is
    // skipped and the dialog stays open.
    if (FormCloseQuery())
        QDialog::done(result);
}
