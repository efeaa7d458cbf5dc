// The frame of a new name: the item's working state, its target folder and the rule choice.
#include "name_rules.h"

#include "file_system.h"

NameItem NameItemAt(const QString &path)
{
    return NameItem{path, !path.isEmpty() && folderExists(path)};
}

NameParts SplitItemName(const NameItem &item)
{
    QStringView path(item.Path);
    // Trailing slashes are dropped, a lone "/" kept, so that the name is read from the last path
    // component; "/x/y.d/" gives the name "y.d".
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    // A name the caller already has in item.Name wins over the one cut from the path.
    const QStringView name = !item.Name.isEmpty() ? QStringView(item.Name) : path.mid(FileNameStart(path));
    NameParts parts;
    // A folder never gets an extension. A file is cut at its last dot: "a.tar.gz" gives Name
    // "a.tar" and Extension ".gz", while ".profile" (dot at 0) gives an empty Name and Extension
    // ".profile".
    const qsizetype dot = item.IsFolder ? -1 : name.lastIndexOf(u'.');
    parts.Name = (dot < 0 ? name : name.left(dot)).toString();
    if (dot >= 0)
        parts.Extension = name.mid(dot).toString();
    // Reference keeps the name as it was before any rule, so a later step can tell whether the
    // name changed.
    parts.Reference = parts.Name;
    return parts;
}

QString TargetFolder(const QString &itemPath, const QString &editFolder, const MoveSettings &move,
                     bool includeSubfolders, const QString &itemFolder)
{
    const QString path = withoutTrailingSlash(itemPath);
    const QString ownFolder = itemFolder.isEmpty() ? ExtractFilePath(path) : itemFolder;
    // Without the move option, or with it but no folder chosen, the item stays where it is.
    if (!move.MoveToFolder || move.TargetFolder.isEmpty())
        return ownFolder;
    const QString target = withTrailingSlash(move.TargetFolder);
    // The sub-path is kept only when editFolder is a plain-text prefix of the item's folder:
    // editFolder "/p/", own folder "/p/2020/" and target "/b/" give "/b/2020/". Otherwise the item
    // goes straight into the target.
    if (editFolder.isEmpty() || !includeSubfolders || !ownFolder.startsWith(editFolder))
        return target;
    return target + ownFolder.mid(editFolder.size());
}

NewName ComputeNewName(const NameItem &item, const RunSettings &settings, EngineState &counters)
{
    NameParts parts = SplitItemName(item);
    // Exactly one rule runs per item, chosen by the pass's operation; the operations that only
    // list or save names leave the split as it is.
    switch (settings.CurrentOperation) {
    case Operation::Remove:
        parts = RemoveRule(parts, item, settings, counters);
        break;
    case Operation::Replace:
        parts = ReplaceRule(parts, item, settings, counters);
        break;
    case Operation::Insert:
        parts = InsertRule(parts, item, settings, counters);
        break;
    case Operation::Change:
        parts = ChangeRule(parts, item, settings, counters);
        break;
    case Operation::Extension:
        parts = ExtensionRule(parts, item, settings, counters);
        break;
    case Operation::Browse:
    case Operation::SaveFolder:
    case Operation::SaveChosen:
    case Operation::Unknown:
        break; // no rule: the name is left alone
    }

    NewName result;
    result.TargetFolder = TargetFolder(item.Path, settings.EditFolder, settings.Move,
                                       settings.Scope.IncludeSubfolders, item.Folder);
    result.BaseName = parts.Name;
    result.Extension = parts.Extension;
    // HandOver is tested before emptiness, so a name the rule left alone stays LeftAlone even when
    // its base name is empty, as for ".profile".
    if (!parts.HandOver)
        result.Outcome = NameOutcome::LeftAlone;
    else if (parts.Name.isEmpty())
        result.Outcome = NameOutcome::Failed;
    else
        result.Outcome = NameOutcome::HandOver;
    return result;
}
