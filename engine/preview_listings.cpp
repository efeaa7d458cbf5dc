// Reading a folder's entries for a walk, and keeping the preview's listings between passes.
#include "preview_listings.h"

#include "file_system.h"
#include "open_folder.h"
#include "system_text.h"

#include <sys/stat.h>

QString FolderEntries::textOf(const WalkEntry &entry) const
{
    return decodeSystemText(nameOf(entry));
}

// An unreadable folder gives a listing with Readable false and no entries, never a null pointer.
std::shared_ptr<const FolderEntries> readFolderEntries(const OpenFolder &folder)
{
    auto read = std::make_shared<FolderEntries>();
    FolderReader reader;
    if (!reader.openKindsOnly(folder))
        return read;
    read->Readable = true;
    read->Entries.reserve(size_t(reader.count()));
    FolderReader::Entry entry;
    while (reader.next(entry)) {
        // The entry's offset is the buffer's size before its name is appended, so each WalkEntry
        // points at its own bytes in Names.
        read->Entries.push_back({quint32(read->Names.size()), quint16(entry.name.size()), entry.isFolder,
                                 entry.isHidden, entry.isSystem});
        read->Names.append(entry.name.data(), size_t(entry.name.size()));
    }
    return read;
}

bool PreviewListings::Stamp::operator==(const Stamp &o) const
{
    return Device == o.Device && Inode == o.Inode && Modified.tv_sec == o.Modified.tv_sec &&
           Modified.tv_nsec == o.Modified.tv_nsec && Changed.tv_sec == o.Changed.tv_sec &&
           Changed.tv_nsec == o.Changed.tv_nsec;
}

// Taken from the open descriptor, so the stamp belongs to the folder being read even if its path
// now names another.
bool PreviewListings::stampOf(const OpenFolder &folder, Stamp &stamp)
{
    struct stat st;
    if (fstat(folder.fd(), &st) != 0)
        return false;
    stamp.Device = st.st_dev;
    stamp.Inode = st.st_ino;
    stamp.Modified = st.st_mtim;
    stamp.Changed = st.st_ctim;
    return true;
}

std::shared_ptr<const FolderEntries> PreviewListings::entries(const OpenFolder &openFolder)
{
    const QString &folder = openFolder.path();
    Stamp stamp;
    const bool stamped = stampOf(openFolder, stamp);
    if (stamped) {
        const auto kept = m_last.find(folder);
        // A kept listing is copied into m_current so that endPass carries it on to the next pass.
        if (kept != m_last.end() && kept->second.Stamped == stamp) {
            m_current.insert(*kept);
            return kept->second.Entries;
        }
    }
    // The time is taken before the reading, so the settled test below compares the folder's times
    // with a moment before the listing was made.
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    std::shared_ptr<const FolderEntries> read = readFolderEntries(openFolder);
    Stamp after;
    // Kept when nothing changed during the reading and the times are settled.
    const auto settled = [&](const struct timespec &t) { return t.tv_sec + 2 < now.tv_sec; };
    // Example: with now.tv_sec 100, a folder last changed at 97 is kept (99 < 100) but one changed
    // at 98 is not; the fresh listing is returned either way.
    if (stamped && read->Readable && stampOf(openFolder, after) && after == stamp &&
        settled(stamp.Modified) && settled(stamp.Changed))
        m_current[folder] = {stamp, read};
    return read;
}
