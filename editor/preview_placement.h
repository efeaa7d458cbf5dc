// Where the Preview window stands: beside the editor or centred by itself, always inside the
// screen, and the width it keeps in the settings file between showings.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The narrowest the Preview window is made by a placement.
constexpr int kPreviewMinWidth = 120;

// The width the Preview window takes beside the editor: [Form] "PreviewWidth" (its normal,
// not maximised, width when it last closed); without one 280, or 515 on a screen wider than
// 1000 pixels. A stored width is kept to kPreviewMinWidth .. the screen's width.
int StoredPreviewWidth(int screenWidth);

// The editor and the Preview window side by side, centred together on the screen: both get
// the same top and height, the Preview window to the right of the editor. Sizes are the
// windows' outer sizes. When the two do not fit, the Preview window is made narrower (down to
// kPreviewMinWidth), then overlaps the editor rather than leave the screen.
struct SideBySide
{
    QPoint editorPos;
    QRect preview;
};
SideBySide PlaceSideBySide(const QSize &editor, int previewWidth, const QRect &screen);

// A window of the given outer size centred on the screen, its top left corner kept on it.
QPoint CentredOnScreen(const QSize &window, const QRect &screen);

// The screen area windows are placed in: the primary screen's, without its panels.
QRect PlacementScreen();

// The frame a window has on the screen; while its own is not known (a window manager frames a
// window only once it is shown), that of the other window, which it will most likely get too.
QMargins KnownFrameMargins(const QWidget *window, const QWidget *other);
