// The scripted prompter.
#include "scripted_prompter.h"

BoxAnswer ScriptedPrompter::messageBox(const MessageBoxRequest &request)
{
    // Each box is recorded before it is answered, so boxes and texts() also list the unexpected
    // ones.
    boxes.append(request);
    // The defaults flag only applies once the script is used up; scripted answers still come
    // first.
    if (answers.empty() && answerDefaults)
        return request.defaultButton;
    if (answers.empty()) {
        // ADD_FAILURE does not stop the test, so the program goes on with the box's default
        // button.
        ADD_FAILURE() << "a message box no test expected: \"" << request.caption.toStdString() << "\" "
                      << request.text.toStdString();
        return request.defaultButton;
    }
    // Answers are used first in, first out.
    const BoxAnswer answer = answers.front();
    answers.pop_front();
    return answer;
}

QString ScriptedPrompter::browseForFolder(const QString &title, const QString &initialFolder)
{
    folderTitles.append(title);
    folderStarts.append(initialFolder);
    // With no folder left in the script the picker counts as cancelled and "" is returned.
    if (folders.empty())
        return QString();
    const QString folder = folders.front();
    folders.pop_front();
    return folder;
}

OpenFilesResult ScriptedPrompter::openFiles(const OpenFilesRequest &request)
{
    openRequests.append(request);
    // With no result left in the script a default-made result is returned, which counts as
    // cancelled.
    if (openResults.empty())
        return OpenFilesResult();
    const OpenFilesResult result = openResults.front();
    openResults.pop_front();
    return result;
}

QString ScriptedPrompter::saveFile(const SaveFileRequest &request)
{
    saveRequests.append(request);
    if (saveResults.empty())
        return QString();
    const QString file = saveResults.front();
    saveResults.pop_front();
    return file;
}

void ScriptedPrompter::expectBoxes(int count, BoxAnswer answer)
{
    // The answers are added after any answers already scripted.
    for (int i = 0; i < count; ++i)
        answers.push_back(answer);
}

QStringList ScriptedPrompter::texts() const
{
    QStringList list;
    for (const MessageBoxRequest &box : boxes)
        list.append(box.text);
    return list;
}

::testing::AssertionResult boxIs(const MessageBoxRequest &box, const QString &text, const QString &caption,
                                 BoxIcon icon, BoxButtons buttons)
{
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    // The first difference turns the result into a failure and every difference adds its own part,
    // so one message names all fields that differ; icon and buttons are printed as numbers.
    auto check = [&](const char *field, bool same, const std::string &actual, const std::string &expected) {
        if (same)
            return;
        if (result)
            result = ::testing::AssertionFailure();
        result << field << " is \"" << actual << "\", expected \"" << expected << "\"; ";
    };
    check("text", box.text == text, box.text.toStdString(), text.toStdString());
    check("caption", box.caption == caption, box.caption.toStdString(), caption.toStdString());
    check("icon", box.icon == icon, std::to_string(int(box.icon)), std::to_string(int(icon)));
    check("buttons", box.buttons == buttons, std::to_string(int(box.buttons)), std::to_string(int(buttons)));
    return result;
}

ScriptedPrompter &installScriptedPrompter()
{
    auto prompter = std::make_unique<ScriptedPrompter>();
    // The reference is taken before the move and refers to the object handed over to setPrompter.
    ScriptedPrompter &ref = *prompter;
    setPrompter(std::move(prompter));
    return ref;
}
