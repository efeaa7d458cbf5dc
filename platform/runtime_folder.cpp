// Finding the installed program's runtime folder beside its program file.
#include "runtime_folder.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The owner of an existing entry of the wanted kind that neither group nor others may write;
// false otherwise.
bool closedOwner(const QString &path, mode_t kind, uid_t &owner)
{
    struct stat st;
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    if ((st.st_mode & S_IFMT) != kind || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return false;
    owner = st.st_uid;
    return true;
}

} // namespace

QString InstalledRuntimeFolder(const QString &programFile, const QString &relative)
{
    if (programFile.isEmpty() || relative.isEmpty())
        return QString();
    const QString programPath = QFileInfo(programFile).canonicalFilePath();
    const QString folder =
        QFileInfo(QFileInfo(programPath).absolutePath() + u'/' + relative).canonicalFilePath();
    uid_t programOwner = 0, folderOwner = 0;
    if (!closedOwner(programPath, S_IFREG, programOwner) || !closedOwner(folder, S_IFDIR, folderOwner))
        return QString();
    if (programOwner != folderOwner || (programOwner != ::geteuid() && programOwner != 0))
        return QString();
    return folder.endsWith(u'/') ? folder : folder + u'/';
}
