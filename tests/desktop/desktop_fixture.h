// Test base for the program's windows on a real desktop: the program as the editor tests start
// it, on an X server with a window manager of the test's own, reached by keys and clicks sent
// through the server.
#pragma once

#include "../editor/editor_fixture.h"

#include "real_desktop.h"

#include <QTest>

class DesktopTest : public EditorTest
{
protected:
    // The desktop comes first, with the screen and scale of each test: startDesktop().
    void SetUp() override {}
    void TearDown() override
    {
        if (m_started)
            EditorTest::TearDown();
        desktop.stop();
    }
    void startDesktop(QSize screen = QSize(1366, 768), double scale = 1.0)
    {
        const QString failed = desktop.start(screen, scale);
        ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
        EditorTest::SetUp();
        m_started = true;
    }
    // Brings the control's window to the front as a user does, clicks into the control and
    // waits until it has the focus.
    bool focusByClick(QWidget *control)
    {
        QWidget *window = control->window();
        if (!waitFor([control] { return control->isVisible(); }) || !QTest::qWaitForWindowExposed(window)) {
            keepScreenshot(QStringLiteral("not-shown-") + control->objectName());
            return false;
        }
        window->raise();
        window->activateWindow();
        waitFor([window] { return window->isActiveWindow(); });
        // A click that came while the window still laid out its controls (or while a timer of
        // its own moved the focus) is made again.
        const auto focused = [control] { return control->hasFocus() && control->window()->isActiveWindow(); };
        for (int attempt = 0; attempt < 3 && !focused(); ++attempt) {
            desktop.click(control);
            waitFor(focused, 1500);
        }
        if (!focused())
            keepScreenshot(QStringLiteral("not-focused-") + control->objectName());
        return focused();
    }

    // With TORVANE_DESKTOP_SHOTS naming a folder, what the screen shows is kept there as
    // <name>.png, for a person to look at.
    void keepScreenshot(const QString &name) const
    {
        const QString folder = qEnvironmentVariable("TORVANE_DESKTOP_SHOTS");
        if (!folder.isEmpty())
            desktop.screenshot().save(folder + u'/' + name + QStringLiteral(".png"));
    }

    RealDesktop desktop;

private:
    bool m_started = false;
};
