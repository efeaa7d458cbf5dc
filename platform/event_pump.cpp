// Time-sliced event processing for long loops.
#include "event_pump.h"

#include <QCoreApplication>

EventPump::EventPump(int sliceMs) : m_sliceMs(sliceMs)
{
    // Starting the clock here makes the first pump() wait a full slice before it processes any
    // events.
    m_clock.start();
}

void EventPump::pump()
{
    if (m_clock.elapsed() >= m_sliceMs)
        pumpNow();
}

void EventPump::pumpNow()
{
    QCoreApplication::processEvents();
    m_clock.restart();
}
