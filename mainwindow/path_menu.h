// The Path button's quick-access menu: the places it offers and the desktop's Shortcut
// Cleaner.
#pragma once

#include <QString>
#include <QStringList>

class QMenu;

// The places a user would open besides the special folders: the home folder, the root and
// the mounted media (file systems on real devices or network shares under /media, /mnt or
// /run/media).
QStringList UserVolumes();

// Adds the items built at the menu's first use: the volumes (tag 0, the folder in the item's
// property "folder"), the Shortcut Cleaner (tag 98) and, when a last folder is recorded, the
// last folder (tag 100), with separators (tags 97 and 99) between.
void AddPathMenuItems(QMenu *menu);

// The folder a menu item opens by its tag: 1 music, 2 pictures, 3 desktop, 4 documents,
// 0 the volume the item names, 100 the last folder; "" for any other tag.
QString PathMenuFolder(int tag, const QString &volume);

// Shortens the names of the desktop's shortcuts by one extension before ".lnk"
// ("Editor.exe.lnk" becomes "Editor.lnk"); a name that is taken is left alone.
void CleanDesktopShortcuts();
