// Test base for runs through the editor: a folder of real files, the main list on it, the
// editor opened on an operation, its controls set and its buttons clicked; the disk, the
// list, the Preview window and the undo file are what the tests look at.
#pragma once

#include "editor_fixture.h"

#include "engine_state.h"
#include "fault_layer.h"
#include "file_list_model.h"
#include "language_table.h"
#include "options.h"
#include "preview_window.h"
#include "rename_journal.h"
#include "status_bar.h"
#include "text_file.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <functional>

class RunTest : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        startProgram();
        // The rename starts without the confirmation question unless a test asks for it.
        setOption(&ProgramOptions::Confirm, false);
        folder = makeFolder(QStringLiteral("photos"));
    }

    void setOption(bool ProgramOptions::*option, bool on) const { forms().Form7->SetOption(option, on); }

    // Files of the given names in a folder (the test's folder when none is given).
    QStringList makeFiles(const QStringList &names, const QString &in = QString())
    {
        const QString where = in.isEmpty() ? folder : in;
        QStringList paths;
        for (const QString &name : names)
            paths.append(makeFile(where + name));
        return paths;
    }
    // The names in a folder, in name order.
    static QStringList entries(const QString &dir)
    {
        return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                   QDir::Name);
    }

    // The folder in the main list, and the editor on it (scope by its box), as the launcher
    // opens it.
    void openOnFolder(Operation operation, EditingScope scope = EditingScope::AllFiles)
    {
        list(folder);
        const QStringList names = entries(folder);
        open(operation, folder, names.isEmpty() ? QString() : folder + names.first(), {}, scope);
        if (scope != editor->Scope().BoxScope())
            pick("ComboBox1", BoxIndexOfScope(scope));
    }
    // Chosen files in the list, and the editor on them.
    void openOnFiles(Operation operation, const QStringList &paths)
    {
        chooseFiles(paths);
        open(operation, QString(), paths.value(0), paths);
    }

    void clickRename() { button("SpeedButton15")->click(); }
    void clickPreview() { button("SpeedButton21")->click(); }

    // The Preview window's rows: old and new names (a notice row has no new name).
    QStringList previewOld() const
    {
        QStringList rows;
        for (int i = 0; i < forms().Form6->RowCount(); ++i)
            rows.append(forms().Form6->RowCaption(i));
        return rows;
    }
    QStringList previewNew() const
    {
        QStringList rows;
        for (int i = 0; i < forms().Form6->RowCount(); ++i)
            rows.append(forms().Form6->RowNewName(i));
        return rows;
    }

    QString statusPanel(int panel) const { return ui.StatusBar1->panelText(panel); }
    QString undoFile() const { return renameJournal().undoFilePath(); }
    QStringList undoLines() const
    {
        QStringList lines;
        readTextLines(undoFile(), lines);
        return lines;
    }

    // Calls act() from the event loop whenever the window is on screen (a modal window of a
    // run waits for it), for as long as the watcher lives.
    class WhenShown
    {
    public:
        WhenShown(QWidget *window, std::function<void()> act) : m_window(window), m_act(std::move(act))
        {
            m_poll.setInterval(0);
            QObject::connect(&m_poll, &QTimer::timeout, [this] {
                if (m_window->isVisible())
                    m_act();
            });
            m_poll.start();
        }

    private:
        QWidget *m_window;
        std::function<void()> m_act;
        QTimer m_poll;
    };

    QString folder;
};
