// The registry stand-in: INI sections as keys, a user store over read-only defaults.
#include "registry_store.h"

#include "ini_file.h"
#include "text_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

// The user's store lies under Qt's generic configuration folder; it may not exist yet, since reads
// take an absent store as empty and updateUserStore makes its folder first.
QString RegistryStore::userStoreFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Torvane/registry.ini");
}

QString RegistryStore::defaultsStoreFile()
{
#if defined(TORVANE_INSTALLED_PROGRAM) && defined(TORVANE_INSTALLED_CONFIG_DIR)
    const QString installedProgram = QStringLiteral(TORVANE_INSTALLED_PROGRAM);
    const QString installedConfig = QStringLiteral(TORVANE_INSTALLED_CONFIG_DIR);
#else
    const QString installedProgram, installedConfig;
#endif
    // The program path is asked for only while a QCoreApplication exists; without compiled-in
    // install values both strings are empty and only the $XDG_CONFIG_DIRS folders are searched.
    return defaultsStoreFile(qEnvironmentVariable("XDG_CONFIG_DIRS"),
                             QCoreApplication::instance() ? QCoreApplication::applicationFilePath()
                                                          : QString(),
                             installedProgram, installedConfig);
}

QString RegistryStore::defaultsStoreFile(const QString &configDirs, const QString &programFile,
                                         const QString &installedProgram, const QString &installedConfigDir)
{
    // Empty pieces are dropped, so "/a::/b" gives two folders and an empty variable means
    // "/etc/xdg".
    QStringList folders =
        (configDirs.isEmpty() ? QStringLiteral("/etc/xdg") : configDirs).split(u':', Qt::SkipEmptyParts);
    // The configuration folder of the installation, only for the installed program itself:
    // a copy run from anywhere else must not trust what lies beside it.
    if (!installedProgram.isEmpty() && !installedConfigDir.isEmpty() && !programFile.isEmpty()) {
        // canonicalFilePath gives "" for a missing file, so the emptiness check keeps two missing
        // files from counting as the same program.
        const QString running = QFileInfo(programFile).canonicalFilePath();
        if (!running.isEmpty() && running == QFileInfo(installedProgram).canonicalFilePath())
            folders.append(installedConfigDir);
    }
    // The installation's folder is appended last, so a file in any $XDG_CONFIG_DIRS folder wins
    // over it; the first existing file is taken.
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
    // Cleared first so that an empty file name yields no lines rather than the caller's old ones.
    lines.clear();
    if (file.isEmpty())
        return true;                            // no defaults
    return readTextLinesIfPresent(file, lines); // an absent store is an empty one
}

bool RegistryStore::updateUserStore(const std::function<bool(QStringList &lines)> &change)
{
    // The folder chain is made before each write, so the first write of a new user also works.
    if (!QDir().mkpath(QFileInfo(m_userFile).absolutePath()))
        return false;
    return updateTextLines(m_userFile, change);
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
    // A key found in either store opens without writing anything; only a missing key is made, and
    // only in the user's store.
    if (ini::findSection(user, key) < 0 && ini::findSection(defaults, key) < 0) {
        if (!create || !fitsOnOneLine(key))
            return false;
        const bool made = updateUserStore([&key](QStringList &lines) {
            // Checked again inside the locked update, because the store read above may be stale by
            // then.
            if (ini::findSection(lines, key) >= 0)
                return false; // another program made it meanwhile
            // Trailing blank lines are dropped and one blank line is put before the new header:
            // ["[A]", "x=1", "", ""] becomes ["[A]", "x=1", "", "[B]"].
            while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
                lines.removeLast();
            if (!lines.isEmpty())
                lines.append(QString());
            lines.append(u'[' + key + u']');
            return true;
        });
        if (!made)
            return false;
    }
    // Set only on success, so a failed open leaves the key that was open before.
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
    // The user's store is read before the defaults, which is how a user value hides a default; a
    // store that cannot be read fails the whole read.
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
    // Also false when a store cannot be read, not only when the value is missing.
    return readString(name, value);
}

bool RegistryStore::writeString(const QString &name, const QString &value)
{
    // A value that would not stay one line would write other values.
    if (m_key.isEmpty() || !ini::writable(m_key, name, value))
        return false;
    const QString key = m_key;
    return updateUserStore([&](QStringList &lines) {
        // The copy lets the change report whether anything differs, so setting a value to what it
        // already is counts as no change.
        const QStringList before = lines;
        ini::setValue(lines, key, name, value);
        return lines != before;
    });
}

bool RegistryStore::deleteValue(const QString &name)
{
    if (m_key.isEmpty())
        return false;
    QStringList user;
    // Only the user's store is looked at: a value held only in the defaults is left, returns true,
    // and is still read afterwards.
    if (!readStore(m_userFile, user))
        return false;
    if (ini::findKey(user, ini::findSection(user, m_key), name) < 0)
        return true; // nothing to delete: nothing is written
    const QString key = m_key;
    return updateUserStore([&](QStringList &lines) { return ini::removeKey(lines, key, name); });
}

bool RegistryStore::hasSubKey(const QString &name) const
{
    // Key "HKEY_CURRENT_USER\Software" and name "Torvane" give
    // "HKEY_CURRENT_USER\Software\Torvane", looked up in both stores.
    return !m_key.isEmpty() && keyExists(m_key + u'\\' + name);
}

// Removes the key and every key below it from the lines; returns whether any was there.
static bool removeKeyTree(QStringList &lines, const QString &sub)
{
    // The trailing backslash keeps "A\B" from matching "[A\BC]", while "[a\b\C]" matches because
    // the comparison ignores case.
    const QString below = sub + u'\\';
    bool changed = false;
    for (int i = 0; i < lines.size();) {
        const QString line = lines.at(i).trimmed();
        const bool section = line.startsWith(u'[') && line.endsWith(u']');
        const QString keyName = section ? line.mid(1, line.size() - 2).trimmed() : QString();
        if (section && (keyName.compare(sub, Qt::CaseInsensitive) == 0 ||
                        keyName.startsWith(below, Qt::CaseInsensitive))) {
            // i is not advanced after erasing, so the line that moved into place is examined next.
            lines.erase(lines.begin() + i, lines.begin() + ini::sectionEnd(lines, i));
            changed = true;
        } else {
            ++i;
        }
    }
    return changed;
}

bool RegistryStore::deleteSubKey(const QString &name)
{
    QStringList user;
    if (m_key.isEmpty() || !readStore(m_userFile, user))
        return false;
    const QString sub = m_key + u'\\' + name;
    // Tried on a copy so that nothing is written when no section matches; sections held only in
    // the defaults are never removed.
    QStringList probe = user;
    if (!removeKeyTree(probe, sub))
        return true; // nothing to delete: nothing is written
    return updateUserStore([&sub](QStringList &lines) { return removeKeyTree(lines, sub); });
}
