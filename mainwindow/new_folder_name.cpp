// The name of a new folder.
#include "new_folder_name.h"

QString NewFolderName(const std::function<bool(const QString &)> &folderTaken)
{
    const QString base = QStringLiteral("New Folder");
    QString name = base;
    for (int n = 1; folderTaken(name); ++n)
        name = base + u' ' + QString::number(n);
    return name;
}
