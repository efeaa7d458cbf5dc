// The context-menu entries the program writes for the file managers, and the desktop
// shortcut's text; both name programs by the Desktop Entry quoting rules.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// One file of the entries.
struct ShellEntry
{
    QString path; // relative to the user's data folder ($XDG_DATA_HOME)
    QByteArray contents;
    bool executable = false;
};

// A string value of a desktop or key file: backslashes, line ends, tabs and a leading blank
// escaped.
QString DesktopStringValue(const QString &value);
// One argument of an Exec line: quoted, with '"', '`', '$' and '\' escaped and '%' doubled,
// then written as a string value.
QString DesktopExecArgument(const QString &argument);

// The entries that run the helper: a KDE service menu and a Nemo action per operation of the
// menus (MenuOperations) for files, the same for folders, and a GNOME Files script per
// operation in a "Torvane" submenu (that menu does not tell files from folders, and the
// helper does). The labels are the operations', in menu order. False, with the reason, when
// the helper's path cannot be written into them (a line break, or a "%", which Nemo would
// take for a field code).
bool BuildShellEntries(const QString &helper, const QStringList &labels, QList<ShellEntry> &entries,
                       QString &why);
// Writes the entries under dataHome, each file replaced whole, and removes scripts of an
// earlier set that the new one no longer has. False with the file that failed.
bool WriteShellEntries(const QString &dataHome, const QList<ShellEntry> &entries, QString &failed);
// Removes every entry file the program writes. False with the file that stayed.
bool RemoveShellEntries(const QString &dataHome, QString &failed);

// The desktop shortcut to the program; empty when the path cannot be written into it.
QByteArray DesktopShortcutText(const QString &program);

// Replaces a file whole: written beside it under a hidden name, given its permissions
// (0755 when executable, else 0644), then renamed over it.
bool ReplaceFile(const QString &path, const QByteArray &contents, bool executable);
