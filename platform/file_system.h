// Files and folders: entry information, folder listing in the file system's order, and
// the existence tests the program's rules use.
#pragma once

#include "entry_status.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

class OpenFolder;

// One directory entry, as a folder search reports it: its name and its status.
struct EntryInfo : EntryStatus
{
    QString name;
};

// The parts of a path around its last "/": where the name begins (0 when there is no "/"), the
// name after it, and the folder up to and including it ("" when there is none).
template<typename Path>
qsizetype FileNameStart(const Path &path)
{
    return path.lastIndexOf('/') + 1;
}
inline QString ExtractFileName(const QString &path)
{
    return path.mid(FileNameStart(path));
}
inline QString ExtractFilePath(const QString &path)
{
    return path.left(FileNameStart(path));
}
inline QByteArray ExtractFileName(const QByteArray &path)
{
    return path.mid(FileNameStart(path));
}
inline QByteArray ExtractFilePath(const QByteArray &path)
{
    return path.left(FileNameStart(path));
}

// Information about one path without following a final link. False when it does not exist.
bool entryInfo(const QString &path, EntryInfo &info);
// The same for a path given as the system's bytes.
bool entryInfoAt(const QByteArray &systemPath, EntryInfo &info);
// The same for the entry `name` of a folder held open.
bool entryInfoIn(const OpenFolder &folder, QStringView name, EntryInfo &info);

// A name or path read from the system as text, without loss (see decodeSystemText):
// systemPath gives the same bytes back.
QString decodeSystemName(QByteArrayView bytes);

// The item is known to be gone: its path names nothing. An item whose information cannot be
// read for another reason (no permission on a folder above it, an I/O error) is not gone.
bool itemGone(const QByteArray &systemPath);

// itemGone for many paths in turn: paths in one folder share one opening of the folder, so
// each costs one status call on its own name.
class GoneCheck
{
public:
    GoneCheck() = default;
    ~GoneCheck();
    GoneCheck(const GoneCheck &) = delete;
    GoneCheck &operator=(const GoneCheck &) = delete;

    bool gone(const QByteArray &systemPath);

private:
    QByteArray m_folder;
    int m_fd = -1;
    int m_folderError = 0;
};

// A folder of that name exists (links to folders count: this answers "can the user go
// there"). A trailing "/" is allowed.
bool folderExists(const QString &path);
// An item that is not a folder exists (a file, a link, a device ...).
bool fileExists(const QString &path);
// The item is a folder by its own name (a link to a folder is not).
bool isFolderEntry(const QString &path);
// A file or a folder exists.
bool pathExists(const QString &path);
// folderExists and fileExists for a path given as the system's bytes.
bool folderExistsAt(const QByteArray &systemPath);
bool fileExistsAt(const QByteArray &systemPath);
// Makes one folder whose parent exists (mode 0777 less the umask); false when it cannot be
// made, also when something of that name exists.
bool makeFolder(const QString &path);
// Removes a folder when it is empty; false otherwise.
bool removeEmptyFolder(const QString &path);
// The folder is writable by this process.
bool folderWritable(const QString &path);
// The folder belongs to this process's user (or to root) and no one else may write it: others
// may not, nor its group, unless that is the user's own private group (named as the user, with
// no other members).
bool folderClosedToOthers(const QString &path);
// Makes a folder that only its owner may write (or closes an existing one of this user's to
// the others); false when it is not such a folder afterwards.
bool makePrivateFolder(const QString &path);
// The working folder (without a trailing "/" but for the root); empty when it is unknown.
QString workingFolder();
// The path made absolute from the working folder and cleaned of "." and ".." parts; links
// are left as they are.
QString absolutePath(const QString &path);
// The absolute path with every link, "." and ".." resolved; empty when it does not exist.
QString resolvedPath(const QString &path);

// Orders names as the folder search returns them: UTF-16 units compared after upper-casing
// each unit.
bool fileSystemNameLess(const QString &a, const QString &b);
// The whole order of names given as the system's bytes in which a folder reader gives them:
// fileSystemNameLess, names equal by it by their own units, then by their bytes. Negative when
// a comes first, 0 for the same bytes.
int compareFolderOrder(QByteArrayView a, QByteArrayView b);

// Reads a folder's entries in the file system's order (without "." and ".."). open() reads
// and orders the names; next() gives one entry with its information at a time, read when
// asked for, so a caller can stop early and let events run between entries. Entries that
// vanish meanwhile are skipped. The names are held as the system's bytes, one after another
// in one buffer, and made text only when next() gives them as EntryInfo.
class FolderReader
{
public:
    // One entry as the reader holds it: the name as the system's bytes, valid until the reader
    // is opened again or destroyed (within the call only, for readEach).
    struct Entry : EntryStatus
    {
        QByteArrayView name;
    };

    FolderReader() = default;
    ~FolderReader();
    FolderReader(const FolderReader &) = delete;
    FolderReader &operator=(const FolderReader &) = delete;

    // False when the folder cannot be searched.
    bool open(const QString &folder);
    // As open(), for a folder given as the system's bytes.
    bool openAt(const QByteArray &systemFolder);
    // As open(), for a caller that needs each entry's kind only (folder, system entry, hidden)
    // and not its size or time: the kind comes from the folder listing itself where the file
    // system reports it, which saves one status call per entry.
    bool openKindsOnly(const QString &folder);
    // Reads every entry's information at once; keepGoing runs after each entry and stops the
    // reading when it returns false (the entries not read yet are then left out).
    bool openWithInfo(const QString &folder, const std::function<bool()> &keepGoing);
    // openKindsOnly and openWithInfo for a folder held open; the reader takes a handle of its
    // own, so nothing is looked up by path.
    bool openKindsOnly(const OpenFolder &folder);
    bool openWithInfo(const OpenFolder &folder, const std::function<bool()> &keepGoing);
    // For a caller that orders the entries itself: reads each entry with its information in
    // the order the folder stores them and hands it to take, which returns false to stop. The
    // information is read a batch of entries at a time (see StatusBatch), so take sees an
    // entry a little later than the folder listed it. Nothing is kept. False when the folder
    // cannot be searched.
    bool readEach(const QString &folder, const std::function<bool(const Entry &)> &take);
    // Reads the names once, in the order the folder stores them, each with whether it is a
    // folder by its own name (from the listing where the file system reports it, else from its
    // status), and hands each to take until it returns false; nothing is kept or put in order.
    // Entries that vanish meanwhile are passed over. False when the folder cannot be searched.
    bool scanKinds(const QByteArray &systemFolder,
                   const std::function<bool(QByteArrayView name, bool isFolder)> &take);
    bool next(EntryInfo &entry);
    bool next(Entry &entry);
    // The entries are given again from the first (their information as read before).
    void rewind() { m_pos = 0; }
    qsizetype count() const { return qsizetype(m_items.size()); }
    // About how many entries the open folder holds, from its size (0 when the file system
    // does not tell): room to reserve, never a count.
    qsizetype sizeHint() const { return m_sizeHint; }
    // Whether every entry read so far could be read. False once the folder's listing or an
    // entry's information failed for another reason than the entry having gone meanwhile (no
    // permission, an I/O error): such entries are left out, and the folder may hold more
    // than the reader gave.
    bool complete() const { return !m_incomplete; }

private:
    // An entry: where its name lies in m_names (followed by a NUL, as the status call takes
    // it), its kind and what became of reading its information.
    struct Item
    {
        enum State : quint8 { Unread, Read, Gone };
        quint32 name = 0;
        quint16 length = 0;
        quint8 kind = 0; // the listing's entry type (DT_...), 0 when not reported
        quint8 state : 2 = Unread;
        quint8 isFolder : 1 = 0;
        quint8 isSystem : 1 = 0;
    };
    // An entry's size and last-write time, once read.
    struct Info
    {
        qint64 size = 0;
        qint64 modifiedSecs = 0;
        qint32 modifiedNsecs = 0;
    };
    // Forgets the last folder and opens this one (a duplicate of the handle given).
    bool openFolder(const QByteArray &folder);
    bool openFolder(const OpenFolder &folder);
    // Takes the handle of a folder just opened (-1 when it could not be).
    bool start(int fd);
    // Reads the names of the folder just opened (and their information, withInfo).
    bool read(bool opened, bool withInfo, const std::function<bool()> &keepGoing);
    // Hands each name of the open folder to take (its bytes, their length, the listing's entry
    // type) until take returns false; false when the names cannot be read at all.
    bool eachName(const std::function<bool(const char *, size_t, unsigned char)> &take);
    // The information of the entry of that name; false when it cannot be read (gone, or an
    // error noted).
    bool stat(const char *name, Item &item, Info &info);
    void sortByName();
    QByteArrayView nameOf(const Item &item) const
    {
        return QByteArrayView(m_names.data() + item.name, item.length);
    }

    int m_fd = -1;
    std::vector<Item> m_items;
    // Read at open (openWithInfo): each item's information, in the items' order.
    std::vector<Info> m_info;
    std::string m_names;
    size_t m_pos = 0;
    qsizetype m_sizeHint = 0;
    bool m_kindsOnly = false;
    bool m_incomplete = false;
};

// A path as the system calls take it (see encodeSystemText): every name and path of an item
// reaches the system through here. A path holding a NUL character cannot be named to the
// system (the call would act on the part before the NUL), nor one holding a surrogate that
// stands for no bytes: either gives an empty array, on which every call fails.
QByteArray systemPath(const QString &path);

// The trailing "/" convention for folder strings; without it, "/" stays "/".
QString withTrailingSlash(const QString &folder);
QString withoutTrailingSlash(const QString &path);
