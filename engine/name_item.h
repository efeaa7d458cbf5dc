// The item a new name is built for, as the pass knows it.
#pragma once

#include <QString>

class OpenFolder;

struct NameItem
{
    QString Path;          // full path before the rename
    bool IsFolder = false; // the item is an existing folder
    QString Folder{};      // the folder part of Path (ending in "/") when the caller has it, else ""
    QString Name{};        // and the name part, likewise
    // The folder held open whose listing named the item, when a walk found it: its date and size
    // are read there, never through Path.
    const OpenFolder *Dir = nullptr;
};
