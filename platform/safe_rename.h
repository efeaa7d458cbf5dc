// Renaming that never replaces an existing item.
#pragma once

#include <QString>

// Renames (moves) from to to. Fails when to exists, unless both name the same item (a
// change of letter case on a file system that ignores case), which goes through a
// temporary name. Files moved across file systems are copied to a new file, synced, and
// only then removed at the source; folders are not moved across file systems. Returns
// false on failure, with the source left in place.
bool renameNoReplace(const QString &from, const QString &to);
