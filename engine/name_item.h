// The item a new name is built for, as the pass knows it.
#pragma once

#include <QString>

class OpenFolder;

struct NameItem
{
    QString Path;          // full path before the rename; "" where Folder and Name give it
    bool IsFolder = false; // the item is an existing folder
    QString Folder{};      // the folder part of the path (ending in "/") when the caller has it, else ""
    QString Name{};        // and the name part, likewise
    // The folder held open whose listing named the item, when a walk found it: its date and size
    // are read there, never through its path.
    const OpenFolder *Dir = nullptr;

    // The full path, made from Folder and Name where Path is not given (a walk builds it only
    // where a rule asks for it).
    QString path() const { return Path.isEmpty() && !Name.isEmpty() ? Folder + Name : Path; }
};
