// A code for UTF-16 units whose bytes compare as the units do, for sort keys compared with
// memcmp.
#pragma once

#include <string>

// Appends the unit in a code that keeps the order of the units when the bytes are compared one
// by one: a unit below 0x80 as one byte, below 0x4000 as two, any other as three. No unit's
// code is the beginning of another's, so comparing two texts' codes byte by byte gives what
// comparing their units gives, a shorter text before a longer one it begins.
inline void appendOrderedUnit(std::string &bytes, char16_t c)
{
    if (c < 0x80) {
        bytes.push_back(char(c));
    } else if (c < 0x4000) {
        bytes.push_back(char(0x80 + (c >> 8)));
        bytes.push_back(char(c & 0xff));
    } else {
        bytes.push_back(char(0xc0));
        bytes.push_back(char(c >> 8));
        bytes.push_back(char(c & 0xff));
    }
}
