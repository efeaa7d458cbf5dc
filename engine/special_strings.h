// Special strings: ordered numbers and letters, random strings, the item's folder name, date
// and size, expanded per item inside the texts the user types.
#pragma once

#include "name_item.h"

#include <QLocale>
#include <QString>
#include <QStringList>

struct EngineState;

// The range of the start number of ordered numbers.
inline constexpr int kSmallestStartNumber = 0;
inline constexpr int kLargestStartNumber = 10000;

// The Special string window's settings that the expansion reads.
struct SpecialStringSettings
{
    bool UseSymbols = true;        // CheckBox8 "Use Special string symbols": off = no expansion
    int StartNumber = 1;           // UpDown1: first ordered number of a run and of each batch
    bool UppercaseLetters = false; // CheckBox4 "UPPERCASE": ordered letters 'A'..'Z', else 'a'..'z'
    bool RandomUpper = true;       // CheckBox1 "UPPERCASE": random strings may hold 'A'..'Z'
    bool RandomLower = true;       // CheckBox2 "Lower case": random strings may hold 'a'..'z'
    bool RandomDigits = true;      // CheckBox3 "Numbers": random strings may hold '0'..'9'
};

// The number of decimal digits of n; 1 for every number below 10.
int CountDigits(int n);
// The decimal text of n with "0" put in front until it has `width` digits; longer numbers
// are not cut.
QString ZeroPadNumber(int n, int width);

// An optional sign followed by one or more digits, no blanks. A value beyond the int range
// is clamped to it.
bool parseInteger(const QString &text, int &value);

// n random characters of the classes the settings allow; "" for n <= 0 or when no class is
// allowed. seed is raised by 1 and the generator is seeded with it, so each call gives a new
// string and a fixed seed gives a fixed sequence.
QString RandomString(int n, const SpecialStringSettings &settings, int &seed);

// The size text of "##": "500Bytes", "1.5KB", "2MB", "1.25GB", in the locale's decimal form.
QString SpecialSizeText(qint64 bytes, const QLocale &locale);
// The last component of the folder that holds the item ("" for an item in "/").
QString FolderNameOfItem(const QString &itemPath);

// The kinds of special string by the number the Special string chooser gives each (its
// choices in order). "Today" inserts the chosen date's text itself, no special string.
enum class SpecialKind {
    OrderedNumber = 0,
    Today = 1,
    RandomString = 2,
    FileDate = 3,
    FileSize = 4,
    FolderName = 5,
    OrderedLetter = 6,
};

// What the chooser inserts for a kind (an int, so that any number may be asked): ordered
// numbers as a run of runWidth signs, ordered letters in the case chosen; "" for Today and for
// a number that is no kind.
QString SpecialStringToken(int kind, int runWidth, bool uppercaseLetters);

// The texts between two "%" of a text as typed that stand where random strings' counts stand,
// left to right (the folder name's "%%" opens or closes none). The expander expands a count of
// one or two characters that is an integer; anything else between the two signs stays as
// written.
QStringList RandomCountTexts(const QString &text);

// The text with its special strings replaced for the item (its full path before the rename;
// its date and size read where the walk holds its folder open). Advances the counters in state
// and its RandomSeed. With the settings' UseSymbols off the text comes back unchanged.
QString ExpandSpecialStrings(const QString &text, const NameItem &item, const SpecialStringSettings &settings,
                             EngineState &state);
// The same for the item at itemPath.
QString ExpandSpecialStrings(const QString &text, const QString &itemPath,
                             const SpecialStringSettings &settings, EngineState &state);
