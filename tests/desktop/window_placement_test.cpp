// The windows on real screens: at each screen size, scale factor and shipped language, with a
// placement stored at another scale, every window stands wholly on the screen's free area, and
// no caption is cut where the screen is wide enough for it.
#include "desktop_fixture.h"

#include "file_date_window.h"
#include "folder_add_window.h"
#include "main_window.h"
#include "new_name_list_window.h"
#include "quickstart_window.h"
#include "rename_file_window.h"
#include "string_symbols_window.h"

#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QWindow>

namespace {

struct Screen
{
    QSize size;
    double scale;
    const char *language; // as the settings file names it
    bool captionsFit;     // the screen is wide enough for every caption
};

void PrintTo(const Screen &s, std::ostream *os)
{
    *os << s.size.width() << 'x' << s.size.height() << " at " << s.scale << ' ' << s.language;
}

class WindowPlacement : public DesktopTest, public ::testing::WithParamInterface<Screen>
{
protected:
    // Whether the window's frame lies within the screen's free area (a pixel of rounding
    // allowed at fractional scales), waiting for the window manager to frame and place it.
    ::testing::AssertionResult onScreen(QWidget *window)
    {
        if (!QTest::qWaitForWindowExposed(window))
            return ::testing::AssertionFailure() << window->objectName().toStdString() << " not shown";
        const QRect area = window->screen()->availableGeometry().adjusted(-1, -1, 1, 1);
        const auto inside = [&] {
            return !window->windowHandle()->frameMargins().isNull() && area.contains(window->frameGeometry());
        };
        waitFor(inside, 10000);
        keepScreenshot(shotName(window));
        if (inside())
            return ::testing::AssertionSuccess();
        const QRect f = window->frameGeometry();
        return ::testing::AssertionFailure()
               << window->objectName().toStdString() << " frame " << f.x() << ',' << f.y() << ' ' << f.width()
               << 'x' << f.height() << " outside " << area.width() << 'x' << area.height();
    }
    // The buttons' captions that do not fit their buttons, and the file list's columns whose
    // titles are cut.
    static QStringList cutCaptions(const QWidget *window)
    {
        QStringList cut;
        for (const QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
            if (!button->isVisible() ||
                (!qobject_cast<const QToolButton *>(button) && !qobject_cast<const QPushButton *>(button)))
                continue;
            const QString text = QString(button->text()).remove(u'&');
            if (!text.isEmpty() && button->fontMetrics().horizontalAdvance(text) > button->width() - 2)
                cut.append(button->objectName() + u' ' + text);
        }
        // The file list's column titles.
        for (const QHeaderView *header : window->findChildren<QHeaderView *>()) {
            if (!header->isVisible() || !qobject_cast<const FileListView *>(header->parentWidget()) ||
                header->orientation() != Qt::Horizontal)
                continue;
            for (int i = 0; i < header->count(); ++i) {
                const QString title = header->model()->headerData(i, Qt::Horizontal).toString();
                if (header->fontMetrics().horizontalAdvance(title) + 8 > header->sectionSize(i))
                    cut.append(header->parentWidget()->objectName() + QStringLiteral(" column ") + title);
            }
        }
        return cut;
    }
    void expectWhole(QWidget *window)
    {
        EXPECT_TRUE(onScreen(window));
        if (GetParam().captionsFit) {
            // The layout may still settle after the window is placed.
            waitFor([&] { return cutCaptions(window).isEmpty(); }, 10000);
            EXPECT_EQ(cutCaptions(window), QStringList()) << window->objectName().toStdString();
        }
    }
    QString shotName(const QWidget *window) const
    {
        const Screen &s = GetParam();
        return QStringLiteral("%1x%2-%3-%4-%5")
            .arg(s.size.width())
            .arg(s.size.height())
            .arg(s.scale)
            .arg(QString::fromUtf8(s.language).left(7), window->objectName());
    }
};

} // namespace

TEST_P(WindowPlacement, EveryWindowStandsWhollyOnTheScreen)
{
    const Screen &s = GetParam();
    startDesktop(s.size, s.scale);
    // Stored at scale 1 on a 1366 x 768 screen, the Preview window squeezed narrow.
    writeSettings(
        QStringLiteral("[Option]\r\nLanguage=") + QString::fromUtf8(s.language) +
        QStringLiteral("\r\n[Form]\r\nMaximize=0\r\nTop=95\r\nLeft=278\r\nHeight=537\r\nWidth=808\r\n"
                       "PreviewWidth=172\r\n"));
    const QString folder = makeFolder(QStringLiteral("photos"));
    const QString sample = makeFile(folder + QStringLiteral("holiday.2024.jpg"));
    startProgram();
    ASSERT_TRUE(waitForFirstTick());
    list(folder);
    expectWhole(main);
    EXPECT_FALSE(main->windowIcon().isNull()) << "the program's icon";
    // In English every caption shows whole at the design width.
    if (qstrcmp(s.language, "English") == 0 && s.captionsFit) {
        EXPECT_LE(main->minimumWidth(), 729);
    }
    if (forms().Form12->isVisible()) {
        expectWhole(forms().Form12);
    }

    for (const Operation operation : {Operation::Remove, Operation::Replace, Operation::Insert,
                                      Operation::Change, Operation::Extension, Operation::SaveFolder}) {
        SCOPED_TRACE(operation);
        open(operation, folder, sample);
        expectWhole(editor);
        if (!preview->isHidden())
            expectWhole(preview);
        editor->hide();
        preview->hide();
    }
    const std::pair<QWidget *, std::function<void()>> dialogs[] = {
        {static_cast<QWidget *>(forms().Form7), {}},
        {static_cast<QWidget *>(forms().Form3), {}},
        {static_cast<QWidget *>(forms().Form2), [&] { forms().Form2->PrepareRename(sample, false); }},
        {static_cast<QWidget *>(forms().Form9), {}},
        {static_cast<QWidget *>(forms().Form13), {}},
        {static_cast<QWidget *>(forms().Form8), {}},
    };
    for (const auto &[dialog, prepare] : dialogs) {
        if (prepare)
            prepare();
        dialog->show();
        expectWhole(dialog);
        dialog->hide();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, WindowPlacement,
    ::testing::Values(Screen{{1366, 768}, 1, "English", true}, Screen{{1366, 768}, 1, "Deutsch", true},
                      Screen{{1366, 768}, 1, "简体中文", true}, Screen{{1366, 768}, 1.25, "English", true},
                      Screen{{1366, 768}, 1.25, "Deutsch", true}, Screen{{1366, 768}, 1.25, "简体中文", true},
                      Screen{{1920, 1080}, 1.5, "English", true}, Screen{{1920, 1080}, 1.5, "Deutsch", true},
                      Screen{{1920, 1080}, 1.5, "简体中文", true}, Screen{{1920, 1080}, 2, "English", true},
                      Screen{{1920, 1080}, 2, "Deutsch", true}, Screen{{1920, 1080}, 2, "简体中文", true},
                      Screen{{1366, 768}, 1.5, "English", false},
                      Screen{{1366, 768}, 1.5, "Deutsch", false}));
