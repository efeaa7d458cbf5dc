// The program's key/value store for what a desktop registry would hold.
#pragma once

#include <QString>

// Keys are paths such as "HKEY_CURRENT_USER\Software\Torvane", each one section of an INI
// file: the user's store $XDG_CONFIG_HOME/Torvane/registry.ini, written by the program,
// and read-only defaults from the first $XDG_CONFIG_DIRS/Torvane/registry.ini (written by
// the installation). A value in the user's store hides the default of the same name.
// Every operation reports failure by its result; nothing throws.
class RegistryStore
{
public:
    // The stores of the current user and the system defaults.
    RegistryStore();
    // Explicit files, for tests.
    RegistryStore(const QString &userFile, const QString &defaultsFile);

    static QString userStoreFile();
    static QString defaultsStoreFile();

    // Opens a key; with create, a missing key is made in the user's store. False when the
    // store cannot be read, or cannot be written while creating.
    bool openKey(const QString &key, bool create);
    bool keyExists(const QString &key) const;
    bool valueExists(const QString &name) const;
    // False when the value is missing or the store cannot be read.
    bool readString(const QString &name, QString &value) const;
    bool writeString(const QString &name, const QString &value);
    bool deleteValue(const QString &name);
    bool hasSubKey(const QString &name) const;
    bool deleteSubKey(const QString &name);
    void closeKey();

private:
    bool readStore(const QString &file, QStringList &lines) const;
    bool writeUserStore(const QStringList &lines);

    QString m_userFile;
    QString m_defaultsFile;
    QString m_key;
};
