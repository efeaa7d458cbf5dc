// The INI file object: case-insensitive sections and keys, raw values, write-through.
#include "ini_file.h"

#include "text_file.h"

#include <QFileInfo>

namespace ini {

// A line is a header when, trimmed, it starts with "[" and ends with "]". The name between them is
// trimmed too, so " [ Main ] " gives "Main" and "[]" gives an empty name.
static bool isSectionLine(const QString &line, QString *name = nullptr)
{
    const QString t = line.trimmed();
    if (t.size() < 2 || !t.startsWith(u'[') || !t.endsWith(u']'))
        return false;
    if (name)
        *name = t.mid(1, t.size() - 2).trimmed();
    return true;
}

QString keyOf(const QString &line)
{
    // The split is at the first "=", so for "a=b=c" the key is "a" and the value is "b=c". A line
    // without "=" gives an empty string.
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return QString();
    return line.left(eq).trimmed();
}

QString valueOf(const QString &line)
{
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return QString();
    return line.mid(eq + 1).trimmed();
}

int findSection(const QStringList &lines, const QString &section)
{
    QString name;
    for (int i = 0; i < lines.size(); ++i) {
        // The first matching header wins. A later header with the same name, in any letter case,
        // is never found, so reads and writes all go to the first one.
        if (isSectionLine(lines.at(i), &name) && name.compare(section, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int sectionEnd(const QStringList &lines, int sectionLine)
{
    int i = sectionLine + 1;
    // A section runs up to the next header. For the last section the result is lines.size().
    while (i < lines.size() && !isSectionLine(lines.at(i)))
        ++i;
    return i;
}

int findKey(const QStringList &lines, int sectionLine, const QString &key)
{
    // A -1 from findSection passes straight through, so callers can feed findSection's result in
    // without checking it.
    if (sectionLine < 0)
        return -1;
    const int end = sectionEnd(lines, sectionLine);
    for (int i = sectionLine + 1; i < end; ++i) {
        const QString &line = lines.at(i);
        // Lines starting with ";" are skipped even when they hold "=", so ";a=1" never matches key
        // "a".
        if (line.trimmed().startsWith(u';'))
            continue;
        if (line.contains(u'=') && keyOf(line).compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void setValue(QStringList &lines, const QString &section, const QString &key, const QString &value)
{
    int s = findSection(lines, section);
    if (s < 0) {
        // A new section follows the last non-empty line, separated by one empty line.
        while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
            lines.removeLast();
        // The blank separator is added only when something precedes it, so an empty file starts
        // with the header at index 0.
        if (!lines.isEmpty())
            lines.append(QString());
        lines.append(u'[' + section + u']');
        lines.append(key + u'=' + value);
        return;
    }
    const int k = findKey(lines, s, key);
    if (k >= 0) {
        // The key keeps its spelling from the file, not the caller's. Spaces around "=" are
        // dropped: "Name = x" written as key "NAME" with value "y" becomes "Name=y".
        lines[k] = keyOf(lines.at(k)) + u'=' + value;
        return;
    }
    // Append after the section's last non-empty line.
    int end = sectionEnd(lines, s);
    // This walks back over trailing blank lines but never past the header. With "[s]", "a=1", "",
    // "[t]", the new key goes in at index 2, ahead of the blank line.
    while (end > s + 1 && lines.at(end - 1).trimmed().isEmpty())
        --end;
    lines.insert(end, key + u'=' + value);
}

bool writable(const QString &section, const QString &key, const QString &value)
{
    if (!fitsOnOneLine(section) || !fitsOnOneLine(key) || !fitsOnOneLine(value))
        return false;
    // The key is trimmed for the test because keyOf trims when reading; " ;x" would otherwise be
    // written and then read back as a comment.
    const QString k = key.trimmed();
    return !k.contains(u'=') && !k.startsWith(u'[') && !k.startsWith(u';');
}

bool removeKey(QStringList &lines, const QString &section, const QString &key)
{
    // Only the first matching line goes. A duplicate further down stays and is found from then on.
    const int k = findKey(lines, findSection(lines, section), key);
    if (k < 0)
        return false;
    lines.removeAt(k);
    return true;
}

} // namespace ini

IniFile::IniFile(const QString &fileName) : m_fileName(fileName) {}

QStringList IniFile::lines() const
{
    // Read at every call: the file is small, and another writer's change must be seen.
    QStringList l;
    readTextLinesIfPresent(m_fileName, l);
    // Queued batch changes are replayed on a fresh copy of the file, so reads inside a batch see
    // writes not yet saved.
    for (const Change &change : m_pending)
        change(l);
    return l;
}

bool IniFile::apply(Change change)
{
    // Inside a batch the change is only queued and reported as success; the file is untouched
    // until the outermost endBatch.
    if (m_batchDepth > 0) {
        m_pending.push_back(std::move(change));
        return true;
    }
    return updateTextLines(m_fileName, change);
}

void IniFile::beginBatch()
{
    ++m_batchDepth;
}

bool IniFile::endBatch()
{
    // An endBatch without a matching beginBatch does nothing and returns true. An inner end only
    // lowers the depth.
    if (m_batchDepth == 0 || --m_batchDepth > 0)
        return true;
    std::vector<Change> pending;
    // The swap empties m_pending before saving, so the queued changes are dropped whether the save
    // succeeds or fails.
    pending.swap(m_pending);
    if (pending.empty())
        return true;
    return updateTextLines(m_fileName, [&pending](QStringList &l) {
        bool changed = false;
        for (const Change &change : pending)
            changed = change(l) || changed;
        return changed;
    });
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const QStringList l = lines();
    const int k = ini::findKey(l, ini::findSection(l, section), key);
    return k < 0 ? defaultValue : ini::valueOf(l.at(k));
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    bool ok = false;
    // A missing key yields an empty string, which fails toInt and gives the default. "abc", "1.5"
    // and "0x10" fail the same way.
    const int value = readString(section, key, QString()).toInt(&ok, 10);
    return ok ? value : defaultValue;
}

bool IniFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    // Only integers count: "true" falls back to the default, and "2" reads as true.
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool IniFile::valueExists(const QString &section, const QString &key) const
{
    const QStringList l = lines();
    return ini::findKey(l, ini::findSection(l, section), key) >= 0;
}

bool IniFile::sectionExists(const QString &section) const
{
    return ini::findSection(lines(), section) >= 0;
}

QStringList IniFile::readSectionKeys(const QString &section) const
{
    const QStringList l = lines();
    QStringList keys;
    const int s = ini::findSection(l, section);
    if (s < 0)
        return keys;
    const int end = ini::sectionEnd(l, s);
    for (int i = s + 1; i < end; ++i) {
        // Keys come back in file order, as spelled in the file, duplicates included.
        if (l.at(i).contains(u'=') && !l.at(i).trimmed().startsWith(u';'))
            keys.append(ini::keyOf(l.at(i)));
    }
    return keys;
}

bool IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    if (!ini::writable(section, key, value))
        return false;
    return apply([section, key, value](QStringList &l) {
        // The lines are copied before the change and compared after it, so rewriting an unchanged
        // value reports no change.
        const QStringList before = l;
        ini::setValue(l, section, key, value);
        return l != before;
    });
}

bool IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    return writeString(section, key, QString::number(value));
}

bool IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::deleteKey(const QString &section, const QString &key)
{
    return apply([section, key](QStringList &l) { return ini::removeKey(l, section, key); });
}

bool IniFile::eraseSection(const QString &section)
{
    return apply([section](QStringList &l) {
        const int s = ini::findSection(l, section);
        if (s < 0)
            return false;
        // This removes the header and every line up to the next header, trailing blank lines
        // included. Only the first section with that name is removed.
        l.erase(l.begin() + s, l.begin() + ini::sectionEnd(l, s));
        return true;
    });
}
