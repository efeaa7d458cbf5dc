// Letting pending events run inside long loops on the GUI thread.
#pragma once

#include <QElapsedTimer>

// Long loops call pump() after every item. Events are processed at most every
// sliceMs milliseconds, so a loop over many small items stays fast while input (a Cancel
// click, a second navigation request) still arrives within a frame or two. The caller
// tests its stop flag after every pump() call.
class EventPump
{
public:
    explicit EventPump(int sliceMs = 15);
    void pump();
    // Processes pending events now, whatever the slice.
    void pumpNow();

private:
    QElapsedTimer m_clock;
    int m_sliceMs;
};
