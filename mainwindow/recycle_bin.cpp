// Deleting items to the Trash.
#include "recycle_bin.h"

#include "trash.h"

#include <QCoreApplication>

bool DeleteToRecycleBin(const QString &path)
{
    QCoreApplication::processEvents();
    return moveToTrash(path);
}
