// Pointing HOME and the XDG variables at fresh folders.
#include "user_folders_env.h"

#include <QDir>
#include <QFile>

void UseUserFoldersBelow(const QString &root)
{
    const struct
    {
        const char *name;
        const char *sub;
    } folders[] = {{"HOME", "/home"},
                   {"XDG_CONFIG_HOME", "/home/.config"},
                   {"XDG_DATA_HOME", "/home/.local/share"},
                   {"XDG_CACHE_HOME", "/home/.cache"},
                   {"XDG_CONFIG_DIRS", "/etc/xdg"},
                   {"XDG_RUNTIME_DIR", "/run"}};
    for (const auto &f : folders) {
        const QString path = root + QString::fromLatin1(f.sub);
        QDir().mkpath(path);
        // Owner-only access (0700), which the XDG base directory spec requires for the runtime
        // folder.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // encodeName gives the path in the local file name encoding for the environment.
        qputenv(f.name, QFile::encodeName(path));
    }
}
