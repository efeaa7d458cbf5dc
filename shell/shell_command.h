// The file-manager helper's work: its registration, and handing the items chosen in a file
// manager over to the program as a second-instance start does.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class RegistryStore;

namespace shell {

// The helper's file name; it is installed beside the program.
inline const QString kHelperName = QStringLiteral("torvane-shell");
// The first argument that makes the remaining ones file URIs instead of paths.
inline const QString kUrisFlag = QStringLiteral("--uris");
inline const QString kRegister = QStringLiteral("register");
inline const QString kUnregister = QStringLiteral("unregister");

// The product's key, holding "Programpath", "DataDir" and "InstallDir".
inline const QString kProductKey = QStringLiteral("HKEY_CURRENT_USER\\Software\\Torvane");
// The class of the context menu. The registry store names a key's default value "@".
inline const QString kClassId = QStringLiteral("{5C3A9E41-7B2D-4F68-A1C0-93D7E2B4F816}");
inline const QString kClassParentKey = QStringLiteral("HKEY_CLASSES_ROOT\\CLSID");
inline const QString kDefaultValue = QStringLiteral("@");

// The hand-over file in the data folder.
inline const QString kHandOverName = QStringLiteral("fn000.tmp");

// Exit codes: 0 done, 1 refused or failed (nothing handed over), 2 not a valid command line.
enum ExitCode { Done = 0, Refused = 1, Usage = 2 };

struct Context
{
    RegistryStore *registry = nullptr;
    // The folder relative paths are taken from (no trailing "/").
    QString currentFolder;
    // This helper's own absolute path, recorded by "register".
    QString ownPath;
    // Starts the program detached with the arguments; false when it could not be started.
    std::function<bool(const QString &program, const QStringList &arguments)> startProgram;
    // What went wrong, one line each, for the standard error stream.
    QStringList messages;
};

// Runs one command line (without the program name):
//   register | unregister
//   <word> <path>...           paths as given by the file manager (relative ones against
//                              the current folder)
//   --uris <word> <uri>...     file URIs, each one item
// The word is that of an operation a file manager may start; the program is started with the
// word of the operation the hand-over starts (HandedOverOperation).
int run(const QList<QByteArray> &arguments, Context &context);

// One item from its command-line form. False, with the reason, for a name that cannot be
// handed over: holding a NUL or a line break, or a URI that does not name a local file.
bool itemFromArgument(const QByteArray &argument, bool isUri, const QString &currentFolder, QString &path,
                      QString &why);

} // namespace shell
