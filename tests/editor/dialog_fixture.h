// Test base for the editor's dialogs and units: a fresh program state on a temporary data
// folder with its settings file, and a scripted prompter.
#pragma once

#include "engine_state.h"
#include "input_history.h"
#include "main_state.h"
#include "qt_printers.h"
#include "scripted_prompter.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Gives each test a fresh program state on a temporary folder: SetUp resets the main, engine and
// input-history state, points the data folder and settings file into that folder, then installs
// the scripted prompter the tests drive. The history helpers read and write the history file
// directly, and makeCombos hands six owned combo boxes to the input history for tests to inspect
// through items.
class DialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // If the temporary folder could not be made, the test stops before any state points at it.
        ASSERT_TRUE(m_dir.isValid());
        resetMainState();
        resetEngineState();
        resetInputHistory();
        // The trailing slash is needed because the settings path is joined onto this folder by
        // plain concatenation.
        mainState().DataFolder = m_dir.path() + QStringLiteral("/");
        mainState().SettingsIni =
            std::make_unique<IniFile>(mainState().DataFolder + QStringLiteral("Settings.ini"));
        prompter = &installScriptedPrompter();
    }

    QString dataFolder() const { return mainState().DataFolder; }
    QString historyFile() const { return HistoryFilePath(); }
    QByteArray historyBytes() const
    {
        QFile file(historyFile());
        // A missing or unreadable file reads as an empty array.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void writeHistoryBytes(const QByteArray &bytes)
    {
        QFile file(historyFile());
        // A failed open ends only this helper, and with it the test.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // Six editable history combos, registered with the history in the editor's order
    // (ComboBox10, 11, 12, 8, 7, 9).
    void makeCombos()
    {
        const char *names[] = {"ComboBox10", "ComboBox11", "ComboBox12",
                               "ComboBox8",  "ComboBox7",  "ComboBox9"};
        QList<QComboBox *> list;
        for (const char *name : names) {
            auto combo = std::make_unique<QComboBox>();
            combo->setObjectName(QString::fromLatin1(name));
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->setCompleter(nullptr);
            list.append(combo.get());
            // The fixture owns the boxes; the history keeps raw pointers valid until the fixture
            // is destroyed.
            combos.push_back(std::move(combo));
        }
        inputHistory().setCombos(list);
    }
    static QStringList items(const QComboBox *combo)
    {
        QStringList list;
        for (int i = 0; i < combo->count(); ++i)
            list.append(combo->itemText(i));
        return list;
    }

    ScriptedPrompter *prompter = nullptr;
    std::vector<std::unique_ptr<QComboBox>> combos;

private:
    // Removed with its contents when the fixture is destroyed.
    QTemporaryDir m_dir;
};
