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

// The texts the program shows beyond the numbered ones (its own reports of failures the
// numbered texts have no words for). A table holds each on a line "[name]text" after its
// numbered entries; the lookup by number never takes such a line, as its key is no number.
// A new text is a value here, a row in the names' table, and a line in every table.
enum class AddedText {
    JournalNotWritten,   // %1 the data folder, %2 the system's reason
    UndoFolderOpen,      // %1 the undo file
    IconPicturesNotRead, // %1 the files' paths, each on a line of its own
    BuiltInIcons,        // the Options window's entry for the program's own pictures
};

// The added text from the loaded language file, else from the built-in table, else
// "{missing text name}".
QString GetLangText(AddedText text);
// The name of an added text in the tables.
QString AddedTextName(AddedText text);
// Every added text, for checks that each table holds them all.
QList<AddedText> AllAddedTexts();
