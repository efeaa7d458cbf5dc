// The program's place in the desktop: the file manager's context menu and the desktop
// shortcut, driven by the Options window.
#pragma once

#include <QString>

// Adds or removes the context-menu entries as the Options box asks; reports its own
// failures in a box and never stops the caller.
void ApplyExplorerIntegration();
// Makes the desktop shortcut to the program; failures are silent.
void CreateDesktopShortcut(const QString &target);
