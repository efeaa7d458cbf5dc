// Fitting the shown windows to their screens' free areas.
#include "screen_fit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

QRect FitFrameInto(const QRect &frame, const QRect &area)
{
    const int width = std::clamp(frame.width(), 1, std::max(area.width(), 1));
    const int height = std::clamp(frame.height(), 1, std::max(area.height(), 1));
    const int left = std::clamp(frame.left(), area.left(), area.left() + std::max(area.width() - width, 0));
    const int top = std::clamp(frame.top(), area.top(), area.top() + std::max(area.height() - height, 0));
    return QRect(left, top, width, height);
}

namespace {

bool fitted(QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    const QMargins frame = handle ? handle->frameMargins() : QMargins();
    if (frame.isNull() || !handle->screen())
        return false; // not framed yet, or no window manager frames it
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return true;
    const QRect now = window->frameGeometry();
    const QRect inside = FitFrameInto(now, handle->screen()->availableGeometry());
    if (inside == now)
        return true;
    const QSize client = inside.size().shrunkBy(frame).expandedTo(QSize(1, 1));
    // A window whose controls need more than the screen has is cut instead.
    if (client.width() < window->minimumWidth() || client.height() < window->minimumHeight())
        window->setMinimumSize(window->minimumSize().boundedTo(client));
    window->setGeometry(QRect(inside.topLeft() + QPoint(frame.left(), frame.top()), client));
    return true;
}

// Sees every window shown and fits it: when it is shown, at each move of its first seconds on the
// screen, while the window manager places and frames it (its own placement may undo a fitting
// made before), and whenever it grows. A window not framed yet is tried again shortly.
class ScreenFit : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Show && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            const Qt::WindowType kind = widget->windowType();
            if (widget->isWindow() && (kind == Qt::Window || kind == Qt::Dialog) && widget->windowHandle())
                watch(widget);
        } else if (type == QEvent::Expose || type == QEvent::Move || type == QEvent::Resize) {
            for (qsizetype i = 0; i < m_watched.size(); ++i) {
                const Watched &w = m_watched[i];
                if (!w.widget || (w.widget != watched && w.widget->windowHandle() != watched))
                    continue;
                if (!w.widget->isVisible()) {
                    m_watched.removeAt(i);
                } else if (type == QEvent::Resize || w.since.elapsed() <= kSettleMs) {
                    // A window grown past the screen (its texts, its layout) is fitted at any
                    // time; a move only while the window manager places the window: after that
                    // the user's own moves are the user's.
                    tryFit(w.widget);
                }
                break;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static constexpr int kRetries = 50;
    static constexpr qint64 kSettleMs = 3000;
    struct Watched
    {
        QPointer<QWidget> widget;
        QElapsedTimer since;
    };

    void watch(QWidget *widget)
    {
        m_watched.removeIf([widget](const Watched &w) { return !w.widget || w.widget == widget; });
        Watched w{widget, {}};
        w.since.start();
        m_watched.append(w);
        tryFit(widget);
    }
    // Fits the window now, or tries again shortly: one chain of tries per window, however many
    // events ask.
    void tryFit(QWidget *widget)
    {
        if (fitted(widget) || m_retrying.contains(widget))
            return;
        m_retrying.insert(widget);
        retry(widget, kRetries);
    }
    void retry(const QPointer<QWidget> &widget, int retries)
    {
        const QWidget *const key = widget.data();
        QTimer::singleShot(20, this, [this, widget, key, retries] {
            if (widget && widget->isVisible() && !fitted(widget) && retries > 1)
                retry(widget, retries - 1);
            else
                m_retrying.remove(key);
        });
    }

    QList<Watched> m_watched;
    QSet<const QWidget *> m_retrying; // the windows with a try waiting
};

} // namespace

void KeepWindowsOnScreen()
{
    static QPointer<ScreenFit> fit;
    if (!fit) {
        fit = new ScreenFit(qApp);
        qApp->installEventFilter(fit);
    }
}
