// The entry point: creates the program's windows, main window first, and runs the loop
// until the main window closes.
#include "file_system.h"
#include "main_state.h"
#include "program_windows.h"
#include "prompter.h"
#include "qt_prompter.h"

#include <QApplication>

#include <exception>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    installQtPrompter();
    resetMainState();
    mainState().ProgramFile = QCoreApplication::applicationFilePath();
    // The arguments without the application's own options, every byte of a path kept.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(decodeSystemName(QByteArray(argv[i])));
    try {
        createProgramWindows(arguments);
        return QApplication::exec();
    } catch (const std::exception &e) {
        showMessage(QString::fromLocal8Bit(e.what()), QStringLiteral("Torvane"), BoxIcon::Error);
    } catch (...) {
        showMessage(QString(), QStringLiteral("Torvane"), BoxIcon::Error);
    }
    // An exception ended the program: the caller learns that it failed.
    return 1;
}
