// The main window's placement and the used-folder history in the settings file's section
// "Form": read at start, written at close.
#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

class IniFile;

// What the settings file says of the main window at start.
struct StartPlacement
{
    QRect geometry;              // left, top, width and height; taken unless maximised
    bool maximized = false;      // [Form] Maximize
    int savedTop = 0;            // SavedMainTop
    QString language;            // [Option] Language
    bool realtimePreview = true; // [Form] Autopreview
};

// Reads the placement. A stored Top at or below the screen's bottom gives way to designTop
// (and is not kept as the saved top); a maximised window keeps no position or size. With
// screens, the placement is then fitted to them (see FitToScreens) and the saved top is the
// fitted one.
StartPlacement ReadStartPlacement(const IniFile &ini, int screenHeight, int designTop,
                                  const QList<QRect> &screens = {});

// A window's placement (its frame's left and top, its width and height) fitted to the
// screens: a placement whose title bar shows on a screen (at least 100 pixels of it, or all of
// a narrower one) and that is no larger than that screen is kept as it is. Otherwise the
// window takes the screen that holds most of its title bar (else the nearest one): its size
// is cut to that screen's, and it moves just far enough for 100 pixels of the title bar to
// show on it. Any values are safe: the arithmetic is done in 64 bits. Without screens the
// values are only kept within a range that cannot overflow.
QRect FitToScreens(qint64 left, qint64 top, qint64 width, qint64 height, const QList<QRect> &screens);

// Where a window of the given size stands centred over an area, worked out without overflow.
QPoint CentreOver(const QRect &area, const QSize &size);

// Writes Maximize, Top, Left, Height and Width in this order; normal is the window's normal
// geometry, top the Top to record.
void WritePlacement(IniFile &ini, bool maximized, const QRect &normal, int top);

// The folder box's history: the first `count` folders that fit on one line as Folder0,
// Folder1 ...; the keys after them are deleted up to the first missing one. The last folder is
// written when it is not empty.
void WriteFolderHistory(IniFile &ini, const QString &lastFolder, const QStringList &folders, int count);
// The stored history: Folder0, Folder1 ... while the key exists and its index is below
// count; empty values are left out.
QStringList ReadFolderHistory(const IniFile &ini, int count);
