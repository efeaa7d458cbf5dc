# Makes the English language file from the built-in English table, so that the table stays
# the one source of the English texts: the header of the other language files (with the
# table's own Language, Translation and Version lines and LangID 1033), then the table's
# entries in their order, CR LF after every line.
# Run as: cmake -DTABLE=<english_table.txt> -DOUTPUT=<English.lng> -P make_english_language.cmake
file(READ "${TABLE}" table)
string(REPLACE "\r\n" "\n" table "${table}")
string(FIND "${table}" "\n[000]" first)
if(first LESS 0)
    message(FATAL_ERROR "${TABLE} holds no entry [000]")
endif()
string(SUBSTRING "${table}" 0 ${first} header)
math(EXPR first "${first} + 1")
string(SUBSTRING "${table}" ${first} -1 entries)

string(REGEX MATCH "\nLanguage=[^\n]*" language "\n${header}")
string(REGEX MATCH "\nTranslation=[^\n]*" translation "\n${header}")
string(REGEX MATCH "\nVersion=[^\n]*" version "\n${header}")
if(NOT language STREQUAL "\nLanguage=English")
    message(FATAL_ERROR "${TABLE} is not the English table")
endif()

# The blank lines between the table's groups are left out, as in the other files.
string(REGEX REPLACE "\n\n+" "\n" entries "${entries}")
string(REGEX REPLACE "\n$" "" entries "${entries}")
set(text ";NOTE Language file for the renamer${language}\nLangID=1033${translation}${version}\n\n${entries}\n")
string(REPLACE "\n" "\r\n" text "${text}")

file(WRITE "${OUTPUT}" "${text}")
