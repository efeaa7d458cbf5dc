// The desktop's file manager, asked over the session bus (org.freedesktop.FileManager1) to
// show an item in its folder or its properties, and the desktop's default program for an
// item. No command line is ever built.
#pragma once

#include <QString>
#include <QUrl>

// The file manager shows the item selected in its folder. Without a file manager on the
// session bus (none registered or activatable, no bus, an error reply) the containing
// folder is opened with the desktop's default program instead. Does not wait for the
// answer: the fallback runs from the event loop.
void ShowItemInFolder(const QString &path);
// The file manager shows the item's properties; without one nothing happens.
void ShowItemProperties(const QString &path);
// Opens the item with the desktop's default program for it.
void OpenWithDefaultProgram(const QString &path);
// The file URL of an item, made from the bytes of its path, so a name that is not valid
// UTF-8 keeps them (QUrl::fromLocalFile would lose them).
QUrl localFileUrl(const QString &path);
