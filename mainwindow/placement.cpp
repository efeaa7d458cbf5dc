// Reading and writing the main window's placement and folder history.
#include "placement.h"

#include "ini_file.h"
#include "options.h"
#include "text_file.h"

#include <algorithm>
#include <limits>

namespace {

const QString kForm = QStringLiteral("Form");
// The height of a title bar, and how much of it must show on a screen.
const qint64 kTitleBar = 30;
const qint64 kTitleShown = 100;
// Far beyond any screen, yet far from overflowing an int.
const qint64 kFar = qint64(1) << 24;

qint64 clampTo(qint64 value, qint64 low, qint64 high)
{
    return std::max(low, std::min(value, high));
}

// How much of the title bar (the band left..left+width, top..top+kTitleBar) a screen shows:
// its area, and the width shown when the whole band height is on the screen.
qint64 titleBarArea(const QRect &screen, qint64 left, qint64 top, qint64 width)
{
    const qint64 w =
        std::min(left + width, qint64(screen.x()) + screen.width()) - std::max(left, qint64(screen.x()));
    const qint64 h =
        std::min(top + kTitleBar, qint64(screen.y()) + screen.height()) - std::max(top, qint64(screen.y()));
    return w > 0 && h > 0 ? w * h : 0;
}

qint64 distanceTo(const QRect &screen, qint64 x, qint64 y)
{
    const qint64 dx =
        std::max({qint64(screen.x()) - x, qint64(0), x - (qint64(screen.x()) + screen.width())});
    const qint64 dy =
        std::max({qint64(screen.y()) - y, qint64(0), y - (qint64(screen.y()) + screen.height())});
    return dx + dy;
}

int toInt(qint64 value)
{
    return int(clampTo(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

QString folderKey(int i)
{
    return QStringLiteral("Folder") + QString::number(i);
}

} // namespace

QRect FitToScreens(qint64 left, qint64 top, qint64 width, qint64 height, const QList<QRect> &screens)
{
    if (screens.isEmpty()) {
        return QRect(int(clampTo(left, -kFar, kFar)), int(clampTo(top, -kFar, kFar)),
                     int(clampTo(width, 1, kFar)), int(clampTo(height, 1, kFar)));
    }
    // The screen with most of the title bar; when none shows any, the nearest one.
    qsizetype best = 0;
    qint64 bestArea = -1;
    for (qsizetype i = 0; i < screens.size(); ++i) {
        const qint64 area = titleBarArea(screens.at(i), left, top, std::max<qint64>(width, 1));
        if (area > bestArea) {
            best = i;
            bestArea = area;
        }
    }
    if (bestArea == 0) {
        const qint64 x = left + std::max<qint64>(width, 1) / 2;
        const qint64 y = top + kTitleBar / 2;
        for (qsizetype i = 0; i < screens.size(); ++i) {
            if (distanceTo(screens.at(i), x, y) < distanceTo(screens.at(best), x, y))
                best = i;
        }
    }
    const QRect &screen = screens.at(best);
    const qint64 sx = screen.x(), sy = screen.y(), sw = screen.width(), sh = screen.height();
    // No larger than the screen; then at least kTitleShown pixels of the title bar on it (all
    // of a narrower one) and the whole bar's height. A placement that meets both stays.
    width = clampTo(width, 1, std::max<qint64>(sw, 1));
    height = clampTo(height, 1, std::max<qint64>(sh, 1));
    const qint64 shown = std::min(kTitleShown, width);
    left = clampTo(left, sx - width + shown, sx + sw - shown);
    top = clampTo(top, sy, std::max(sy, sy + sh - kTitleBar));
    return QRect(int(left), int(top), int(width), int(height));
}

QPoint CentreOver(const QRect &area, const QSize &size)
{
    return QPoint(toInt(qint64(area.x()) + (qint64(area.width()) - size.width()) / 2),
                  toInt(qint64(area.y()) + (qint64(area.height()) - size.height()) / 2));
}

StartPlacement ReadStartPlacement(const IniFile &ini, int screenHeight, int designTop,
                                  const QList<QRect> &screens)
{
    StartPlacement p;
    p.language = ini.readString(OptionSection(), LanguageOptionKey(), QString());
    if (ini.readBool(kForm, QStringLiteral("Maximize"), false)) {
        p.maximized = true;
    } else {
        const int left = ini.readInteger(kForm, QStringLiteral("Left"), 299);
        p.savedTop = ini.readInteger(kForm, QStringLiteral("Top"), 172);
        int top = designTop;
        if (screenHeight > p.savedTop)
            top = p.savedTop;
        else
            p.savedTop = designTop;
        const int width = ini.readInteger(kForm, QStringLiteral("Width"), 626);
        const int height = ini.readInteger(kForm, QStringLiteral("Height"), 513);
        if (screens.isEmpty()) {
            p.geometry = FitToScreens(left, top, width, height, {});
        } else {
            p.geometry = FitToScreens(left, top, width, height, screens);
            p.savedTop = p.geometry.y();
        }
    }
    p.realtimePreview = ini.readBool(kForm, QStringLiteral("Autopreview"), true);
    return p;
}

void WritePlacement(IniFile &ini, bool maximized, const QRect &normal, int top)
{
    ini.writeBool(kForm, QStringLiteral("Maximize"), maximized);
    ini.writeInteger(kForm, QStringLiteral("Top"), top);
    ini.writeInteger(kForm, QStringLiteral("Left"), normal.x());
    ini.writeInteger(kForm, QStringLiteral("Height"), normal.height());
    ini.writeInteger(kForm, QStringLiteral("Width"), normal.width());
}

void WriteFolderHistory(IniFile &ini, const QString &lastFolder, const QStringList &folders, int count)
{
    if (!lastFolder.isEmpty())
        ini.writeString(kForm, QStringLiteral("Lastfolder"), lastFolder);
    // A folder whose name holds a line break cannot be stored: the history skips it.
    QStringList stored = folders;
    stored.removeIf([](const QString &folder) { return !fitsOnOneLine(folder); });
    const int n = std::min(int(stored.size()), count);
    for (int i = 0; i < n; ++i)
        ini.writeString(kForm, folderKey(i), stored.at(i));
    for (int i = n; ini.valueExists(kForm, folderKey(i)); ++i)
        ini.deleteKey(kForm, folderKey(i));
}

QStringList ReadFolderHistory(const IniFile &ini, int count)
{
    QStringList folders;
    for (int i = 0; i < count && ini.valueExists(kForm, folderKey(i)); ++i) {
        const QString folder = ini.readString(kForm, folderKey(i), QString());
        if (!folder.isEmpty())
            folders.append(folder);
    }
    return folders;
}
