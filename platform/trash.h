// Moving items to the desktop's Trash (the freedesktop.org trash folders).
#pragma once

#include <QString>

// Moves a file or folder to the Trash, where the user can restore it: its information file
// goes into the trash's "info" folder, the item itself is renamed into its "files" folder,
// never replacing anything. Items on the home trash's file system go to the home trash,
// others to the trash at the top of their own file system. Returns false when it could not
// be moved; the item is then left in place and unchanged: there is never a copy, a
// permanent delete or a change of permissions.
bool moveToTrash(const QString &path);
