// A prompter for tests: answers every box and dialog from a script and records them.
#pragma once

#include "prompter.h"

#include <QList>
#include <QStringList>

#include <gtest/gtest.h>

#include <deque>

class ScriptedPrompter : public Prompter
{
public:
    // Answers for the next boxes, in order. A box without a scripted answer is one no test
    // expected: it fails the test (and gets its default button).
    std::deque<BoxAnswer> answers;
    // Folders for the next folder pickers ("" = cancelled).
    std::deque<QString> folders;
    // Results for the next open-file dialogs (none scripted = cancelled).
    std::deque<OpenFilesResult> openResults;
    std::deque<QString> saveResults;

    QList<MessageBoxRequest> boxes;
    QStringList folderTitles;
    QStringList folderStarts; // the folders the pickers opened at
    QList<OpenFilesRequest> openRequests;
    QList<SaveFileRequest> saveRequests;

    BoxAnswer messageBox(const MessageBoxRequest &request) override;
    QString browseForFolder(const QString &title, const QString &initialFolder) override;
    OpenFilesResult openFiles(const OpenFilesRequest &request) override;
    QString saveFile(const SaveFileRequest &request) override;

    // The texts of the boxes shown so far.
    QStringList texts() const;
    // Scripts the answer for the next `count` boxes.
    void expectBoxes(int count, BoxAnswer answer = BoxAnswer::Ok);
    // For a test that checks every box it records: each box without a scripted answer gets
    // its default button instead of failing the test.
    bool answerDefaults = false;
};

// Whether a box has the given text, caption, icon and buttons; a failure names what differs.
::testing::AssertionResult boxIs(const MessageBoxRequest &box, const QString &text, const QString &caption,
                                 BoxIcon icon, BoxButtons buttons);

// Installs a fresh scripted prompter for the rest of the test and returns it.
ScriptedPrompter &installScriptedPrompter();
