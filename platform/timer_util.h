// Timer helper: enabling a timer that already runs must not restart its interval.
#pragma once

#include <QTimer>

inline void startTimerIfInactive(QTimer *timer)
{
    if (!timer->isActive())
        timer->start();
}
