// The sample item of an editing scope: the one item whose name the editor shows and builds
// its live preview from.
#pragma once

#include "operations.h"

#include <QString>

#include <vector>

// One row of the main list as the search sees it.
class Prompter;

struct SampleRow
{
    QString caption; // folder mode: the bare name in the edited folder
    bool checked = true;
};

// What the search reads: the scope, the edited folder, the operation, the main list and the
// editor's "Include subfolder" box.
struct SampleScope
{
    EditingScope EditScope = EditingScope::AllFiles;
    QString EditFolder; // ends in "/"
    Operation CurrentOperation = Operation::Browse;
    std::vector<SampleRow> Rows; // top to bottom
    bool CheckBoxesShown = true; // without check boxes every row counts as checked
    bool IncludeSubfolders = false;
};

// The full path of the sample for the scope, or "" when the scope holds no fitting item;
// for every scope but CheckedFiles an Information box then says so (texts 130 to 133):
//   ThisFolder: the folder itself, or text 133 when it is gone;
//   CheckedFiles: the first checked row that is a file; else, with subfolders included, the
//      first file of the first checked row that is a folder holding one; else "" without a box;
//   AllFiles: the folder's first file; else text 130, except for SaveFolder, which with
//      subfolders included takes a file at any depth (or says text 131) and without them says
//      nothing;
//   FolderNames: the folder's first subfolder, or text 132.
// Links are items by their own name: a link to a folder is never searched.
QString FindSampleItem(const SampleScope &scope, Prompter &boxes);
