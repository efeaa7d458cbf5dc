// The one place that reads the editor's controls (and the options and chooser settings the
// engine needs beside them) into a pass's settings snapshot, and that writes back the control
// changes the run driver asks for.
#include "editor_window.h"

#include "ui_editor_change_page.h"
#include "ui_editor_extension_page.h"
#include "ui_editor_insert_page.h"
#include "ui_editor_remove_page.h"
#include "ui_editor_replace_page.h"
#include "ui_editor_save_page.h"
#include "ui_editor_window.h"

#include "editor_state.h"
#include "main_state.h"
#include "options.h"
#include "run_driver.h"
#include "string_symbols_window.h"

#include <QSignalBlocker>

RunSettings TForm1::ReadRunSettings() const
{
    const MainState &m = mainState();
    RunSettings r;
    r.CurrentOperation = m.CurrentOperation;
    r.EditFolder = m.EditFolder;
    r.EditorOnlySession = m.EditorOnlySession;
    r.ProbeCount = m.ProbeCount;

    // The scope group and its More options.
    ScopeSettings &scope = r.Scope;
    scope.EditScope = std::max(ui->ComboBox1->currentIndex(), 0);
    scope.IncludeSubfolders = ui->CheckBox33->isChecked();
    scope.TypeFilter = ui->CheckBox31->isChecked();
    scope.TypeList = ui->ComboBox3->currentText();
    scope.IncludeHidden = ui->CheckBox29->isChecked();
    scope.IncludeSystem = ui->CheckBox30->isChecked();

    // The move-to-folder option: the chosen folder is the Folder button's hint.
    r.Move.MoveToFolder = ui->CheckBox34->isChecked();
    r.Move.TargetFolder = ui->Button3->toolTip();
    r.Move.TargetMadeForRun = !m_createdMoveTarget.isEmpty() && m_createdMoveTarget == r.Move.TargetFolder;

    // The current-name display: without a selection its start is the caret.
    CurrentNameSettings &name = r.CurrentName;
    const QLineEdit *display = ui->RichEdit2;
    name.Text = display->text();
    name.SelStart = display->hasSelectedText() ? display->selectionStart() : display->cursorPosition();
    name.SelLength = display->hasSelectedText() ? int(display->selectedText().size()) : 0;
    name.SelText = display->selectedText();
    name.InsertCursorPos = editorState().InsertCursorPos;

    const Ui::RemovePage &rm = *m_remove;
    RemoveSettings &remove = r.Remove;
    remove.RemoveMode = rm.RadioButton7->isChecked()    ? RemoveSettings::Mode::Anything
                        : rm.RadioButton23->isChecked() ? RemoveSettings::Mode::CleanSymbols
                        : rm.RadioButton25->isChecked() ? RemoveSettings::Mode::Keep
                                                        : RemoveSettings::Mode::Strings;
    remove.String1 = rm.Edit1->text();
    remove.String2 = rm.Edit2->text();
    remove.String3 = rm.Edit10->text();
    remove.CaseSensitive = rm.CheckBox6->isChecked();
    remove.OnlyLeftest = rm.CheckBox21->isChecked();
    remove.Anything = rm.RadioButton13->isChecked()   ? RemoveSettings::AnythingMode::Between
                      : rm.RadioButton35->isChecked() ? RemoveSettings::AnythingMode::AllNumbers
                                                      : RemoveSettings::AnythingMode::MousePart;
    remove.MouseFromEnd = rm.RadioButton11->isChecked();
    remove.BetweenStart = std::max(rm.ComboBox13->currentIndex(), 0);
    remove.BetweenEnd = std::max(rm.ComboBox14->currentIndex(), 0);
    remove.BetweenFirst = rm.Edit11->text();
    remove.BetweenSecond = rm.Edit12->text();
    remove.RemoveBothStrings = rm.CheckBox5->isChecked();
    remove.Keep = rm.RadioButton29->isChecked() ? RemoveSettings::KeepMode::Strings
                                                : RemoveSettings::KeepMode::MousePart;
    remove.KeepFromEnd = rm.RadioButton28->isChecked();
    remove.KeepString1 = rm.Edit14->text();
    remove.KeepString2 = rm.Edit16->text();
    remove.KeepOnlyLeftest = rm.CheckBox28->isChecked();
    remove.KeepHyphen = rm.CheckBox22->isChecked();
    remove.KeepParentheses = rm.CheckBox23->isChecked();
    remove.KeepBrackets = rm.CheckBox24->isChecked();
    remove.KeepUnderscore = rm.CheckBox25->isChecked();
    remove.KeepOtherSymbols = rm.CheckBox26->isChecked();
    remove.OtherSymbols = rm.Edit15->text();
    remove.AlsoEraseString = rm.CheckBox20->isChecked();
    remove.EraseString = rm.Edit13->text();
    remove.ErasedToSpace = rm.CheckBox18->isChecked();

    const Ui::ReplacePage &rp = *m_replace;
    ReplaceSettings &replace = r.Replace;
    replace.ByMouse = rp.RadioButton19->isChecked();
    replace.OldString = rp.Edit20->text();
    replace.CaseSensitive = rp.CheckBox7->isChecked();
    replace.OnlyLeftest = rp.CheckBox27->isChecked();
    replace.FromEnd = rp.RadioButton21->isChecked();
    replace.NewString = rp.ComboBox8->currentText();

    const Ui::InsertPage &in = *m_insert;
    InsertSettings &insert = r.Insert;
    insert.ToString = in.RadioButton3->isChecked();
    insert.AtCursor = in.CheckBox4->isChecked();
    insert.CursorText = in.ComboBox12->currentText();
    insert.CursorFromEnd = in.RadioButton34->isChecked();
    insert.AtHead = in.CheckBox2->isChecked();
    insert.HeadText = in.ComboBox10->currentText();
    insert.AtEnd = in.CheckBox3->isChecked();
    insert.EndText = in.ComboBox11->currentText();
    insert.Position = in.ComboBox2->currentIndex() == 1   ? InsertSettings::Where::Behind
                      : in.ComboBox2->currentIndex() == 2 ? InsertSettings::Where::Between
                                                          : InsertSettings::Where::Before;
    insert.Existing = in.Edit4->text();
    insert.Second = in.Edit17->text();
    insert.Text = in.ComboBox9->currentText();

    const Ui::ChangePage &ch = *m_change;
    ChangeSettings &change = r.Change;
    change.ConvertCase = ch.RadioButton15->isChecked();
    change.NewName = ch.ComboBox7->currentText();
    change.ToCase = ch.RadioButton17->isChecked()   ? ChangeSettings::Case::Upper
                    : ch.RadioButton22->isChecked() ? ChangeSettings::Case::EveryWord
                                                    : ChangeSettings::Case::Lower;
    change.CapitalizeFirst = ch.CheckBox16->isChecked();
    change.IncludeExtension = ch.CheckBox19->isChecked();

    const Ui::ExtensionPage &ex = *m_extension;
    ExtensionSettings &extension = r.Extension;
    extension.ConvertCase = ex.RadioButton26->isChecked();
    extension.OldExtension = ex.Edit18->text();
    extension.AllTypes = ex.CheckBox1->isChecked();
    extension.NewExtension = ex.Edit19->text();
    extension.UpperCase = ex.RadioButton32->isChecked();

    // The Save page; the type groups' lists are their boxes' hints.
    const Ui::SavePage &sv = *m_save;
    SaveNamesSettings &save = r.SaveNames;
    save.Layers = sv.RadioButton5->isChecked()   ? SaveNamesSettings::Content::AllLayers
                  : sv.RadioButton4->isChecked() ? SaveNamesSettings::Content::FoldersOnly
                                                 : SaveNamesSettings::Content::OneLayer;
    save.IncludeWebpageFolders = sv.CheckBox17->isChecked();
    save.SpecialTypes = sv.RadioButton2->isChecked();
    save.Music = sv.CheckBox8->isChecked();
    save.Document = sv.CheckBox9->isChecked();
    save.Film = sv.CheckBox10->isChecked();
    save.Picture = sv.CheckBox11->isChecked();
    save.Program = sv.CheckBox13->isChecked();
    save.Other = sv.CheckBox12->isChecked();
    save.MusicTypes = sv.CheckBox8->toolTip();
    save.DocumentTypes = sv.CheckBox9->toolTip();
    save.FilmTypes = sv.CheckBox10->toolTip();
    save.PictureTypes = sv.CheckBox11->toolTip();
    save.ProgramTypes = sv.CheckBox13->toolTip();
    save.OtherTypes = sv.Edit3->text();
    save.SizeColumn = sv.CheckBox15->isChecked();
    save.DateColumn = sv.CheckBox14->isChecked();

    // The Special string window's settings, and the options.
    if (m_chooser)
        r.SpecialStrings = m_chooser->Settings();
    const ProgramOptions &o = programOptions();
    r.Options.ExcludeStopWords = o.Capevery;
    r.Options.ConfirmRename = o.Confirm;
    r.Options.PreviewLimit = o.Prenum;
    save.DontOpenFile = o.Options2;

    // The captions the confirmation sentences quote, as the controls show them now.
    QuotedCaptions &c = r.Captions;
    c.ScopeText = ui->ComboBox1->currentText();
    c.Subfolders = ui->CheckBox33->text();
    c.AllNumbers = rm.RadioButton35->text();
    c.BetweenStart = rm.ComboBox13->currentText();
    c.BetweenEnd = rm.ComboBox14->currentText();
    c.InsertWhere = in.ComboBox2->currentText();
    c.ChangeLower = ch.RadioButton16->text();
    c.ChangeUpper = ch.RadioButton17->text();
    c.ChangeEveryWord = ch.RadioButton22->text();
    c.ExtensionLower = ex.RadioButton31->text();
    c.ExtensionUpper = ex.RadioButton32->text();
    return r;
}

void TForm1::WriteDriverChanges(const DriverControlWrites &writes)
{
    // The driver's own changes are no user's edits: they start no preview.
    auto setText = [](QLineEdit *box, const std::optional<QString> &text) {
        if (!text || box->text() == *text)
            return;
        const QSignalBlocker quiet(box);
        box->setText(*text);
    };
    setText(m_save->Edit3, writes.Edit3);
    if (writes.ComboBox3 && ui->ComboBox3->currentText() != *writes.ComboBox3) {
        const QSignalBlocker quiet(ui->ComboBox3);
        ui->ComboBox3->setEditText(*writes.ComboBox3);
    }
    if (writes.UncheckCheckBox31) {
        const QSignalBlocker quiet(ui->CheckBox31);
        ui->CheckBox31->setChecked(false);
    }
    setText(m_extension->Edit18, writes.Edit18);
    setText(m_extension->Edit19, writes.Edit19);
    // Enter in an extension box asked that the driver's changes of the boxes start no
    // preview; none did, so the user's next edit refreshes as usual.
    editorState().SkipExtensionChange = false;
}

void TForm1::FocusControl(const QString &name)
{
    if (name.isEmpty())
        return;
    if (QWidget *control = ui->Panel11->findChild<QWidget *>(name))
        control->setFocus();
}
