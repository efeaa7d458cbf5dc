// The language text table: the loaded language file over the built-in English table.
#pragma once

#include <QString>
#include <QStringList>

// The text of entry `number` in table lines, searched from line number + 4 when the table
// is long enough; "" when no line matches or its text is empty. Only the characters 2 to 4
// of a line are compared with the three-digit number.
QString LookupTableText(const QStringList &lines, int number);

// The built-in English table, compiled into the program.
const QStringList &BuiltInTextLines();

// Text `number` (0..415) from the loaded language file, else from the built-in table, else
// "{missing text NNN}".
QString GetLangText(int number);
