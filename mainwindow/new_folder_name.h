// The name of a new folder made from the list: "New Folder", else "New Folder 1", "New
// Folder 2" and so on.
#pragma once

#include <QString>

#include <functional>

// The first of those names for which folderTaken(name) is false.
QString NewFolderName(const std::function<bool(const QString &)> &folderTaken);
