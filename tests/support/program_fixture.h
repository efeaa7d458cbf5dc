// Starting the program's windows in a test the way the entry point does.
#pragma once

#include "main_state.h"
#include "scripted_prompter.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class TForm4;

// Test base: a program folder (with the shipped language files unless told otherwise), a
// scripted prompter, a fresh program state, and helpers to start and stop the windows.
class ProgramTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the windows with the given arguments (argument 0 is added).
    TForm4 *start(const QStringList &arguments = {});
    void stop();
    // Runs the event loop for the given time, or until done() is true.
    void runFor(int ms);
    template<typename Pred>
    bool waitFor(Pred done, int timeoutMs = 5000);

    QString programFolder() const { return m_programFolder; }
    QString dataFolder() const;
    QString home() const;
    // A fresh folder under the test's temporary folder, with a trailing "/".
    QString makeFolder(const QString &name);
    // Creates a file with the given contents and returns its path.
    QString makeFile(const QString &path, const QByteArray &contents = QByteArray("x"));
    // Writes the settings file before start.
    void writeSettings(const QString &text);

    ScriptedPrompter *prompter = nullptr;
    TForm4 *main = nullptr;

private:
    QTemporaryDir m_dir;
    QString m_programFolder;
};

template<typename Pred>
bool ProgramTest::waitFor(Pred done, int timeoutMs)
{
    for (int waited = 0; waited < timeoutMs; waited += 5) {
        if (done())
            return true;
        runFor(5);
    }
    return done();
}
