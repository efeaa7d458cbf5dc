// Fitting the shown windows to their screens' free areas.
#include "screen_fit.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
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

// Sees every window shown and fits it once it is on the screen with its frame: at its first
// exposure, or at the move or resize by which the window manager frames it.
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
            // A window whose frame is known already is fitted at once.
            if (widget->isWindow() && (kind == Qt::Window || kind == Qt::Dialog) && widget->windowHandle() &&
                !fitted(widget)) {
                widget->windowHandle()->installEventFilter(this);
                m_pending.append(widget);
            }
        } else if (type == QEvent::Expose || type == QEvent::Move || type == QEvent::Resize) {
            m_pending.removeAll(nullptr);
            const auto found =
                std::find_if(m_pending.begin(), m_pending.end(), [watched](const QPointer<QWidget> &w) {
                    return w == watched || w->windowHandle() == watched;
                });
            if (found == m_pending.end())
                return false;
            // Out of the list before it is fitted: the fitting moves and resizes it.
            const QPointer<QWidget> widget = *found;
            m_pending.erase(found);
            tryFit(widget, kRetries);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The window manager may frame a window a little after the events it sends: a window not
    // framed yet is tried again shortly, a few times.
    static constexpr int kRetries = 50;
    void tryFit(const QPointer<QWidget> &widget, int retries)
    {
        if (!widget || fitted(widget)) {
            if (widget && widget->windowHandle())
                widget->windowHandle()->removeEventFilter(this);
            return;
        }
        if (retries > 0)
            QTimer::singleShot(20, this, [this, widget, retries] {
                if (widget && widget->isVisible())
                    tryFit(widget, retries - 1);
            });
    }

    QList<QPointer<QWidget>> m_pending;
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
