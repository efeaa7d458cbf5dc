// A Preview window on its own: a fresh program state with a settings file in a temporary
// data folder, and links a test sets as it needs.
#pragma once

#include "editor_state.h"
#include "engine_state.h"
#include "ini_file.h"
#include "main_state.h"
#include "preview_window.h"
#include "qt_printers.h"
#include "scripted_prompter.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class PreviewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        prompter = &installScriptedPrompter();
        resetMainState();
        resetEditorState();
        resetEngineState();
        MainState &s = mainState();
        s.DataFolder = m_dir.path() + u'/';
        s.ProgramFolder = s.DataFolder;
        s.SettingsIni = std::make_unique<IniFile>(s.DataFolder + QStringLiteral("Settings.ini"));
        preview = std::make_unique<TForm6>();
    }

    void TearDown() override { preview.reset(); }

    QString folder() const { return m_dir.path() + u'/'; }
    // [Form] "PreviewWidth" as written, or -1.
    int storedWidth() const
    {
        return SettingsIni().readInteger(QStringLiteral("Form"), QStringLiteral("PreviewWidth"), -1);
    }

    std::unique_ptr<TForm6> preview;
    ScriptedPrompter *prompter = nullptr;

private:
    QTemporaryDir m_dir;
};
