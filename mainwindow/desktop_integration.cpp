// The desktop integration: registering the file-manager helper, its menu entries and the
// program's folders in the registry store, and the desktop shortcut.
#include "desktop_integration.h"

#include "file_system.h"
#include "file_texts.h"
#include "language_table.h"
#include "main_state.h"
#include "operations.h"
#include "prompter.h"
#include "registry_store.h"
#include "save_failure.h"
#include "shell_command.h"
#include "shell_entries.h"
#include "user_folders.h"

#include <QFileInfo>
#include <QProcess>

namespace {

// The [Option] Registereddll flag in the settings file records that the integration was set up; a
// missing value reads as false.
const QString kOption = QStringLiteral("Option");
const QString kRegistered = QStringLiteral("Registereddll");
// The keys that attach the menu's class to files and to folders.
const QString kHandlerParents[] = {
    QStringLiteral("HKEY_CLASSES_ROOT\\*\\shellex\\ContextMenuHandlers"),
    QStringLiteral("HKEY_CLASSES_ROOT\\Directory\\shellex\\ContextMenuHandlers")};
// The handler subkey created under each parent key by attachHandler and deleted again by
// detachHandler.
const QString kHandlerName = QStringLiteral("Torvane");

// Missing is kept apart from Failed so that a helper file that is not there gives false without
// any box.
enum class HelperRun { Missing, Failed, Succeeded };

// Waits up to 5 s for the helper to start and 15 s for it to end; one still running then is
// killed, given 2 s more and counts as failed. Only a normal exit with code 0 succeeds. Its error
// output goes to this program's own error channel.
HelperRun runHelper(const QString &helper, const QString &command)
{
    if (!QFileInfo::exists(helper))
        return HelperRun::Missing;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(helper, {command});
    if (!process.waitForStarted(5000))
        return HelperRun::Failed;
    if (!process.waitForFinished(15000)) {
        process.kill();
        process.waitForFinished(2000);
        return HelperRun::Failed;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 ? HelperRun::Succeeded
                                                                                   : HelperRun::Failed;
}

// Only a helper that ran and failed shows the box: language text 323, a space and exportName.
bool callHelper(const QString &helper, const QString &command, const QString &exportName)
{
    switch (runHelper(helper, command)) {
    case HelperRun::Missing:
        return false;
    case HelperRun::Failed:
        showMessage(GetLangText(323) + u' ' + exportName, QStringLiteral("Error"), BoxIcon::Error);
        return false;
    case HelperRun::Succeeded:
        break;
    }
    return true;
}

// RegistryKeyPath is appended right after the root name, with no separator added here.
QString productKey()
{
    return QStringLiteral("HKEY_CURRENT_USER") + mainState().RegistryKeyPath;
}

bool registered()
{
    return SettingsIni().readBool(kOption, kRegistered, false);
}

// A failure is either a file that could not be saved or a sentence of its own.
struct Failure
{
    // When file is set, report shows the save failure for that file; otherwise it shows text in an
    // Error box captioned with text 296.
    QString file;
    QString text;
};

void report(const Failure &failure)
{
    if (!failure.file.isEmpty())
        ShowSaveFailure(failure.file);
    else
        showMessage(failure.text, GetLangText(296), BoxIcon::Error);
}

// Any failure of the registry store is reported as the user store file not being saved.
Failure storeFailure()
{
    return {RegistryStore::userStoreFile(), QString()};
}

// The handler keys and the menu entries. A set of entries that cannot be written whole is
// taken away again, so no file manager is left with half a menu.
bool attachHandler(RegistryStore &registry, Failure &failure)
{
    // Each parent gets the handler subkey, created if needed, with the class id as its default
    // value; the key is closed whether or not the write worked, and the first failure stops the
    // rest.
    for (const QString &parent : kHandlerParents) {
        const bool ok = registry.openKey(parent + u'\\' + kHandlerName, true) &&
                        registry.writeString(shell::kDefaultValue, shell::kClassId);
        registry.closeKey();
        if (!ok) {
            failure = storeFailure();
            return false;
        }
    }
    QStringList labels;
    // The menu labels are the captions of the operations in MenuOperations order, in the current
    // language.
    for (const Operation operation : MenuOperations())
        labels.append(GetLangText(OperationRowOf(operation).caption));
    QList<ShellEntry> entries;
    QString why;
    // When the entries cannot be built, nothing has been written to the data folder yet, so only a
    // sentence with the reason is reported.
    if (!BuildShellEntries(ShellHelperPath(), labels, entries, why)) {
        failure = {QString(),
                   QStringLiteral("Could not save the menu entries for %1: %2").arg(ShellHelperPath(), why)};
        return false;
    }
    const QString dataHome = specialFolderPath(SpecialFolder::AppData);
    QString failed;
    // A failed write removes what was written; failure carries the failed file when
    // WriteShellEntries names one, else the sentence, which also covers an empty data folder.
    if (dataHome.isEmpty() || !WriteShellEntries(dataHome, entries, failed)) {
        QString ignored;
        if (!dataHome.isEmpty())
            RemoveShellEntries(dataHome, ignored);
        failure = {failed, QStringLiteral("Could not save the menu entries: no data folder")};
        return false;
    }
    return true;
}

bool detachHandler(RegistryStore &registry, Failure &failure)
{
    // Opens each parent and deletes the handler subkey only when it exists, so an absent subkey
    // counts as done.
    for (const QString &parent : kHandlerParents) {
        const bool ok = registry.openKey(parent, true) &&
                        (!registry.hasSubKey(kHandlerName) || registry.deleteSubKey(kHandlerName));
        registry.closeKey();
        if (!ok) {
            failure = storeFailure();
            return false;
        }
    }
    const QString dataHome = specialFolderPath(SpecialFolder::AppData);
    QString failed;
    // With no data folder there are no entries to remove, and this step succeeds.
    if (!dataHome.isEmpty() && !RemoveShellEntries(dataHome, failed)) {
        failure = {QString(), QStringLiteral("Could not remove the file: ") + failed};
        return false;
    }
    return true;
}

// "Programpath", "DataDir" and "InstallDir", in this order: where a start from the menu finds
// the program and its data folder.
bool writeProgramValues(RegistryStore &registry)
{
    const MainState &s = mainState();
    // The && chain stops at the first failed write; the key is closed in every case.
    const bool ok = registry.openKey(productKey(), true) &&
                    registry.writeString(QStringLiteral("Programpath"), s.ProgramFile) &&
                    registry.writeString(QStringLiteral("DataDir"), s.DataFolder) &&
                    registry.writeString(QStringLiteral("InstallDir"), s.ProgramFolder);
    registry.closeKey();
    return ok;
}

} // namespace

QString ShellHelperPath()
{
    // ExtractFilePath keeps the program's folder part, to which the helper's name is added.
    return ExtractFilePath(mainState().ProgramFile) + shell::kHelperName;
}

bool RegisterShellExtension(const QString &helper)
{
    return callHelper(helper, shell::kRegister, QStringLiteral("DllRegisterServer"));
}

bool UnregisterShellExtension(const QString &helper)
{
    return callHelper(helper, shell::kUnregister, QStringLiteral("DllUnregisterServer"));
}

void ApplyExplorerIntegration(bool integrate)
{
    const QString helper = ShellHelperPath();
    RegistryStore registry;
    Failure failure;
    if (integrate) {
        // Every OK with the box checked registers again.
        if (!QFileInfo::exists(helper)) {
            // The missing helper gets its own box here, because RegisterShellExtension would give
            // false without a message.
            showMessage(GetLangText(324) + u' ' + helper, QStringLiteral("Error"), BoxIcon::Error);
            return;
        }
        // A helper failure has already shown its box.
        if (!RegisterShellExtension(helper))
            return;
        if (!attachHandler(registry, failure)) {
            report(failure);
            return;
        }
        if (!writeProgramValues(registry)) {
            report(storeFailure());
            return;
        }
        // Registereddll is set only once every step succeeded; a failure returns before it, so the
        // next OK with the box checked tries again.
        SettingsIni().writeBool(kOption, kRegistered, true);
        return;
    }

    // An unchecked box changes nothing unless Registereddll is set.
    if (!registered())
        return;
    if (!detachHandler(registry, failure)) {
        report(failure);
        return;
    }
    // Not registered any more as soon as the menu is gone, whatever the helper says next.
    SettingsIni().writeBool(kOption, kRegistered, false);
    // When the helper fails, DataDir is left in the store and the helper's box has said why.
    if (!UnregisterShellExtension(helper))
        return;
    // The program keeps its data folder for this run; the next start derives it again.
    const bool ok =
        registry.openKey(productKey(), true) &&
        (!registry.valueExists(QStringLiteral("DataDir")) || registry.deleteValue(QStringLiteral("DataDir")));
    registry.closeKey();
    if (!ok)
        report(storeFailure());
}

void RegisterExplorerAtClose(bool integrate)
{
    const QString helper = ShellHelperPath();
    // Registereddll is written before the steps below, so later calls return at once even when
    // those steps fail.
    if (!integrate || registered() || !QFileInfo::exists(helper))
        return;
    SettingsIni().writeBool(kOption, kRegistered, true);
    RegistryStore registry;
    // Here the program's folders are written before the helper is registered, the reverse of
    // ApplyExplorerIntegration.
    if (!writeProgramValues(registry) || !RegisterShellExtension(helper))
        return;
    Failure ignored;
    // The handler's failure is dropped: nothing is shown at this close.
    attachHandler(registry, ignored);
}

void CreateDesktopShortcut(const QString &target)
{
    const QString desktop = specialFolderPath(SpecialFolder::Desktop);
    const QByteArray text = DesktopShortcutText(target);
    // No desktop folder, a desktop path that is not a directory or empty shortcut text ends the
    // call without writing anything.
    if (desktop.isEmpty() || !QFileInfo(desktop).isDir() || text.isEmpty())
        return;
    ReplaceFile(desktop + QStringLiteral("Torvane.desktop"), text, true);
}
