// The desktop integration. The context-menu registration and the shortcut are not part of
// this build yet: both calls leave the desktop untouched.
#include "desktop_integration.h"

void ApplyExplorerIntegration() {}

void CreateDesktopShortcut(const QString &target)
{
    Q_UNUSED(target);
}
