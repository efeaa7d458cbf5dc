// A folder's entries as a pass walks them, and the listings a preview pass keeps for the next
// one: realtime preview runs a pass at nearly every keystroke, and a folder whose entries did
// not change since is not read and ordered again. Whoever runs the passes owns the keeper and
// forgets it when the folders may have changed under it.
#pragma once

#include <QByteArrayView>
#include <QString>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <sys/types.h>
#include <time.h>

// One entry of a folder as a walk takes it, by its own name (links are not followed): where its
// name lies in its listing's names.
struct WalkEntry
{
    quint32 Name = 0;
    quint16 Length = 0;
    bool IsFolder = false;
    bool IsHidden = false;
    bool IsSystem = false;
};

// A folder's entries in name order, their names as the system's bytes one after another in one
// buffer (a walk makes each name text when its turn comes); Readable is false when the folder
// cannot be searched.
struct FolderEntries
{
    bool Readable = false;
    std::vector<WalkEntry> Entries;
    std::string Names;

    QByteArrayView nameOf(const WalkEntry &entry) const
    {
        return QByteArrayView(Names.data() + entry.Name, entry.Length);
    }
    QString textOf(const WalkEntry &entry) const;
};

class OpenFolder;

// Reads the entries of a folder held open now.
std::shared_ptr<const FolderEntries> readFolderEntries(const OpenFolder &folder);

// The folder listings of the last preview pass. A listing is kept only when the folder's times
// are older than the clock's coarseness when it was read, so that a change right after the
// reading cannot carry the same times.
class PreviewListings
{
public:
    // The folder's entries: the kept listing while the folder's stamp is unchanged, else read now.
    std::shared_ptr<const FolderEntries> entries(const OpenFolder &folder);
    // A pass begins: the listings it does not take again are dropped at its end.
    void beginPass() { m_current.clear(); }
    void endPass()
    {
        m_last.swap(m_current);
        m_current.clear();
    }
    // Every listing goes (a rename pass changes the folders; the editor returns).
    void forget()
    {
        m_last.clear();
        m_current.clear();
    }

private:
    // What identifies the state of a folder's entry list: a new, removed or renamed entry gives
    // the folder a new change time.
    struct Stamp
    {
        dev_t Device = 0;
        ino_t Inode = 0;
        struct timespec Modified = {};
        struct timespec Changed = {};

        bool operator==(const Stamp &o) const;
    };
    static bool stampOf(const OpenFolder &folder, Stamp &stamp);

    struct Kept
    {
        Stamp Stamped;
        std::shared_ptr<const FolderEntries> Entries;
    };
    std::map<QString, Kept> m_last, m_current;
};
