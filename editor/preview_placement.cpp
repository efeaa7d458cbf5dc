// Placement of the Preview window and its stored width.
#include "preview_placement.h"

#include "main_state.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

int StoredPreviewWidth(int screenWidth)
{
    // The fallback is used when there is no settings file or no stored width: 515 on a screen 1280
    // wide, 280 on one 1000 wide.
    const int fallback = screenWidth > 1000 ? 515 : 280;
    const int stored =
        mainState().SettingsIni
            ? SettingsIni().readInteger(QStringLiteral("Form"), QStringLiteral("PreviewWidth"), fallback)
            : fallback;
    // The upper bound is never below kPreviewMinWidth, which std::clamp requires. On a 1280
    // screen, 50 becomes 120 and 2000 becomes 1280.
    return std::clamp(stored, kPreviewMinWidth, std::max(kPreviewMinWidth, screenWidth));
}

SideBySide PlaceSideBySide(const QSize &editor, int previewWidth, const QRect &screen)
{
    const int room = screen.width() - editor.width();
    // room can be zero or negative, and the width is then 120. Screen 1280, editor 900 and width
    // 515 give room 380 and width 380.
    const int width = std::max(kPreviewMinWidth, std::min(previewWidth, room));
    const int height = std::min(editor.height(), screen.height());

    // Halves are taken toward zero, as the windows' own centring does.
    int top = screen.top() + (screen.height() - editor.height()) / 2;
    // The pair is centred together: (1280 - 900 - 380) / 2 = 0.
    int left = screen.left() + (screen.width() - editor.width() - width) / 2;
    top = std::max(top, screen.top());
    left = std::max(left, screen.left());

    int previewLeft = left + editor.width();
    // The right edge stays on the screen. An editor 1200 wide on a 1280 screen gives width 120 and
    // previewLeft min(1200, 1160) = 1160, overlapping the editor by 40.
    previewLeft = std::max(screen.left(), std::min(previewLeft, screen.left() + screen.width() - width));
    return {QPoint(left, top), QRect(previewLeft, top, width, height)};
}

QPoint CentredOnScreen(const QSize &window, const QRect &screen)
{
    const int left = screen.left() + (screen.width() - window.width()) / 2;
    const int top = screen.top() + (screen.height() - window.height()) / 2;
    return QPoint(std::max(left, screen.left()), std::max(top, screen.top()));
}

QRect PlacementScreen()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen, a fixed 1024×768 area is used.
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

QMargins KnownFrameMargins(const QWidget *window, const QWidget *other)
{
    const auto frameOf = [](const QWidget *w) {
        const QWindow *handle = w ? w->windowHandle() : nullptr;
        return handle ? handle->frameMargins() : QMargins();
    };
    const QMargins own = frameOf(window);
    // isNull means all four margins are zero, the case of a frame not yet known.
    return own.isNull() ? frameOf(other) : own;
}
