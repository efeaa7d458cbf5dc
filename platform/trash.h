// Moving items to the desktop's Trash (the freedesktop.org trash folders).
#pragma once

#include <QString>

// Moves a file or folder to the Trash, where the user can restore it. Returns false when
// it could not be moved; the item is then left in place: there is never a permanent delete.
bool moveToTrash(const QString &path);
