// The file-manager helper program: registers the context menu's class and hands the items
// chosen in a file manager over to the program.
#include "file_system.h"
#include "registry_store.h"
#include "shell_command.h"

#include <QCoreApplication>
#include <QProcess>

#include <cstdio>

int main(int argc, char *argv[])
{
    // The arguments exactly as the file manager passed them, before the application object
    // takes any it knows for itself out of the list.
    QList<QByteArray> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QByteArray(argv[i]));

    QCoreApplication app(argc, argv);
    RegistryStore registry;
    shell::Context context;
    context.registry = &registry;
    context.currentFolder = workingFolder();
    context.ownPath = QCoreApplication::applicationFilePath();
    context.startProgram = [](const QString &program, const QStringList &programArguments) {
        return QProcess::startDetached(program, programArguments);
    };
    const int code = shell::run(arguments, context);
    for (const QString &message : std::as_const(context.messages))
        std::fprintf(stderr, "%s: %s\n", qPrintable(shell::kHelperName), message.toLocal8Bit().constData());
    return code;
}
