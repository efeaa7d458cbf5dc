// The program and data folders chosen at start-up from the registry store.
#pragma once

#include <QString>

class RegistryStore;

struct StartFolders
{
    QString ProgramFolder; // ends in "/"
    QString DataFolder;    // ends in "/"
    // The data folder was derived in this run (the registry named the program folder but no
    // data folder); a hand-over file is then looked for in the program folder.
    bool Derived = false;
};

// Reads "InstallDir" and "DataDir" under the key (creating the key when missing), derives
// and records the data folder where needed, creates the data folder and its "Undos"
// folder. Without "InstallDir", an installed program (see InstalledRuntimeFolder) takes its
// runtime folder in its place, and any other one the folder of its program file. A data
// folder that is relative or cannot be written is replaced by the per-user folder
// $XDG_DATA_HOME/Kestrelmoor/Vavivav/, which is then recorded as "DataDir".
StartFolders ResolveStartFolders(RegistryStore &registry, const QString &keyPath, const QString &programFile);

// The per-user data folder: the application-data folder + "Kestrelmoor/" + "Vavivav/".
QString PerUserDataFolder();

// At start: the folders resolved through the user's registry store go into ProgramFolder,
// DataFolder and DataFolderDerived, and the settings file of the data folder is opened.
void UseStartFolders();
