// Choosing the program and data folders.
#include "start_folders.h"

#include "file_system.h"
#include "file_texts.h"
#include "main_state.h"
#include "registry_store.h"
#include "runtime_folder.h"
#include "user_folders.h"

#include <QDir>
#include <QFileInfo>

QString PerUserDataFolder()
{
    return specialFolderPath(SpecialFolder::AppData) + QStringLiteral("Kestrelmoor/Vavivav/");
}

// The runtime folder of an installed program, wherever the installation put it; "" for a
// program that is not installed (the build folder holds its runtime files itself).
static QString installedFolder(const QString &programFile)
{
#ifdef TORVANE_RUNTIME_FROM_BINDIR
    return InstalledRuntimeFolder(programFile, QStringLiteral(TORVANE_RUNTIME_FROM_BINDIR));
#else
    Q_UNUSED(programFile);
    return QString();
#endif
}

// The folder of the program's files: an installed program's runtime folder, else the folder
// of its program file.
static QString folderOfProgram(const QString &programFile)
{
    const QString installed = installedFolder(programFile);
    if (!installed.isEmpty())
        return installed;
    QString folder = ExtractFilePath(programFile);
    if (folder.isEmpty())
        folder = QDir::currentPath();
    return withTrailingSlash(folder);
}

// Registry part: false when the store failed at any step (the caller then falls back). An
// installed program without "InstallDir" takes its runtime folder as the install folder, as
// the installation's own defaults name it for the prefix the build was configured for.
static bool readRegistry(RegistryStore &registry, const QString &key, const QString &programFile,
                         StartFolders &result)
{
    if (!registry.openKey(key, true))
        return false;
    QString installDir;
    bool installed = registry.readString(QStringLiteral("InstallDir"), installDir);
    if (!installed) {
        installDir = installedFolder(programFile);
        installed = !installDir.isEmpty();
    }
    if (installed) {
        result.ProgramFolder = withTrailingSlash(installDir);
        QString dataDir;
        if (registry.readString(QStringLiteral("DataDir"), dataDir) && !dataDir.isEmpty()) {
            result.DataFolder = withTrailingSlash(dataDir);
        } else {
            QString folder = specialFolderPath(SpecialFolder::AppData) + QStringLiteral("Kestrelmoor/");
            if (!folderExists(folder))
                QDir().mkdir(folder);
            folder += QStringLiteral("Vavivav/");
            if (!registry.writeString(QStringLiteral("DataDir"), folder))
                return false;
            result.DataFolder = folder;
            result.Derived = true;
        }
    } else {
        return false; // handled as the program folder case by the caller
    }
    registry.closeKey();
    return true;
}

StartFolders ResolveStartFolders(RegistryStore &registry, const QString &keyPath, const QString &programFile)
{
    const QString key = QStringLiteral("HKEY_CURRENT_USER") + keyPath;
    StartFolders result;
    if (!readRegistry(registry, key, programFile, result)) {
        result = StartFolders();
        result.ProgramFolder = folderOfProgram(programFile);
        result.DataFolder = result.ProgramFolder;
    }

    if (!QDir::isRelativePath(result.DataFolder) && !folderExists(result.DataFolder))
        QDir().mkdir(result.DataFolder);
    // A data folder that would be relative, or that cannot hold the settings and the undo
    // journal, would lose them: use the per-user folder instead and record it.
    if (QDir::isRelativePath(result.DataFolder) || !folderWritable(result.DataFolder)) {
        result.DataFolder = PerUserDataFolder();
        result.Derived = false;
        QDir().mkpath(result.DataFolder);
        if (registry.openKey(key, true)) {
            registry.writeString(QStringLiteral("DataDir"), result.DataFolder);
            registry.closeKey();
        }
    }
    // The undo folder is the program's own: no one else may write it, as its files decide what
    // an undo renames.
    makePrivateFolder(result.DataFolder + QStringLiteral("Undos"));
    return result;
}

void UseStartFolders()
{
    MainState &s = mainState();
    RegistryStore registry;
    const StartFolders folders = ResolveStartFolders(registry, s.RegistryKeyPath, s.ProgramFile);
    s.ProgramFolder = folders.ProgramFolder;
    s.DataFolder = folders.DataFolder;
    s.DataFolderDerived = folders.Derived;
    OpenSettingsIni();
}
