// Trash moves through Qt, with the home trash's parent folder made first.
#include "trash.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

bool moveToTrash(const QString &path)
{
    QString p = path;
    while (p.size() > 1 && p.endsWith(u'/'))
        p.chop(1);
    if (p.isEmpty())
        return false;
    // Without the data folder the trash would be made relative to the working folder.
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataHome.isEmpty() || !QDir().mkpath(dataHome))
        return false;
    return QFile::moveToTrash(p);
}
