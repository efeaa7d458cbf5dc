// The status of one directory entry: its kind, size and last-write time.
#pragma once

#include <QtGlobal>

struct stat;

// What the status of one directory entry says, read without following a final link: symbolic
// links are items by their own name, so a link to a folder is not a folder here and no walk
// ever follows one.
struct EntryStatus
{
    bool isFolder = false;
    bool isHidden = false;   // the name starts with "."
    bool isSystem = false;   // neither a regular file, a folder nor a link
    qint64 size = 0;         // 0 for a folder
    qint64 modifiedSecs = 0; // last write, seconds since the epoch (UTC)
    int modifiedNsecs = 0;

    // Takes the kind, size and time from the answer of a status call, and whether the entry is
    // hidden from its name.
    void take(const struct stat &st, bool hidden);
};
