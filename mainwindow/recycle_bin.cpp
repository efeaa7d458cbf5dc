// Deleting items to the Trash.
#include "recycle_bin.h"

#include "trash.h"

bool DeleteToRecycleBin(const QString &path)
{
    return moveToTrash(path);
}
