// Checks of the texts the user types and of complete new names. Each check shows its own
// Information box through the prompter it is given and returns false; the caller only stops.
#pragma once

#include <QString>

class Prompter;

struct SpecialStringSettings;

// Every count between two "%" is an integer of at most 100 when it is one, and an integer
// when it has fewer than three characters. Always true with the special strings off.
bool CheckRandomLength(const QString &text, const SpecialStringSettings &settings, Prompter &boxes);
// CheckRandomLength, then none of the characters a name part may not hold: \ / : * ? " < > |,
// the control characters (NUL to U+001F, line breaks among them, and DEL) and the engine's
// mark characters.
bool CheckNameText(const QString &text, const SpecialStringSettings &settings, Prompter &boxes);
// A complete new file name (name and extension, no folder): not a reserved word, at most 255
// characters and 255 bytes, and no "/", control character (as CheckNameText), mark character
// or broken surrogate pair (a lone U+DC80 to U+DCFF is one byte of a name that is not valid
// UTF-8).
bool CheckNewFileName(const QString &name, Prompter &boxes);
// One of the device words a new file name may not be: "con", "aux", "com1", "lpt1", "prn",
// "nul" (compared exactly).
bool IsReservedFileName(const QString &name);
