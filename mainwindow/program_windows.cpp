// Creation of the program's windows, and the wiring from the lower windows to the main window.
#include "program_windows.h"

#include "editor_host_adapter.h"
#include "editor_state.h"
#include "editor_window.h"
#include "file_date_window.h"
#include "filename_conflict_window.h"
#include "folder_add_window.h"
#include "main_state.h"
#include "main_window.h"
#include "new_name_list_window.h"
#include "options.h"
#include "options_window.h"
#include "preview_window.h"
#include "progress_window.h"
#include "quickstart_window.h"
#include "rename_error_window.h"
#include "rename_file_window.h"
#include "screen_fit.h"
#include "string_symbols_window.h"
#include "undo_management_window.h"

#include <QApplication>
#include <QIcon>

namespace {

// What the Preview window reaches in the other windows. The editor adds its own links (the
// preview pass, its state, its Rename button and picture) when it is wired.
void wirePreviewWindow(ProgramWindows &w)
{
    TForm6 *preview = w.Form6;
    PreviewLinks links = preview->Links();
    links.RealtimePreviewOption = [] { return programOptions().AutoPreview; };
    links.MaximizeOption = [] { return programOptions().PreviewMax; };
    links.ExitGlyph = [main = w.Form4] { return main->ExitButtonIcon(); };
    links.OptionsGlyph = [main = w.Form4] { return main->OptionsButtonIcon(); };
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

// What the windows below the main window ask of it, and the guide's box that the Options
// window's box follows.
static void connectProgramWindows(ProgramWindows &w)
{
    TForm4 *main = w.Form4;
    TForm7 *options = w.Form7;
    QObject::connect(options, &TForm7::shown, main, &TForm4::PauseHousekeeping);
    QObject::connect(options, &TForm7::closed, main, &TForm4::ResumeHousekeeping);
    QObject::connect(options, &TForm7::revertRequested, main, &TForm4::LoadOptions);
    QObject::connect(options, &TForm7::confirmed, main, &TForm4::Refresh1Click);
    QObject::connect(options, &TForm7::checkBoxOptionApplied, main,
                     [main] { main->ApplyCheckBoxOption(true); });
    QObject::connect(options, &TForm7::guideOptionApplied, main, &TForm4::ApplyGuideOption);
    QObject::connect(options, &TForm7::helpRequested, main, &TForm4::SpeedButton13Click);
    QObject::connect(options, &TForm7::folderHistoryCleared, main, &TForm4::ClearFolderHistory);
    QObject::connect(options, &TForm7::newNameListRequested, w.Form8, [list = w.Form8] {
        list->LoadHistoryFile();
        list->exec();
    });
    QObject::connect(options, &TForm7::newNameListCleared, w.Form8, &TForm8::ClearList);
    QObject::connect(w.Form12, &TForm12::showGuideToggled, options,
                     [options](bool on) { options->SetOption(&ProgramOptions::Showguide, on); });
    w.Form12->ListArea = [main] { return main->ListArea(); };
    // Its first show centres the guide over the list; until then it stands near the list's
    // corner.
    w.Form12->move(main->ListPanelCorner() + QPoint(130, 70));
}

// The windows that follow a change confirmed in the Options window, each in the order given.
static void connectOptionFollowers(ProgramWindows &w)
{
    TForm7 *options = w.Form7;
    TForm6 *preview = w.Form6;
    // The editor and the Preview window are placed anew the next time the editor opens.
    QObject::connect(options, &TForm7::realtimePreviewToggled, w.Form1,
                     [] { editorState().CenterEditorWindows = true; });
    // The icon set: the main window loads it, the editor takes it, then the Preview window,
    // whose Rename button takes the editor's picture.
    QObject::connect(options, &TForm7::iconSetChosen, w.Form4, &TForm4::LoadIconSet);
    QObject::connect(options, &TForm7::iconSetChosen, w.Form1, &TForm1::ApplyIconSet);
    QObject::connect(options, &TForm7::iconSetChosen, preview, [preview] {
        preview->ApplyIconSet();
        editorState().PreviewIconsApplied = true;
    });
    // The language: the main window loads it; the windows on screen take its texts at once,
    // the others when they next show.
    QObject::connect(options, &TForm7::languageChosen, w.Form4, &TForm4::LoadLanguage);
    QObject::connect(options, &TForm7::languageChosen, w.Form1,
                     [] { editorState().EditorLanguageApplied = false; });
    QObject::connect(options, &TForm7::languageChosen, w.Form3,
                     [chooser = w.Form3] { chooser->ChooserLanguageApplied = false; });
    QObject::connect(options, &TForm7::languageChosen, preview, [preview] {
        if (!preview->isHidden())
            preview->ApplyLanguage();
        else
            editorState().PreviewLanguageApplied = false;
    });
    QObject::connect(options, &TForm7::languageChosen, w.Form9, [folderAdd = w.Form9] {
        if (folderAdd->isVisible())
            folderAdd->ApplyLanguage();
        else
            mainState().Form9TextsApplied = false;
    });
    QObject::connect(options, &TForm7::languageChosen, w.Form12, [guide = w.Form12] {
        if (guide->isVisible())
            guide->ApplyGuideTexts();
        else
            guide->GuideTextsApplied = false;
    });
}

void createProgramWindows(const QStringList &arguments)
{
    MainState &s = mainState();
    s.Arguments = arguments;
    if (s.ProgramFile.isEmpty())
        s.ProgramFile = arguments.value(0);

    // Every window shows the program's icon and, the main window's first show included, stays
    // wholly on its screen.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/torvane.png")));
    KeepWindowsOnScreen();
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
    w.Form1->SetRunWindows(w.Form11, w.Form3);
    // The new name of a single-item rename passes the name check with the chooser's settings.
    w.Form2->SetNameCheckSettings([chooser = w.Form3] { return chooser->Settings(); });
    // The chooser's help key opens the help page of the window in front.
    QObject::connect(w.Form3, &TForm3::HelpRequested, w.Form4, &TForm4::SpeedButton13Click);
    wirePreviewWindow(w);
    connectProgramWindows(w);
    connectOptionFollowers(w);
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
