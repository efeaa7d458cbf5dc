// Readable failure messages for the operations and the editing scopes: an operation prints as
// its word, a scope as its name. Test files that trace or compare them include this header.
#pragma once

#include "operations.h"

#include <ostream>

inline std::ostream &operator<<(std::ostream &os, Operation operation)
{
    return os << (operation == Operation::Unknown ? std::string("(unknown)")
                                                  : OperationWord(operation).toStdString());
}

inline std::ostream &operator<<(std::ostream &os, EditingScope scope)
{
    const char *names[] = {"AllFiles", "CheckedFiles", "FolderNames", "ThisFolder"};
    return os << names[BoxIndexOfScope(scope)];
}
