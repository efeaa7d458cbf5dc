// Telling the user that a settings or history file could not be saved, and saving the
// settings writes of one action together.
#pragma once

#include <QString>

#include <memory>

class IniBatch;
class Prompter;

// The Error box "Could not save the file: " followed by the file's path. The program goes
// on; the file keeps what it held before.
void ShowSaveFailure(const QString &fileName);
// The same on the given prompter.
void ShowSaveFailure(Prompter &boxes, const QString &fileName);

// The settings writes of one action (Options OK, closing the main window), from its
// construction on, are saved together: one read and one save of the settings file under
// its lock. When that save fails the Error box names the file, once.
class SettingsSaveScope
{
public:
    SettingsSaveScope();
    // Saves, unless save() already did.
    ~SettingsSaveScope();
    SettingsSaveScope(const SettingsSaveScope &) = delete;
    SettingsSaveScope &operator=(const SettingsSaveScope &) = delete;

    // Saves now; false (after the Error box) when the save failed.
    bool save();

private:
    std::unique_ptr<IniBatch> m_batch;
};
