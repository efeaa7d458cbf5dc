// The X server, window manager and input of a real desktop for a test process.
#include "real_desktop.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

// Xlib last: its macros (None, Bool, KeyPress ...) would clash with Qt's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {

// Starts a program found on PATH with the process's environment and descriptors, its
// output dropped; it ends with this process, however that ends. -1 when it cannot start.
int spawn(const std::vector<std::string> &arguments)
{
    std::vector<char *> argv;
    for (const std::string &a : arguments)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    // The parent's id is taken before the fork so that the child can later tell whether its parent
    // had already ended.
    const pid_t parent = getpid();
    const pid_t pid = fork();
    // The parent returns here with the child's id, or with -1 when fork failed; only the child
    // goes on.
    if (pid != 0)
        return pid;
    // The child gets SIGKILL when the test process ends in any way, crashes included, so no server
    // or window manager outlives it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the parent ended between the fork and prctl, the child has already been reparented and
    // the death signal would never come, so it quits.
    if (getppid() != parent)
        _exit(1);
    // Only standard input, output and error go to /dev/null; other descriptors stay inherited,
    // such as the pipe end Xvfb writes its display number to.
    const int null = open("/dev/null", O_RDWR);
    for (int fd : {0, 1, 2})
        dup2(null, fd);
    // execvp searches PATH; _exit below runs only when exec failed, and it skips the exit handlers
    // and stdio buffers copied from the parent.
    execvp(argv[0], argv.data());
    _exit(127);
}

void end(int &pid)
{
    // A pid of -1 (never started, or fork failed) is skipped, and the reset to -1 below makes a
    // second call do nothing, so stop() can run again from the destructor.
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    // Waiting reaps the child so that it does not linger as a zombie.
    waitpid(pid, nullptr, 0);
    pid = -1;
}

// The display number the server writes to the descriptor once it accepts clients.
QString readDisplay(int fd, int timeoutMs)
{
    QByteArray text;
    QElapsedTimer clock;
    clock.start();
    // poll waits at most 50 ms at a time so the clock is checked; the loop ends at a full line, at
    // end of file (every write end closed because the server died), or after timeoutMs.
    while (!text.contains('\n') && clock.elapsed() < timeoutMs) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 50) <= 0)
            continue;
        char buffer[16];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        text.append(buffer, n);
    }
    // A server that writes "99\n" gives "99"; text without a newline, such as a partial line,
    // gives "".
    return text.contains('\n') ? QString::fromLatin1(text.trimmed()) : QString();
}

bool windowManagerRuns(Display *display)
{
    // A window manager that follows the desktop conventions sets this property on the root window
    // to one window; one item returned means it is up.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char *data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                                          &type, &format, &items, &after, &data);
    if (data)
        XFree(data);
    return status == Success && items == 1;
}

} // namespace

RealDesktop::~RealDesktop()
{
    stop();
}

QString RealDesktop::start(QSize screen, double scale)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return QStringLiteral("no pipe");
    // A 1280 by 800 screen gives "1280x800x24", 24 bits per pixel.
    const std::string size = std::to_string(screen.width()) + 'x' + std::to_string(screen.height()) + "x24";
    m_server =
        spawn({"Xvfb", "-displayfd", std::to_string(pipeEnds[1]), "-screen", "0", size, "-nolisten", "tcp"});
    // Once the parent's write end is closed, the server holds the only one, so readDisplay sees
    // end of file if the server dies without writing.
    close(pipeEnds[1]);
    const QString number = m_server > 0 ? readDisplay(pipeEnds[0], 20000) : QString();
    close(pipeEnds[0]);
    if (number.isEmpty())
        return QStringLiteral("Xvfb did not start");
    const QByteArray name = ":" + number.toLatin1();
    // DISPLAY is set before the application is made, so Qt's xcb platform connects to this server.
    qputenv("DISPLAY", name);
    m_display = XOpenDisplay(name.constData());
    if (!m_display)
        return QStringLiteral("cannot open display ") + QString::fromLatin1(name);
    m_windowManager = spawn({"openbox", "--sm-disable"});
    QElapsedTimer clock;
    clock.start();
    // The check runs every 20 ms for up to 20 s; it is repeated below because the loop also ends
    // on timeout, which covers an openbox that failed to start.
    while (!windowManagerRuns(m_display) && clock.elapsed() < 20000)
        usleep(20000);
    if (!windowManagerRuns(m_display))
        return QStringLiteral("openbox did not start");

    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("QT_SCALE_FACTOR", QByteArray::number(scale));
    // Other scaling variables from the outer environment are cleared so that only the given scale
    // factor applies.
    for (const char *other : {"QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_FONT_DPI",
                              "QT_ENABLE_HIGHDPI_SCALING", "QT_SCALE_FACTOR_ROUNDING_POLICY"})
        qunsetenv(other);
    // Static because QApplication keeps the argument count and array it is given for its whole
    // life.
    static int argc = 1;
    static char program[] = "desktop_tests";
    static char *argv[] = {program, nullptr};
    m_app = std::make_unique<QApplication>(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    return QString();
}

void RealDesktop::stop()
{
    // The application goes first while its display still exists, then this Xlib connection, then
    // the window manager, and the server last.
    m_app.reset();
    if (m_display) {
        XCloseDisplay(m_display);
        m_display = nullptr;
    }
    end(m_windowManager);
    end(m_server);
}

void RealDesktop::fakeKey(const char *key, bool down)
{
    // The key name is turned into a keysym, and then into a keycode of the server's current
    // keymap.
    const KeyCode code = XKeysymToKeycode(m_display, XStringToKeysym(key));
    XTestFakeKeyEvent(m_display, code, down ? True : False, CurrentTime);
}

void RealDesktop::sync()
{
    // XSync sends the queued requests and waits until the server has handled them, so the fake
    // input is already in the server when the test goes on.
    XSync(m_display, False);
}

void RealDesktop::keyDown(const char *key, bool shift, bool ctrl)
{
    // Modifiers are pressed before the key; keyUp releases them in the reverse order.
    if (shift)
        fakeKey("Shift_L", true);
    if (ctrl)
        fakeKey("Control_L", true);
    fakeKey(key, true);
    sync();
}

void RealDesktop::keyUp(const char *key, bool shift, bool ctrl)
{
    fakeKey(key, false);
    if (ctrl)
        fakeKey("Control_L", false);
    if (shift)
        fakeKey("Shift_L", false);
    sync();
}

void RealDesktop::key(const char *key, bool shift, bool ctrl)
{
    keyDown(key, shift, ctrl);
    keyUp(key, shift, ctrl);
}

void RealDesktop::click(const QWidget *widget, QPoint at)
{
    // (-1, -1) stands for the middle, so that exact point of a widget cannot be clicked.
    if (at == QPoint(-1, -1))
        at = widget->rect().center();
    // The server counts device pixels: the widget's logical ones times the scale.
    const QPointF native = QPointF(widget->mapToGlobal(at)) * widget->devicePixelRatioF();
    // Screen -1 means the current screen; e.g. a widget at logical global (10, 20) at scale 2 is
    // clicked at (20, 40).
    XTestFakeMotionEvent(m_display, -1, int(std::lround(native.x())), int(std::lround(native.y())),
                         CurrentTime);
    // Button 1 is the left button, pressed and released at once.
    XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
    XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
    sync();
}

QImage RealDesktop::screenshot() const
{
    QScreen *screen = QGuiApplication::primaryScreen();
    // grabWindow(0) grabs the whole root window; with no screen the image is empty.
    return screen ? screen->grabWindow(0).toImage() : QImage();
}
