// Linked only into the program the tests start as a second process: its main window closes
// TORVANE_CLOSE_AFTER_MS milliseconds after the start, as its Exit button closes it, so the
// test sees that program end by itself. The shipped program has no such close.
#include "main_window.h"
#include "program_windows.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

void closeAfterTheGivenTime()
{
    bool timed = false;
    const int closeAfter = qEnvironmentVariableIntValue("TORVANE_CLOSE_AFTER_MS", &timed);
    if (!timed || closeAfter < 0)
        return;
    QTimer::singleShot(closeAfter, QCoreApplication::instance(), [] {
        if (TForm4 *main = forms().Form4)
            main->close();
    });
}

} // namespace

// Runs as the application object is made, before the entry point creates the windows.
Q_COREAPP_STARTUP_FUNCTION(closeAfterTheGivenTime)
