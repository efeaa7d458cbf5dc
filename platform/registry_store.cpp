// The registry stand-in: INI sections as keys, a user store over read-only defaults.
#include "registry_store.h"

#include "ini_file.h"
#include "text_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString RegistryStore::userStoreFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Torvane/registry.ini");
}

QString RegistryStore::defaultsStoreFile()
{
    QString dirs = qEnvironmentVariable("XDG_CONFIG_DIRS");
    if (dirs.isEmpty())
        dirs = QStringLiteral("/etc/xdg");
    QStringList folders = dirs.split(u':', Qt::SkipEmptyParts);
    // An installation outside /usr keeps its defaults under its own prefix.
    if (QCoreApplication::instance())
        folders.append(QCoreApplication::applicationDirPath() + QStringLiteral("/../etc/xdg"));
    for (const QString &dir : std::as_const(folders)) {
        const QString file = dir + QStringLiteral("/Torvane/registry.ini");
        if (QFileInfo::exists(file))
            return file;
    }
    return QString();
}

RegistryStore::RegistryStore() : RegistryStore(userStoreFile(), defaultsStoreFile()) {}

RegistryStore::RegistryStore(const QString &userFile, const QString &defaultsFile)
    : m_userFile(userFile), m_defaultsFile(defaultsFile)
{
}

bool RegistryStore::readStore(const QString &file, QStringList &lines) const
{
    lines.clear();
    if (file.isEmpty() || !QFileInfo::exists(file))
        return true; // an absent store is an empty one
    return readTextLines(file, lines);
}

bool RegistryStore::writeUserStore(const QStringList &lines)
{
    if (!QDir().mkpath(QFileInfo(m_userFile).absolutePath()))
        return false;
    return writeTextLines(m_userFile, lines);
}

bool RegistryStore::keyExists(const QString &key) const
{
    QStringList user, defaults;
    if (!readStore(m_userFile, user) || !readStore(m_defaultsFile, defaults))
        return false;
    return ini::findSection(user, key) >= 0 || ini::findSection(defaults, key) >= 0;
}

bool RegistryStore::openKey(const QString &key, bool create)
{
    QStringList user, defaults;
    if (!readStore(m_userFile, user) || !readStore(m_defaultsFile, defaults))
        return false;
    if (ini::findSection(user, key) < 0 && ini::findSection(defaults, key) < 0) {
        if (!create)
            return false;
        while (!user.isEmpty() && user.last().trimmed().isEmpty())
            user.removeLast();
        if (!user.isEmpty())
            user.append(QString());
        user.append(u'[' + key + u']');
        if (!writeUserStore(user))
            return false;
    }
    m_key = key;
    return true;
}

void RegistryStore::closeKey()
{
    m_key.clear();
}

bool RegistryStore::readString(const QString &name, QString &value) const
{
    if (m_key.isEmpty())
        return false;
    for (const QString &file : {m_userFile, m_defaultsFile}) {
        QStringList lines;
        if (!readStore(file, lines))
            return false;
        const int k = ini::findKey(lines, ini::findSection(lines, m_key), name);
        if (k >= 0) {
            value = ini::valueOf(lines.at(k));
            return true;
        }
    }
    return false;
}

bool RegistryStore::valueExists(const QString &name) const
{
    QString value;
    return readString(name, value);
}

bool RegistryStore::writeString(const QString &name, const QString &value)
{
    QStringList user;
    if (m_key.isEmpty() || !readStore(m_userFile, user))
        return false;
    ini::setValue(user, m_key, name, value);
    return writeUserStore(user);
}

bool RegistryStore::deleteValue(const QString &name)
{
    QStringList user;
    if (m_key.isEmpty() || !readStore(m_userFile, user))
        return false;
    if (!ini::removeKey(user, m_key, name))
        return true;
    return writeUserStore(user);
}

bool RegistryStore::hasSubKey(const QString &name) const
{
    return !m_key.isEmpty() && keyExists(m_key + u'\\' + name);
}

bool RegistryStore::deleteSubKey(const QString &name)
{
    QStringList user;
    if (m_key.isEmpty() || !readStore(m_userFile, user))
        return false;
    // The key goes with every key below it.
    const QString sub = m_key + u'\\' + name;
    const QString below = sub + u'\\';
    bool changed = false;
    for (int i = 0; i < user.size();) {
        const QString line = user.at(i).trimmed();
        const bool section = line.startsWith(u'[') && line.endsWith(u']');
        const QString keyName = section ? line.mid(1, line.size() - 2).trimmed() : QString();
        if (section && (keyName.compare(sub, Qt::CaseInsensitive) == 0 ||
                        keyName.startsWith(below, Qt::CaseInsensitive))) {
            user.erase(user.begin() + i, user.begin() + ini::sectionEnd(user, i));
            changed = true;
        } else {
            ++i;
        }
    }
    return !changed || writeUserStore(user);
}
