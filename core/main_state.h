// The main window module's state: the program-wide values the windows and the engine share.
#pragma once

#include "ini_file.h"
#include "operations.h"

#include <QString>
#include <QStringList>

#include <memory>

struct MainState
{
    // The command line: argument 0 is the program, 1... the arguments.
    QStringList Arguments;
    // The running program file; its folder is the program folder when the registry names none.
    QString ProgramFile;

    Operation CurrentOperation = Operation::Browse;
    EditingScope EditScope = EditingScope::AllFiles;
    QStringList EditItemList;
    QStringList LanguageLines;
    QString RegistryKeyPath = QStringLiteral("\\Software\\Torvane");
    QString LanguageName;
    QString ProgramFolder;
    QString DataFolder;
    QString SampleItemPath;
    QString EditFolder;
    QString ShownFolder;
    QString IconSetFolder;
    QString IconSetName;

    std::unique_ptr<IniFile> SettingsIni;

    bool FilesMode = true;
    bool FirstTimerTick = true;
    bool StartMaximized = false;
    bool FolderProbeEmpty = true;
    bool StartedWithArguments = false;
    bool EditorOnlySession = false;
    bool RealtimePreviewOn = true;
    bool GuideAllowed = true;
    int SavedMainTop = 0;
    // The data folder was derived (and "DataDir" written) in this run.
    bool DataFolderDerived = false;
    // The Options window and the folder box have been filled from the settings file.
    bool OptionsLoaded = false;

    // File list and navigation (the listing's own flags live with the listing).
    int ProbeCount = 0;
    bool RenameJustDone = false;
    bool ReturnedFromRun = false;
    bool SuppressCheckAll = false;
    bool FolderTextSetByProgram = false;
    QString FolderTextBeforeDropDown;
    bool PathMenuPending = true;
    int FolderAddChoice = 0;
    bool Form9TextsApplied = false;
};

// The one instance.
MainState &mainState();
// A fresh state (the program's start values), for tests.
void resetMainState();

// The settings file: "Settings.ini" in the data folder.
QString SettingsFileName();
// Where the folder pickers and the save dialog open: the shown folder, or the home folder when
// none is shown.
QString ShownFolderOrHome();
// Opens the settings file object of the data folder (the main window does this once the
// folders are known).
void OpenSettingsIni();
// The settings file object; valid from the main window's construction on.
IniFile &SettingsIni();
