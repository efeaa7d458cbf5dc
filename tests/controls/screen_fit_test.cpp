// Fitting a window's frame into a screen's free area.
#include "screen_fit.h"

#include <gtest/gtest.h>

TEST(ScreenFit, AFrameIsMovedTheLeastAndCutOnlyWhereLargerThanTheArea)
{
    // A free area below a 30 pixel panel.
    const QRect area(0, 30, 1366, 738);
    // Each row pairs a frame with the frame FitFrameInto should give. The area's bottom edge is 30
    // + 738 = 768, so a 600-high frame at y 183 ends 15 pixels below it and moves up to y 168. An
    // 800-wide frame at x 1000 moves left to 1366 - 800 = 566.
    const struct
    {
        const char *name;
        QRect frame, fitted;
    } rows[] = {
        {"inside stays", QRect(10, 40, 800, 600), QRect(10, 40, 800, 600)},
        {"past the bottom moves up", QRect(419, 183, 809, 600), QRect(419, 168, 809, 600)},
        {"past the right moves left", QRect(1000, 40, 800, 600), QRect(566, 40, 800, 600)},
        {"under the panel moves down", QRect(10, 0, 800, 600), QRect(10, 30, 800, 600)},
        {"taller than the area is cut", QRect(100, 100, 800, 1051), QRect(100, 30, 800, 738)},
        {"larger every way", QRect(-50, -50, 2000, 2000), QRect(0, 30, 1366, 738)},
        {"empty", QRect(5, 40, 0, 0), QRect(5, 40, 1, 1)},
    };
    for (const auto &r : rows) {
        // Names the failing row in the test output.
        SCOPED_TRACE(r.name);
        EXPECT_EQ(FitFrameInto(r.frame, area), r.fitted);
    }
}
