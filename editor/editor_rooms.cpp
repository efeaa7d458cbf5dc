// The editor's rooms put together: their links to the window, the page of the current
// operation, and what the window gathers from all of them: the language texts and the input
// history. (The settings snapshot is gathered in editor_run_settings.cpp.)
#include "editor_window.h"

#include "ui_editor_window.h"

#include "editor_host.h"
#include "editor_state.h"
#include "history_combo_refresh.h"
#include "input_history.h"
#include "job_guard.h"
#include "language_table.h"
#include "main_state.h"
#include "special_string_splice.h"

#include <QTimer>

void TForm1::setUpRooms()
{
    // HistoryComboRefresh runs on Timer4, which Timer4Timer stops and turns into
    // RefreshAfterComboEdit. It is built first because the page links below carry its pointer.
    m_comboRefresh = std::make_unique<HistoryComboRefresh>(Timer4);
    m_comboRefresh->realtimePreview = [this] { RealtimePreview(); };
    ui->GroupBox16->setLinks(
        {[this]() -> EditorHost & { return host(); }, [this] { RealtimePreview(); },
         [this](const QString &name, const QString &path) { ui->NameRow->showName(name, path); },
         [this] { SpeedButton17Click(); }});
    ui->NameRow->setLinks({[this] { return currentPage(); }, [this] { return realtimeOn(); },
                           [this] { RealtimePreview(); }, [this](bool on) { host().setAutoCopyOption(on); },
                           [this] { SpeedButton15Click(); }});
    // Each page receives a copy of the same callbacks; they all reach this window, so page
    // handlers act on the shared preview and name row.
    const PageLinks links{[this] { return realtimeOn(); },
                          [this] { RealtimePreview(); },
                          [this] { ClearPreviewList(); },
                          [this] { ui->NameRow->collapseSelection(); },
                          [this](QComboBox *combo) { return chooseSpecialString(combo); },
                          m_comboRefresh.get(),
                          [this] { SpeedButton15Click(); }};
    for (EditorPage *page : pages())
        page->setUp(links);
    // The master list first, then its copies in the order they are filled.
    const QList<QComboBox *> insert = ui->Panel2->historyCombos();
    // The first three and the fourth of Panel2's combos go around the two single combos, so Panel2
    // must return at least four.
    inputHistory().setCombos(
        {insert[0], insert[1], insert[2], ui->Panel6->historyCombo(), ui->Panel7->historyCombo(), insert[3]});
}

std::array<EditorPage *, 6> TForm1::pages() const
{
    // The array order is the order in which setUp and applyLanguage reach the pages.
    return {ui->Panel4, ui->Panel6, ui->Panel2, ui->Panel7, ui->Panel3, ui->Panel8};
}

EditorPage *TForm1::currentPage() const
{
    // The first page whose operation equals the current one wins; nullptr comes back when none
    // matches.
    for (EditorPage *page : pages()) {
        if (page->operation() == mainState().CurrentOperation)
            return page;
    }
    return nullptr;
}

std::array<std::pair<QToolButton *, Operation>, 6> TForm1::operationButtons() const
{
    return {{{ui->SpeedButton2, Operation::Remove},
             {ui->SpeedButton3, Operation::Replace},
             {ui->SpeedButton6, Operation::Insert},
             {ui->SpeedButton7, Operation::Change},
             {ui->SpeedButton8, Operation::Extension},
             {ui->SpeedButton9, Operation::SaveFolder}}};
}

std::optional<bool> TForm1::chooseSpecialString(QComboBox *combo)
{
    // nullopt means no choice was offered: there is no chooser, no combo, or a job is running.
    if (!m_chooser || !combo || JobRunning())
        return std::nullopt;
    return ::InsertSpecialString(*m_chooser, combo);
}

ScopeGroup &TForm1::Scope() const
{
    return *ui->GroupBox16;
}

void TForm1::ApplyLanguage()
{
    // The flag is set before any text is applied.
    editorState().EditorLanguageApplied = true;
    EditorHost &h = host();
    // The operation buttons and Save take the captions and hints of the main window's
    // buttons; Save has a hint of its own.
    for (const auto &[button, operation] : operationButtons()) {
        button->setText(h.buttonCaption(operation));
        button->setToolTip(h.buttonHint(operation));
    }
    applyTexts({{ui->SpeedButton9, 0, 380},
                {ui->SpeedButton15, 204},
                {ui->SpeedButton21, 35},
                {ui->SpeedButton17, 274, 338}});
    // These hints are set after applyTexts, so the shortcut text follows the language text.
    ui->SpeedButton15->setToolTip(GetLangText(336) + QStringLiteral("(Ctrl+R)"));
    ui->SpeedButton21->setToolTip(GetLangText(337) + QStringLiteral("(Ctrl+P)"));

    ui->NameRow->applyLanguage();
    ui->GroupBox16->applyLanguage();
    for (EditorPage *page : pages())
        page->applyLanguage();
    ui->Panel1->applyLanguage();
}

void TForm1::LoadHistoryLists()
{
    inputHistory().LoadHistoryLists();
}

void TForm1::AddUsedStringsToHistory()
{
    // Only the three pages that own history combos add their strings; the Remove and Extension
    // runs skip this call in reportRun.
    RunInputs in;
    ui->Panel2->addUsedInputs(in);
    ui->Panel6->addUsedInputs(in);
    ui->Panel7->addUsedInputs(in);
    inputHistory().AddStringsToHistory(UsedStringsOfRun(in));
}

void TForm1::Timer4Timer()
{
    Timer4->stop();
    // A running job drops this refresh rather than deferring it.
    if (JobRunning())
        return;
    RefreshAfterComboEdit();
}

void TForm1::RefreshAfterComboEdit()
{
    m_comboRefresh->RefreshAfterComboEdit();
}
