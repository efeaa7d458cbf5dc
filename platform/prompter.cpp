// The prompter in use and the box shorthand.
#include "prompter.h"

#include <QDebug>

namespace {

// Stands in until a prompter is installed (the program installs the Qt dialogs at start,
// tests their scripted prompter): every box is written to the log and answered with its
// default button, every dialog is cancelled.
class LoggingPrompter : public Prompter
{
public:
    BoxAnswer messageBox(const MessageBoxRequest &request) override
    {
        qWarning().noquote() << "message box without a prompter:" << request.caption << request.text;
        return request.defaultButton;
    }
    QString browseForFolder(const QString &, const QString &) override { return QString(); }
    OpenFilesResult openFiles(const OpenFilesRequest &) override { return OpenFilesResult(); }
    QString saveFile(const SaveFileRequest &) override { return QString(); }
};

std::unique_ptr<Prompter> &current()
{
    static std::unique_ptr<Prompter> instance = std::make_unique<LoggingPrompter>();
    return instance;
}

} // namespace

Prompter &prompter()
{
    return *current();
}

std::unique_ptr<Prompter> setPrompter(std::unique_ptr<Prompter> replacement)
{
    std::unique_ptr<Prompter> previous = std::move(current());
    current() = std::move(replacement);
    return previous;
}

BoxAnswer showMessage(Prompter &boxes, const QString &text, const QString &caption, BoxIcon icon,
                      BoxButtons buttons, BoxAnswer defaultButton)
{
    MessageBoxRequest r;
    r.text = text;
    r.caption = caption;
    r.icon = icon;
    r.buttons = buttons;
    r.defaultButton = defaultButton;
    return boxes.messageBox(r);
}

BoxAnswer showMessage(const QString &text, const QString &caption, BoxIcon icon, BoxButtons buttons,
                      BoxAnswer defaultButton)
{
    return showMessage(prompter(), text, caption, icon, buttons, defaultButton);
}
