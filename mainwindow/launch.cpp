// The launcher's decisions and the hand-over to a second program.
#include "launch.h"

#include "file_system.h"
#include "language_table.h"
#include "name_text.h"
#include "text_file.h"

#include <QFile>
#include <QProcess>

namespace {

// The plan is taken by value, so fields already set, such as Scope, FolderBoxText and ClearList,
// survive the refusal.
LaunchPlan refuse(LaunchPlan plan, const QString &message)
{
    plan.Step = LaunchStep::Refuse;
    plan.Message = message;
    return plan;
}

// Files-mode captions are full paths, so no edit folder is used. Example with check boxes shown: A
// checked, B unchecked and selected, C checked and selected gives the list A, C with sample C.
// Without check boxes, every row is chosen and the sample is the first row.
void planFiles(const LaunchInput &in, LaunchPlan &plan)
{
    plan.EditFolder.clear();
    for (const LaunchRow &row : in.Rows) {
        if (in.CheckBoxesShown && !row.checked)
            continue;
        plan.EditItemList.append(row.caption);
        if (in.CheckBoxesShown && row.selected && plan.SampleItemPath.isEmpty())
            plan.SampleItemPath = row.caption;
    }
    if (plan.SampleItemPath.isEmpty() && !plan.EditItemList.isEmpty())
        plan.SampleItemPath = plan.EditItemList.first();
}

void planFolder(const LaunchInput &in, LaunchPlan &plan)
{
    plan.EditFolder = withTrailingSlash(in.ShownFolder);
    const auto unchecked = [](const LaunchRow &row) { return !row.checked; };
    // The scope is narrowed only when at least one row is unchecked; with every row checked,
    // AllFiles stays.
    if (plan.Scope == EditingScope::AllFiles && in.CheckBoxesShown &&
        std::any_of(in.Rows.begin(), in.Rows.end(), unchecked)) {
        plan.Scope = EditingScope::CheckedFiles;
        plan.ScopeChanged = true;
    }
    // Rows keep their check marks while the check boxes are hidden.
    const auto selected =
        std::find_if(in.Rows.begin(), in.Rows.end(), [](const LaunchRow &r) { return r.selected; });
    // Only the first selected row can give the sample; if it is unchecked, the sample stays "".
    if (selected != in.Rows.end() && selected->checked) {
        const QString path = plan.EditFolder + selected->caption;
        // A folder-name scope needs a folder as the sample, and any other scope needs a file. A
        // missing item gives no sample.
        if (ScopeNamesFolders(plan.Scope) ? isFolderEntry(path) : fileExists(path))
            plan.SampleItemPath = path;
    }
}

} // namespace

LaunchPlan PlanLaunch(const LaunchInput &in)
{
    LaunchPlan plan;
    plan.Scope = in.Scope;
    plan.FolderBoxText = in.FolderBoxText;
    // This refusal comes before trimming, so the box keeps the text exactly as typed.
    if (in.ListingBusy)
        return refuse(plan, QStringLiteral("Please wait for finish load files."));

    plan.FolderBoxText = in.FilesMode ? trimBlanks(in.FolderBoxText) : in.ShownFolder;
    if (plan.FolderBoxText.isEmpty() && in.Rows.empty())
        return refuse(plan, GetLangText(27));

    if (in.FilesMode) {
        if (in.Rows.empty())
            return refuse(plan, GetLangText(27));
        planFiles(in, plan);
        // Check boxes shown and none checked: nothing is chosen.
        if (plan.EditItemList.isEmpty())
            return refuse(plan, GetLangText(27));
        plan.Step =
            in.CurrentOperation == Operation::SaveChosen ? LaunchStep::SaveNamesNow : LaunchStep::OpenEditor;
        return plan;
    }

    // ClearList is set on the plan that refuse copies, so the caller learns to clear the list.
    if (in.ShownFolder.isEmpty() || !folderExists(in.ShownFolder)) {
        plan.ClearList = true;
        return refuse(plan, GetLangText(28));
    }
    planFolder(in, plan);
    plan.Step = LaunchStep::OpenEditor;
    return plan;
}

Operation SaveButtonOperation(bool filesMode)
{
    return filesMode ? Operation::SaveChosen : Operation::SaveFolder;
}

QString HandOverFileIn(const QString &dataFolder)
{
    return dataFolder + QStringLiteral("fn000.tmp");
}

HandOverResult HandOverToSecondProgram(const QString &program, Operation operation, const QStringList &paths,
                                       const QString &handOverFile, QString *refusedPath)
{
    // Every path is checked before anything is written, so a refusal leaves no hand-over file.
    for (const QString &path : paths) {
        if (!fitsOnOneLine(path)) {
            if (refusedPath)
                *refusedPath = path;
            return HandOverResult::Refused;
        }
    }
    if (!writeTextLines(handOverFile, paths))
        return HandOverResult::WriteFailed;
    const QString word = OperationWord(HandedOverOperation(operation, paths));
    if (program.isEmpty() || !QProcess::startDetached(program, {word})) {
        QFile::remove(handOverFile);
        return HandOverResult::StartFailed;
    }
    return HandOverResult::Started;
}
