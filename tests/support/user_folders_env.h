// Fresh user folders for a test: a temporary home with its XDG folders, so that nothing a
// test writes reaches the real home or another test.
#pragma once

#include <QString>

// Creates home, config, data, cache, config-dirs and runtime folders below root and points
// HOME and the XDG variables at them.
void UseUserFoldersBelow(const QString &root);
