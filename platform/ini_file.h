// The settings file object: an INI file read and written through at every call.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// Section and key names compare without regard to letter case; values are kept raw
// (no escaping, no splitting). Every write re-reads the file, changes it and replaces it
// atomically under a lock shared with other processes, so the disk always holds the last
// value written and two programs writing one file lose nothing; lines the class does not
// understand are kept in place. The file is created by the first write. A file that exists
// but cannot be read is never written.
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

    // Writers return false when the file could not be read or written. A section, key or value
    // that would not stay one line (CR, LF, NUL), a key holding "=" or starting with "[" or
    // ";", is refused: false, and nothing is written.
    bool writeString(const QString &section, const QString &key, const QString &value);
    bool writeInteger(const QString &section, const QString &key, int value);
    bool writeBool(const QString &section, const QString &key, bool value);
    bool deleteKey(const QString &section, const QString &key);
    bool eraseSection(const QString &section);

    // A batch: the writes made between beginBatch() and the matching endBatch() are only
    // recorded (a writer then returns true unless it refused its input), reads in between see
    // them, and endBatch() saves them all with one read and one save under the lock. Batches
    // nest; the outermost endBatch() saves and tells whether that succeeded.
    void beginBatch();
    bool endBatch();

private:
    // Changes the lines; returns whether anything changed.
    using Change = std::function<bool(QStringList &lines)>;
    QStringList lines() const;
    bool apply(Change change);

    QString m_fileName;
    int m_batchDepth = 0;
    std::vector<Change> m_pending;
};

// A batch of writes to one file for as long as the object lives (see IniFile::beginBatch).
// commit() saves them; a batch not committed is saved when the object goes.
class IniBatch
{
public:
    explicit IniBatch(IniFile &file) : m_file(file) { m_file.beginBatch(); }
    ~IniBatch()
    {
        if (!m_done)
            m_file.endBatch();
    }
    IniBatch(const IniBatch &) = delete;
    IniBatch &operator=(const IniBatch &) = delete;

    bool commit()
    {
        m_done = true;
        return m_file.endBatch();
    }

private:
    IniFile &m_file;
    bool m_done = false;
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
// Whether section, key and value can be written as "[section]" and "key=value" lines that
// read back as themselves: nothing holds CR, LF or NUL, and the key holds no "=" and does
// not start with "[" or ";".
bool writable(const QString &section, const QString &key, const QString &value);
} // namespace ini
