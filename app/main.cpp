// The entry point: creates the program's windows, main window first, and runs the loop
// until the main window closes.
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
    try {
        createProgramWindows(QCoreApplication::arguments());
        QApplication::exec();
    } catch (const std::exception &e) {
        showMessage(QString::fromLocal8Bit(e.what()), QStringLiteral("Torvane"), BoxIcon::Error);
    } catch (...) {
        showMessage(QString(), QStringLiteral("Torvane"), BoxIcon::Error);
    }
    return 0;
}
