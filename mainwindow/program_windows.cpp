// Creation of the program's windows.
#include "program_windows.h"

#include "editor_host_adapter.h"
#include "editor_window.h"
#include "file_date_window.h"
#include "filename_conflict_window.h"
#include "folder_add_window.h"
#include "main_state.h"
#include "main_window.h"
#include "new_name_list_window.h"
#include "options_window.h"
#include "preview_window.h"
#include "progress_window.h"
#include "quickstart_window.h"
#include "rename_error_window.h"
#include "rename_file_window.h"
#include "string_symbols_window.h"
#include "undo_management_window.h"

#include "ui_main_window.h"
#include "ui_options_window.h"

namespace {

// What the Preview window reaches in the other windows. The editor adds its own links (the
// preview pass, its state, its Rename button and picture) when it is wired.
void wirePreviewWindow(ProgramWindows &w)
{
    TForm6 *preview = w.Form6;
    PreviewLinks links = preview->Links();
    links.RealtimePreviewOption = [options = w.Form7] { return options->ui->CheckBox15->isChecked(); };
    links.MaximizeOption = [options = w.Form7] { return options->ui->CheckBox9->isChecked(); };
    links.ExitGlyph = [main = w.Form4] { return main->ui->SpeedButton11->icon(); };
    links.OptionsGlyph = [main = w.Form4] { return main->ui->SpeedButton30->icon(); };
    preview->SetLinks(std::move(links));
    QObject::connect(preview, &TForm6::settingsRequested, w.Form7,
                     [options = w.Form7] { options->ShowModalOnPage(1); });
    QObject::connect(preview, &TForm6::helpRequested, w.Form4, &TForm4::SpeedButton13Click);
}

} // namespace

ProgramWindows &forms()
{
    static ProgramWindows windows;
    return windows;
}

void createProgramWindows(const QStringList &arguments)
{
    MainState &s = mainState();
    s.Arguments = arguments;
    if (s.ProgramFile.isEmpty())
        s.ProgramFile = arguments.value(0);

    ProgramWindows &w = forms();
    w.Form4 = new TForm4;
    w.Form1 = new TForm1;
    w.Form2 = new TForm2;
    w.Form3 = new TForm3;
    w.Form5 = new TForm5;
    w.Form6 = new TForm6(w.Form1); // beside the modal editor, in its window family
    w.Form7 = new TForm7;
    w.Form8 = new TForm8;
    w.Form9 = new TForm9;
    w.Form10 = new TForm10;
    w.Form11 = new TForm11;
    w.Form12 = new TForm12;
    w.Form13 = new TForm13;
    w.Form14 = new TForm14;
    w.Form1->SetHost(std::make_unique<MainWindowEditorHost>(w.Form4));
    w.Form1->SetCompanionWindows(w.Form6, w.Form5, w.Form13);
    // The chooser's help key opens the help page of the window in front.
    QObject::connect(w.Form3, &TForm3::HelpRequested, w.Form4, &TForm4::SpeedButton13Click);
    wirePreviewWindow(w);
}

void destroyProgramWindows()
{
    ProgramWindows &w = forms();
    delete w.Form14;
    delete w.Form13;
    delete w.Form12;
    delete w.Form11;
    delete w.Form10;
    delete w.Form9;
    delete w.Form8;
    delete w.Form7;
    delete w.Form6;
    delete w.Form5;
    delete w.Form3;
    delete w.Form2;
    delete w.Form1;
    delete w.Form4;
    w = ProgramWindows();
}
