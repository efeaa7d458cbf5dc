// A quick look into a folder: its first file, its first subfolder, or any file in its tree.
#pragma once

#include <QString>

// Mode 1: the first file of the folder; mode 2: its first subfolder; mode 3: the first file
// found in the folder or anywhere below it (links are items, never followed). Returns the
// full path or "". Sets ProbeCount to the files seen and clears FolderProbeEmpty at the
// first entry met. Every item that is not a folder counts as a file, so mode 3 answers ""
// only for a tree of empty folders.
// searchedAll, when given, tells whether every folder of the search and every entry in them
// could be read: a folder or an entry that fails for no permission or an I/O error may hide
// files, so a probe that answers "" with searchedAll false has not shown the tree empty.
QString ProbeFolder(const QString &folder, int mode, bool *searchedAll = nullptr);
