// Keeps the program's windows wholly on the screen: once the window manager has framed a shown
// window, a window that reaches past its screen's free area is moved onto it, and made smaller
// where it is larger than that area.
#pragma once

#include <QRect>

// The frame moved the least distance that brings it inside the area, its size first cut to
// the area's.
QRect FitFrameInto(const QRect &frame, const QRect &area);

// From now on every window of the application is fitted to its screen's free area each time it
// is shown, as soon as its frame is known. Without a window manager's frame nothing is moved.
void KeepWindowsOnScreen();
