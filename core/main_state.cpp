// The main window module's state instance.
#include "main_state.h"

#include "file_system.h"

#include <QDir>

// The state sits behind a unique_ptr in a function-local static, so it is built on first use and
// resetMainState can swap in a fresh object; a reference from mainState() taken before a reset
// then refers to the destroyed one.
static std::unique_ptr<MainState> &instance()
{
    static std::unique_ptr<MainState> state = std::make_unique<MainState>();
    return state;
}

MainState &mainState()
{
    return *instance();
}

void resetMainState()
{
    instance() = std::make_unique<MainState>();
}

QString ShownFolderOrHome()
{
    const QString &shown = mainState().ShownFolder;
    // An empty shown folder, or one that no longer exists, sends the pickers to the home folder
    // instead.
    return !shown.isEmpty() && folderExists(shown) ? shown : QDir::homePath();
}

QString SettingsFileName()
{
    return mainState().DataFolder + QStringLiteral("Settings.ini");
}

void OpenSettingsIni()
{
    mainState().SettingsIni = std::make_unique<IniFile>(SettingsFileName());
}

IniFile &SettingsIni()
{
    // There is no null check here, so OpenSettingsIni must have run before the first call.
    return *mainState().SettingsIni;
}
