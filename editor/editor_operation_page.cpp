// The editor's operation page for the current operation word: which page shows, the target
// and current-name texts, the page places, the placement beside the Preview window, the
// captions and switching operations with the editor's own buttons.
#include "editor_window.h"

#include "ui_editor_extension_page.h"
#include "ui_editor_window.h"

#include "editor_host.h"
#include "editor_state.h"
#include "file_texts.h"
#include "job_guard.h"
#include "language_table.h"
#include "main_state.h"
#include "preview_window.h"
#include "prompter.h"
#include "system_text.h"
#include "timer_util.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace {

QSize screenSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1280, 800);
}

bool is(const QString &word, const char *literal)
{
    return word == QLatin1String(literal);
}

} // namespace

void TForm1::PrepareOperationPage()
{
    const MainState &s = mainState();
    const QString &op = s.CurrentOperation;
    QWidget *const sharedTopPages[] = {ui->Panel2, ui->Panel3, ui->Panel4, ui->Panel6, ui->Panel7};

    if (s.EditFolder.isEmpty()) {
        // Chosen files: their count, no scope group, the pages move up into its place.
        ui->Label2->setText(GetLangText(276));
        if (!s.EditorOnlySession && host().listShowsCheckBoxes())
            ui->Label1->setText(host().statusText(0));
        else
            ui->Label1->setText(GetLangText(293) + u' ' + QString::number(s.EditItemList.size()) + u' ' +
                                GetLangText(389));
        showSample(s.SampleItemPath);
        ui->Label1->setToolTip(QString());
        ui->GroupBox16->hide();
        const int top = ui->GroupBox16->y() + 3;
        for (QWidget *page : sharedTopPages)
            page->move(page->x(), top);
        ui->Panel7->move(ui->Panel7->x(), top + 3);
    } else {
        // A folder: its path (long ones shortened in the middle), the scope group.
        QString text = s.EditFolder;
        if (text.size() >= 84)
            text = text.left(38) + QStringLiteral(" ... ") + text.mid(text.size() - 46, 26);
        ui->Label2->setText(GetLangText(37));
        ui->Label1->setText(shownText(text));
        ui->Label1->setToolTip(shownText(s.EditFolder));
        ui->CheckBox31->show();
        ui->ComboBox3->show();
        if (is(op, "Savealls")) {
            ui->GroupBox16->hide();
        } else {
            ui->GroupBox16->show();
            const int top = ui->GroupBox16->y() + ui->GroupBox16->height() + 3;
            for (QWidget *page : sharedTopPages)
                page->move(page->x(), top);
        }
        if (s.EditScope != 3) {
            showSample(s.SampleItemPath);
        } else {
            ui->RichEdit2->setText(ExtractBaseName(s.EditFolder));
            ui->RichEdit2->setToolTip(s.EditFolder);
            ui->ComboBox1->setCurrentIndex(3);
        }
    }

    ui->Panel4->setVisible(is(op, "Removpart"));
    ui->Panel6->setVisible(is(op, "Replapart"));
    ui->Panel2->setVisible(is(op, "Addnewnum"));
    ui->Panel7->setVisible(is(op, "Changnew"));

    if (is(op, "Changexten")) {
        // The old extension without its dot; the type filter does not apply to extensions.
        m_extension->Edit18->setText(ExtractExtension(s.SampleItemPath).mid(1));
        ui->Panel3->show();
        ui->CheckBox31->hide();
        ui->ComboBox3->hide();
        ui->RichEdit2->setText(ExtractFileName(s.SampleItemPath));
    } else {
        ui->Panel3->hide();
    }

    if (is(op, "Savealls")) {
        ui->Panel8->show();
        ui->RichEdit2->setText(ExtractFileName(s.SampleItemPath));
        ui->SpeedButton21->setEnabled(false);
        ui->SpeedButton9->show();
        ui->SpeedButton15->hide();
        ui->CheckBox34->hide();
    } else {
        ui->Panel8->hide();
        ui->SpeedButton21->setEnabled(true);
        ui->SpeedButton9->hide();
        ui->SpeedButton15->show();
        ui->CheckBox34->show();
    }

    placeWindows();
}

void TForm1::showSample(const QString &path)
{
    ui->RichEdit2->setText(ExtractBaseName(path));
    ui->RichEdit2->setToolTip(path);
}

void TForm1::placeWindows()
{
    EditorState &e = editorState();
    const QSize screen = screenSize();
    if (realtimeOn() && mainState().CurrentOperation != QLatin1String("Savealls")) {
        // With realtime preview the two windows stand side by side, placed once per showing:
        // by their frames as far as they are known now, and again once the editor is on the
        // screen and its frame is known (see eventFilter).
        if (e.CenterEditorWindows) {
            if (m_preview)
                m_preview->PlaceBesideEditor(this);
            m_placeByFrames = m_preview && windowHandle();
            if (m_placeByFrames)
                windowHandle()->installEventFilter(this);
            e.CenterEditorWindows = false;
        }
        e.PreviewBesideEditor = true;
        if (m_preview)
            m_preview->show();
        startTimerIfInactive(Timer3);
        return;
    }
    m_placeByFrames = false;
    if (e.PreviewBesideEditor) {
        move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
        if (m_preview)
            m_preview->move((screen.width() - m_preview->width()) / 2,
                            (screen.height() - m_preview->height()) / 2);
        e.PreviewBesideEditor = false;
    }
    e.CenterEditorWindows = true;
    startTimerIfInactive(Timer3);
}

void TForm1::UpdateEditorCaptions()
{
    const QString &op = mainState().CurrentOperation;
    EditorHost::Button button = EditorHost::Button::Save;
    if (is(op, "Removpart"))
        button = EditorHost::Button::Remove;
    else if (is(op, "Replapart"))
        button = EditorHost::Button::Replace;
    else if (is(op, "Addnewnum"))
        button = EditorHost::Button::Insert;
    else if (is(op, "Changnew"))
        button = EditorHost::Button::Change;
    else if (is(op, "Changexten"))
        button = EditorHost::Button::Extension;
    const QString name = host().buttonCaption(button);
    setWindowTitle(name + QStringLiteral(" - Torvane "));
    if (m_preview)
        m_preview->setWindowTitle(ui->SpeedButton21->text() + QStringLiteral(" - ") + name);
}

void TForm1::switchOperation(const QString &word)
{
    if (JobRunning())
        return;
    MainState &s = mainState();
    if (s.CurrentOperation == word)
        return;
    s.CurrentOperation = word;
    PrepareOperationPage();
    UpdateEditorCaptions();
}

void TForm1::SpeedButton2Click()
{
    switchOperation(QStringLiteral("Removpart"));
}

void TForm1::SpeedButton3Click()
{
    switchOperation(QStringLiteral("Replapart"));
}

void TForm1::SpeedButton6Click()
{
    switchOperation(QStringLiteral("Addnewnum"));
}

void TForm1::SpeedButton7Click()
{
    switchOperation(QStringLiteral("Changnew"));
}

void TForm1::SpeedButton8Click()
{
    if (JobRunning())
        return;
    // Folder names have no extension.
    const int scope = ui->ComboBox1->currentIndex();
    if (scope == 2 || scope == 3) {
        showMessage(GetLangText(212), GetLangText(295), BoxIcon::Information);
        return;
    }
    switchOperation(QStringLiteral("Changexten"));
}
