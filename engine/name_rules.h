// New names of items: the split of an item into its working state, the target folder, the
// operation rules (Remove, Replace, Insert, Change, Extension) and the choice among them.
// Everything here is a plain function of an item and the pass's settings snapshot: nothing
// on disk changes and no window is involved.
#pragma once

#include "name_item.h"
#include "run_settings.h"

#include <QString>

struct EngineState;

// The item at a path, asking the file system whether it is a folder.
NameItem NameItemAt(const QString &path);

// The working state of one item's new name.
struct NameParts
{
    QString Name;         // working name: the base name the rules edit; the new base name at the end
    QString Reference;    // reference name: the name before any rule, to detect an unchanged name
    QString Extension;    // new extension with its dot; "" for a folder and a name without a dot
    bool HandOver = true; // false: the item is left alone
};

// The working state before any rule: a folder's name is its last component, dots included;
// a file's name is cut before its last ".", which starts the extension.
NameParts SplitItemName(const NameItem &item);

// The folder (ending in "/") into which the item is renamed: its own folder, or with the move
// option the chosen folder, plus with "Include subfolder" in folder mode the item's own
// sub-path below editFolder. Without a chosen folder the item stays in its own folder.
// itemFolder, when not empty, is the item's own folder as the caller already has it.
QString TargetFolder(const QString &itemPath, const QString &editFolder, const MoveSettings &move,
                     bool includeSubfolders, const QString &itemFolder = QString());

// The rules. Each takes the working state and returns it edited; a rule that leaves the item
// alone clears HandOver and keeps the name. Only the rules that put in typed text expand its
// special strings, once per box used, advancing the counters.
NameParts RemoveRule(NameParts parts, const NameItem &item, const RunSettings &settings,
                     EngineState &counters);
NameParts ReplaceRule(NameParts parts, const NameItem &item, const RunSettings &settings,
                      EngineState &counters);
NameParts InsertRule(NameParts parts, const NameItem &item, const RunSettings &settings,
                     EngineState &counters);
NameParts ChangeRule(NameParts parts, const NameItem &item, const RunSettings &settings,
                     EngineState &counters);
NameParts ExtensionRule(NameParts parts, const NameItem &item, const RunSettings &settings,
                        EngineState &counters);

// Upper-cases the first letter of every word (ASCII letters only), leaving the short words
// "a", "an", "of", ... in lower case inside a name when excludeStopWords is set.
QString CapitalizeEveryWord(const QString &name, bool excludeStopWords);

// What becomes of an item.
enum class NameOutcome {
    HandOver,  // rename (or preview) it as TargetFolder + BaseName + Extension
    LeftAlone, // not renamed, not previewed, not counted
    Failed,    // the new name is empty: not renamed, counted as failed
};

struct NewName
{
    QString TargetFolder; // ending in "/"
    QString BaseName;     // the new name without extension
    QString Extension;    // the new extension with its dot, or ""
    NameOutcome Outcome = NameOutcome::LeftAlone;
};

// The new name of one item under the pass's operation: split, target folder, the one rule
// the operation chooses (Remove, Replace, Insert, Change, Extension), and the outcome. A name
// the rule leaves alone is left alone even when it is empty (a file such as ".profile" has an
// empty base name); a name the rule empties fails. The rules use mark characters as
// placeholders: the caller refuses to rename an item whose name holds one
// (containsMarkCharacter), whatever new name it was given.
NewName ComputeNewName(const NameItem &item, const RunSettings &settings, EngineState &counters);
