// The program's key/value store for what a desktop registry would hold.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Keys are paths such as "HKEY_CURRENT_USER\Software\Torvane", each one section of an INI
// file: the user's store $XDG_CONFIG_HOME/Torvane/registry.ini, written by the program,
// and read-only defaults written by the installation (see defaultsStoreFile). A value in
// the user's store hides the default of the same name. Each change of the user's store is
// one read-change-write under a lock shared with other processes. Every operation reports
// failure by its result; nothing throws.
class RegistryStore
{
public:
    // The stores of the current user and the system defaults.
    RegistryStore();
    // Explicit files, for tests.
    RegistryStore(const QString &userFile, const QString &defaultsFile);

    static QString userStoreFile();
    // The first Torvane/registry.ini under the folders of $XDG_CONFIG_DIRS (default
    // /etc/xdg); else, when the running program is the installed one, the file its
    // installation wrote under the install prefix. "" when there is none.
    static QString defaultsStoreFile();
    // The same rule over explicit places: the configuration folder of the installation is
    // trusted only when programFile is installedProgram (after resolving links).
    static QString defaultsStoreFile(const QString &configDirs, const QString &programFile,
                                     const QString &installedProgram, const QString &installedConfigDir);

    // Opens a key; with create, a missing key is made in the user's store. False when the
    // store cannot be read, or cannot be written while creating.
    bool openKey(const QString &key, bool create);
    bool keyExists(const QString &key) const;
    bool valueExists(const QString &name) const;
    // False when the value is missing or the store cannot be read.
    bool readString(const QString &name, QString &value) const;
    // A name or value holding CR, LF or NUL, or a name holding "=", is refused.
    bool writeString(const QString &name, const QString &value);
    bool deleteValue(const QString &name);
    bool hasSubKey(const QString &name) const;
    bool deleteSubKey(const QString &name);
    void closeKey();

private:
    bool readStore(const QString &file, QStringList &lines) const;
    bool updateUserStore(const std::function<bool(QStringList &lines)> &change);

    QString m_userFile;
    QString m_defaultsFile;
    QString m_key;
};
