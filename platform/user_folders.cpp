// Special folders from the XDG base and user directories.
#include "user_folders.h"

#include <QStandardPaths>

QString specialFolderPath(SpecialFolder folder)
{
    // Starting from the data location keeps the variable set even for a value outside the listed
    // cases.
    QStandardPaths::StandardLocation location = QStandardPaths::GenericDataLocation;
    switch (folder) {
    case SpecialFolder::AppData:
        location = QStandardPaths::GenericDataLocation;
        break;
    case SpecialFolder::Desktop:
        location = QStandardPaths::DesktopLocation;
        break;
    case SpecialFolder::Documents:
        location = QStandardPaths::DocumentsLocation;
        break;
    case SpecialFolder::Music:
        location = QStandardPaths::MusicLocation;
        break;
    case SpecialFolder::Pictures:
        location = QStandardPaths::PicturesLocation;
        break;
    }
    // Qt gives an empty string when the location cannot be determined, and that empty result is
    // passed on unchanged.
    QString path = QStandardPaths::writableLocation(location);
    if (path.isEmpty())
        return QString();
    // A path such as /home/a/Music becomes /home/a/Music/, so a caller can append a file name
    // directly.
    if (!path.endsWith(u'/'))
        path += u'/';
    return path;
}
