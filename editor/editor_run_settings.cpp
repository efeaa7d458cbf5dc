// The one place that reads the editor's controls (and the options and chooser settings the
// engine needs beside them) into a pass's settings snapshot, each room giving its part, and
// that writes back the control changes the run driver asks for.
#include "editor_window.h"

#include "ui_editor_window.h"

#include "editor_page.h"
#include "editor_state.h"
#include "main_state.h"
#include "options.h"
#include "run_driver.h"
#include "string_symbols_window.h"

RunSettings TForm1::ReadRunSettings() const
{
    const MainState &m = mainState();
    RunSettings r;
    r.CurrentOperation = m.CurrentOperation;
    r.EditFolder = m.EditFolder;
    r.EditorOnlySession = m.EditorOnlySession;
    r.ProbeCount = m.ProbeCount;
    r.Scope = ui->GroupBox16->settings();
    r.Move = ui->MoveRow->settings();
    r.CurrentName = ui->NameRow->settings();
    r.Remove = ui->Panel4->settings();
    r.Replace = ui->Panel6->settings();
    r.Insert = ui->Panel2->settings();
    r.Change = ui->Panel7->settings();
    r.Extension = ui->Panel3->settings();
    r.SaveNames = ui->Panel8->settings();

    // The Special string window's settings, and the options.
    if (m_chooser)
        r.SpecialStrings = m_chooser->Settings();
    const ProgramOptions &o = programOptions();
    r.Options.ExcludeStopWords = o.Capevery;
    r.Options.ConfirmRename = o.Confirm;
    r.Options.PreviewLimit = o.Prenum;
    r.SaveNames.DontOpenFile = o.Options2;

    // The captions the confirmation sentences quote, as the controls show them now.
    ui->GroupBox16->quoteCaptions(r.Captions);
    for (const EditorPage *page : pages())
        page->quoteCaptions(r.Captions);
    return r;
}

void TForm1::WriteDriverChanges(const DriverControlWrites &writes)
{
    // The driver's own changes are no user's edits: they start no preview.
    ui->Panel8->writeDriverText(writes.Edit3);
    ui->GroupBox16->writeDriverChanges(writes.ComboBox3, writes.UncheckCheckBox31);
    ui->Panel3->writeDriverTexts(writes.Edit18, writes.Edit19);
    // Enter in an extension box asked that the driver's changes of the boxes start no
    // preview; none did, so the user's next edit refreshes as usual.
    editorState().SkipExtensionChange = false;
}

void TForm1::FocusControl(DriverInput input)
{
    // No page answers for None.
    for (const EditorPage *page : pages()) {
        if (QWidget *control = page->checkedInput(input))
            control->setFocus();
    }
}
