// The settings file object: an INI file read and written through at every call.
#pragma once

#include <QString>
#include <QStringList>

// Section and key names compare without regard to letter case; values are kept raw
// (no escaping, no splitting). Every write re-reads the file, changes it and replaces it
// atomically, so the disk always holds the last value written; lines the class does not
// understand are kept in place. The file is created by the first write.
class IniFile
{
public:
    explicit IniFile(const QString &fileName);

    const QString &fileName() const { return m_fileName; }

    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;
    // An unreadable number falls back to the default.
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    // A boolean is an integer: zero is false, any other number true.
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;
    bool valueExists(const QString &section, const QString &key) const;
    bool sectionExists(const QString &section) const;
    QStringList readSectionKeys(const QString &section) const;

    // Writers return false when the file could not be written.
    bool writeString(const QString &section, const QString &key, const QString &value);
    bool writeInteger(const QString &section, const QString &key, int value);
    bool writeBool(const QString &section, const QString &key, bool value);
    bool deleteKey(const QString &section, const QString &key);
    bool eraseSection(const QString &section);

private:
    QStringList lines() const;
    bool save(const QStringList &lines);

    QString m_fileName;
};

// Helpers over the raw lines of an INI file, shared with the registry store.
namespace ini {
// Index of the "[section]" line, or -1.
int findSection(const QStringList &lines, const QString &section);
// Index of the "key=value" line inside the section starting at sectionLine, or -1.
int findKey(const QStringList &lines, int sectionLine, const QString &key);
// Index one past the section's last line.
int sectionEnd(const QStringList &lines, int sectionLine);
QString valueOf(const QString &line);
QString keyOf(const QString &line);
// Sets key=value in the lines, adding the section and key where missing.
void setValue(QStringList &lines, const QString &section, const QString &key, const QString &value);
// Removes the key; returns whether it was there.
bool removeKey(QStringList &lines, const QString &section, const QString &key);
} // namespace ini
