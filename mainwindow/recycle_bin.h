// Deleting items to the Trash.
#pragma once

#include <QString>

// Moves the item to the Trash (never a permanent delete). Returns true on success; a failure
// leaves the item in place and shows nothing. No event runs meanwhile, so a caller that has
// just looked into a folder moves the folder it looked at.
bool DeleteToRecycleBin(const QString &path);
