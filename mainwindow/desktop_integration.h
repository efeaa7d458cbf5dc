// The program's place in the desktop: the file managers' context menu and the desktop
// shortcut, driven by the Options window and by the close of the main window.
#pragma once

#include <QString>

// The helper program that the menu entries run: "torvane-shell" beside the running program.
QString ShellHelperPath();

// Runs the helper's "register" or "unregister". A missing helper gives false without a
// message; a helper that cannot run or reports failure gives false after the error box
// "Failed to call DllRegisterServer" (or "... DllUnregisterServer").
bool RegisterShellExtension(const QString &helper);
bool UnregisterShellExtension(const QString &helper);

// At the Options window's OK, by its "context menu" box: checked, registers the helper,
// writes the handler keys, the menu entries and the program's folders into the registry
// store and sets [Option] Registereddll; unchecked while Registereddll is set, removes the
// keys and entries, clears Registereddll, unregisters the helper and, when that worked,
// drops "DataDir". Failures are reported in a box; the caller always goes on.
void ApplyExplorerIntegration(bool integrate);

// The registration at a close while the main window is not visible: only when the box is
// checked, Registereddll is not set and the helper exists. Failures end it quietly, apart
// from the helper's own failure box.
void RegisterExplorerAtClose(bool integrate);

// Makes Torvane.desktop on the user's desktop, starting the given program; replaces a file
// of that name; failures are silent.
void CreateDesktopShortcut(const QString &target);
