// The user's special folders (application data, desktop, documents, music, pictures).
#pragma once

#include <QString>

// Folder identifiers as the program's callers name them.
enum class SpecialFolder { AppData, Desktop, Documents, Music, Pictures };

// The folder's path with a trailing "/", or "" when the system knows no such folder.
QString specialFolderPath(SpecialFolder folder);
