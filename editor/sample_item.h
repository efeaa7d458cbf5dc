// The sample item of the editing scope: the one item whose name the editor shows.
#pragma once

#include <QString>

// The full path of the sample item for the current scope, or "" (after its own message
// when the scope holds nothing).
QString FindSampleItem();
