// String helpers with the exact semantics the naming rules use: blanks are the characters
// with codes up to 32; letter case changes touch only A-Z and a-z.
#pragma once

#include <QString>

// Removes characters with codes up to 32 at both ends.
QString trimBlanks(const QString &s);
// Removes them at the start only.
QString trimLeftBlanks(const QString &s);
// Removes them at the end only.
QString trimRightBlanks(const QString &s);
