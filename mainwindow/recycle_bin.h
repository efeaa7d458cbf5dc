// Deleting items to the Trash.
#pragma once

#include <QString>

// Lets pending events run, then moves the item to the Trash (never a permanent delete).
// Returns true on success; a failure leaves the item in place and shows nothing.
bool DeleteToRecycleBin(const QString &path);
