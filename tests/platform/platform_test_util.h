// Small helpers shared by the platform tests: raw file bytes, folder contents and readable
// failure output.
#pragma once

#include "qt_printers.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

namespace platform_test {

// A path as the system calls take it.
inline QByteArray enc(const QString &path)
{
    return QFile::encodeName(path);
}

inline QByteArray readBytes(const QString &fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return f.readAll();
}

inline bool writeBytes(const QString &fileName, const QByteArray &bytes)
{
    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(bytes) == bytes.size();
}

// The names in a folder, hidden ones included, sorted by byte value.
inline QStringList folderNames(const QString &folder)
{
    QStringList names =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

} // namespace platform_test
