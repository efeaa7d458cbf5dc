// The prompter service: every message box and file or folder dialog goes through it, so
// tests can answer and record them instead of blocking on a real dialog.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

enum class BoxIcon { None, Information, Question, Warning, Error };
enum class BoxButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class BoxAnswer { Ok, Cancel, Yes, No };

struct MessageBoxRequest
{
    QString text;
    QString caption;
    BoxIcon icon = BoxIcon::Information;
    BoxButtons buttons = BoxButtons::Ok;
    BoxAnswer defaultButton = BoxAnswer::Ok;
};

// What a file dialog shows at its start.
struct FileDialogRequest
{
    QString title;
    QString initialFolder;
    QString fileName;
    QString defaultSuffix;
    // Each filter as shown, with its patterns separated by ";".
    QStringList filterNames;
    QStringList filterPatterns;
    int filterIndex = 0;
};

struct OpenFilesRequest : FileDialogRequest
{
    bool showHidden = false;
};

struct OpenFilesResult
{
    bool accepted = false;
    QStringList files;
    // The dialog's file name after it closed: the first chosen file's full path.
    QString fileName;
};

struct SaveFileRequest : FileDialogRequest
{
};

class Prompter
{
public:
    virtual ~Prompter() = default;
    // Application-modal box with no owner window; returns the button chosen (closing the
    // box counts as Cancel, or as No when there is no Cancel).
    virtual BoxAnswer messageBox(const MessageBoxRequest &request) = 0;
    // Folder picker opened at initialFolder; the chosen folder without a trailing "/" (the root
    // stays "/"), or "" when cancelled.
    virtual QString browseForFolder(const QString &title, const QString &initialFolder) = 0;
    virtual OpenFilesResult openFiles(const OpenFilesRequest &request) = 0;
    // The chosen file's full path, or "" when cancelled.
    virtual QString saveFile(const SaveFileRequest &request) = 0;
};

// The prompter in use: the one installed last (the program installs the Qt dialogs, tests their
// scripted prompter); until then one that logs every box and answers its default button.
Prompter &prompter();
// Installs a prompter; returns the previous one.
std::unique_ptr<Prompter> setPrompter(std::unique_ptr<Prompter> replacement);

// Shorthands for the box styles the program uses, on the given prompter or the one in use.
BoxAnswer showMessage(Prompter &boxes, const QString &text, const QString &caption, BoxIcon icon,
                      BoxButtons buttons = BoxButtons::Ok, BoxAnswer defaultButton = BoxAnswer::Ok);
BoxAnswer showMessage(const QString &text, const QString &caption, BoxIcon icon,
                      BoxButtons buttons = BoxButtons::Ok, BoxAnswer defaultButton = BoxAnswer::Ok);
