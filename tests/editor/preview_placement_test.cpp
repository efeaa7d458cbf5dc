// Where the Preview window stands: the stored width, side by side with the editor inside the
// screen, centred by itself.
#include "preview_fixture.h"

#include "preview_placement.h"

#include <QTest>

TEST_F(PreviewTest, StoredWidthOrTheDefaultForTheScreen)
{
    // With no key the default follows the screen: 280 up to 1000 pixels, 515 above; an unreadable
    // value gets the default, values below 120 rise to 120, and large ones are cut to the screen
    // width.
    const struct
    {
        const char *stored; // nullptr: no key
        int screenWidth;
        int width;
    } cases[] = {
        {nullptr, 1000, 280}, {nullptr, 1001, 515}, {"400", 1280, 400},    {"abc", 1280, 515},
        {"5", 1280, 120},     {"-300", 800, 120},   {"99999", 1280, 1280},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "none");
        // Each case writes or deletes the key, so no value from an earlier case is read.
        if (c.stored)
            SettingsIni().writeString(QStringLiteral("Form"), QStringLiteral("PreviewWidth"),
                                      QString::fromUtf8(c.stored));
        else
            SettingsIni().deleteKey(QStringLiteral("Form"), QStringLiteral("PreviewWidth"));
        EXPECT_EQ(StoredPreviewWidth(c.screenWidth), c.width);
    }
}

TEST(PreviewPlacement, SideBySideInsideTheScreen)
{
    // First case: the pair is 507 + 515 = 1022 wide, so the editor starts at (1920 - 1022) / 2 =
    // 449, y = (1080 - 423) / 2 = 328, and the preview at 449 + 507 = 956; on the second screen x
    // = 1920 + (1280 - 787) / 2 = 2166. Without room the preview narrows to 800 - 507 = 293, and
    // at its floor of 120 it overlaps at 600 - 120 = 480, its height cut to 400.
    const struct
    {
        const char *why;
        QRect screen;
        QSize editor;
        int previewWidth;
        QPoint editorPos;
        QRect preview;
    } cases[] = {
        {"centred together", {0, 0, 1920, 1080}, {507, 423}, 515, {449, 328}, {956, 328, 515, 423}},
        {"odd room rounds toward zero", {0, 0, 1001, 601}, {507, 423}, 280, {107, 89}, {614, 89, 280, 423}},
        {"a screen beside another",
         {1920, 40, 1280, 984},
         {507, 423},
         280,
         {2166, 320},
         {2673, 320, 280, 423}},
        {"narrowed to the room left", {0, 0, 800, 600}, {507, 423}, 515, {0, 88}, {507, 88, 293, 423}},
        {"overlaps rather than leave", {0, 0, 600, 400}, {507, 423}, 515, {0, 0}, {480, 0, 120, 400}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const SideBySide place = PlaceSideBySide(c.editor, c.previewWidth, c.screen);
        EXPECT_EQ(place.editorPos, c.editorPos);
        EXPECT_EQ(place.preview, c.preview);
        EXPECT_TRUE(c.screen.contains(place.preview));
    }
}

TEST_F(PreviewTest, PlacedBesideTheEditorWithTheWidthItClosedWith)
{
    TForm6 &w = *preview;
    bool maximize = true;
    PreviewLinks links;
    links.MaximizeOption = [&] { return maximize; };
    w.SetLinks(links);
    QWidget editor;
    editor.resize(300, 423);

    // Closed while maximised after the user made it 300 wide.
    maximize = false;
    w.show();
    // The resize happens before maximising, so 300 is the normal width that closing while
    // maximised must keep.
    w.resize(300, 200);
    QCoreApplication::processEvents();
    maximize = true;
    w.ApplyWindowState();
    QCoreApplication::processEvents();
    ASSERT_TRUE(w.isMaximized());
    w.close();

    // Placing leaves the maximised state and takes the closed width of 300 and the editor's height
    // of 423.
    w.PlaceBesideEditor(&editor);
    EXPECT_FALSE(w.isMaximized());
    const QRect screen = PlacementScreen();
    // The editor, not shown yet, is taken to get the frame the Preview window has.
    const QMargins frame = KnownFrameMargins(&w, nullptr);
    // The expected layout works on frame sizes: the editor grown by the frame and 300 plus the
    // side margins; the check adds the left and top margins to the editor's expected frame corner.
    const SideBySide expected =
        PlaceSideBySide(editor.size().grownBy(frame), 300 + frame.left() + frame.right(), screen);
    EXPECT_EQ(editor.pos(), expected.editorPos + QPoint(frame.left(), frame.top()));
    EXPECT_EQ(w.frameGeometry().topLeft(), expected.preview.topLeft());
    EXPECT_EQ(w.width(), 300);
    EXPECT_EQ(w.height(), 423);

    // Even at 2000 by 2000, larger than the screen, centring keeps the frame's top-left corner on
    // the screen.
    w.resize(2000, 2000);
    w.CenterOnScreen();
    EXPECT_TRUE(screen.contains(w.frameGeometry().topLeft()));
}
