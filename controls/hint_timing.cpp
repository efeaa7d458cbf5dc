// Hint timing through a proxy style (the delay) and an event filter (the display time).
#include "hint_timing.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPointer>
#include <QProxyStyle>
#include <QToolTip>
#include <QWidget>

namespace {

class HintStyle : public QProxyStyle
{
public:
    explicit HintStyle(int pauseMs) : m_pauseMs(pauseMs) {}
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        // Only the wake-up delay, the pause before a first hint shows, is changed; every other
        // hint comes from the wrapped style.
        if (hint == SH_ToolTip_WakeUpDelay)
            return m_pauseMs;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

private:
    int m_pauseMs;
};

class HintFilter : public QObject
{
public:
    explicit HintFilter(int hideMs, QObject *parent) : QObject(parent), m_hideMs(hideMs) {}
    int m_hideMs;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ToolTip || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        const QString tip = widget->toolTip();
        // A widget without a hint, like any other event, is left to Qt's usual handling.
        if (tip.isEmpty())
            return false;
        auto *help = static_cast<QHelpEvent *>(event);
        // Showing the hint here with m_hideMs as its display time and returning true keeps Qt from
        // showing it again with its default time.
        QToolTip::showText(help->globalPos(), tip, widget, QRect(), m_hideMs);
        return true;
    }
};

} // namespace

void setHintTiming(int pauseMs, int hidePauseMs)
{
    // The first call installs the style and the filter, which belongs to qApp; a later call
    // changes only the display time, so the delay given first stays.
    static QPointer<HintFilter> filter;
    if (!filter) {
        QApplication::setStyle(new HintStyle(pauseMs));
        filter = new HintFilter(hidePauseMs, qApp);
        qApp->installEventFilter(filter);
    } else {
        filter->m_hideMs = hidePauseMs;
    }
}
