// The folder an installed program keeps its runtime files in, found from where the program
// file lies.
#pragma once

#include <QString>

// The folder `relative` (such as "../share/torvane") taken from the program file's folder,
// with a trailing "/", when the program is installed there: the program file and that folder
// exist, belong to the same owner, who is the user running it or root, and neither can be
// written by the group or by others. Links are resolved first. "" otherwise, so that a
// program in a folder others can write to trusts nothing they could have put beside it.
QString InstalledRuntimeFolder(const QString &programFile, const QString &relative);
