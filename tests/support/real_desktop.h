// A real desktop for one test process: its own X server (Xvfb) with a window manager
// (openbox), the widget application on it at a scale factor, and keys and clicks sent through
// the server, as a user's reach the program.
#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

#include <memory>

class QApplication;
class QWidget;

class RealDesktop
{
public:
    RealDesktop() = default;
    ~RealDesktop();
    RealDesktop(const RealDesktop &) = delete;
    RealDesktop &operator=(const RealDesktop &) = delete;

    // Starts a server with a screen of that size on a free display, the window manager on it,
    // and the application at the scale factor. "" when all runs, else what failed.
    QString start(QSize screen, double scale);
    // Ends the application, the window manager and the server.
    void stop();

    // Key presses and releases through the server, by X key name ("Return", "Tab", "a"),
    // with Shift or Ctrl held for the press when asked.
    void keyDown(const char *key, bool shift = false, bool ctrl = false);
    void keyUp(const char *key, bool shift = false, bool ctrl = false);
    void key(const char *key, bool shift = false, bool ctrl = false);
    // A left click on the widget at a point of its own (its middle by default).
    void click(const QWidget *widget, QPoint at = QPoint(-1, -1));
    // What the screen shows.
    QImage screenshot() const;

private:
    void fakeKey(const char *key, bool down);
    void sync();

    int m_server = -1;
    int m_windowManager = -1;
    struct _XDisplay *m_display = nullptr;
    std::unique_ptr<QApplication> m_app;
};
