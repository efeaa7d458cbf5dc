// The Error box for a file that could not be saved, and the grouped settings save.
#include "save_failure.h"

#include "language_table.h"
#include "main_state.h"
#include "prompter.h"

void ShowSaveFailure(Prompter &boxes, const QString &fileName)
{
    showMessage(boxes, QStringLiteral("Could not save the file: ") + fileName, GetLangText(296),
                BoxIcon::Error);
}

void ShowSaveFailure(const QString &fileName)
{
    ShowSaveFailure(prompter(), fileName);
}

SettingsSaveScope::SettingsSaveScope() : m_batch(std::make_unique<IniBatch>(SettingsIni())) {}

SettingsSaveScope::~SettingsSaveScope()
{
    save();
}

bool SettingsSaveScope::save()
{
    if (!m_batch)
        return true;
    const bool saved = m_batch->commit();
    m_batch.reset();
    if (!saved)
        ShowSaveFailure(SettingsIni().fileName());
    return saved;
}
