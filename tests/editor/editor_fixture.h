// Test base for the rename editor: the program's windows, or the editor alone beside a
// stand-in of the main window, and the editor opened the way the launcher opens it.
#pragma once

#include "program_fixture.h"

#include "editor_host.h"
#include "editor_scope_group.h"
#include "editor_state.h"
#include "editor_window.h"
#include "file_date_window.h"
#include "main_state.h"
#include "options_window.h"
#include "preview_window.h"
#include "program_windows.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>

#include <functional>
#include <vector>

// The main window as the editor sees it: a list of rows, its status texts and folder box text;
// the options of the options object.
class StandInHost : public EditorHost
{
public:
    QString statusText(int panel) const override { return status[panel]; }
    void setStatusText(int panel, const QString &text) override { status[panel] = text; }
    int listRowCount() const override { return int(rows.size()); }
    bool listShowsCheckBoxes() const override { return checkBoxes; }
    std::vector<SampleRow> listRows() const override { return rows; }
    void clearList() override { rows.clear(); }
    void addListItem(const QString &path) override { rows.push_back({path, false}); }
    void setRowCaption(int row, const QString &caption) override { rows.at(size_t(row)).caption = caption; }
    void setFolderBoxText(const QString &folder) override { folderBox = folder; }
    void putUsedFolderOnTop(const QString &) override {}
    void listFolderAgain() override {}
    void stopHousekeeping() override {}
    void restartHousekeeping() override {}
    QString buttonCaption(Operation) const override { return QString(); }
    QString buttonHint(Operation) const override { return QString(); }
    QIcon buttonIcon(Operation) const override { return QIcon(); }
    QString buttonCaption(Button) const override { return QString(); }
    QIcon buttonIcon(Button) const override { return QIcon(); }
    void loadButtonGlyphs(const std::vector<std::pair<QToolButton *, QString>> &) override {}
    void openWebPage(const QString &) override {}
    bool mainWindowMaximized() const override { return false; }
    void showMainWindowAt(int) override {}
    void closeMainWindow() override {}
    void loadOptions() override {}
    bool realtimePreviewOption() const override { return programOptions().AutoPreview; }
    bool displayResultOption() const override { return programOptions().Options3; }
    void setAutoCopyOption(bool on) override { programOptions().Autocopy = on; }

    std::vector<SampleRow> rows;
    bool checkBoxes = true;
    QString status[2];
    QString folderBox;
};

class EditorTest : public ProgramTest
{
protected:
    // Starts the program, optionally in a language ("Deutsch", ...).
    void startProgram(const QString &language = QString())
    {
        if (!language.isEmpty())
            writeSettings(QStringLiteral("[Option]\r\nLanguage=") + language + QStringLiteral("\r\n"));
        start();
        editor = forms().Form1;
        preview = forms().Form6;
        refreshes = std::make_unique<QSignalSpy>(editor, &TForm1::realtimePreviewRequested);
    }
    // The editor alone, without the main window: its Preview and File Date windows beside it.
    void startEditorAlone()
    {
        mainState().DataFolder = mainState().ProgramFolder = programFolder();
        OpenSettingsIni();
        alone = std::make_unique<TForm1>();
        editor = alone.get();
        preview = new TForm6(editor);
        editor->SetHost(std::unique_ptr<EditorHost>(host = new StandInHost));
        editor->SetCompanionWindows(preview, nullptr, new TForm13(editor));
        PreviewLinks links = preview->Links();
        links.RealtimePreviewOption = [] { return programOptions().AutoPreview; };
        preview->SetLinks(std::move(links));
        refreshes = std::make_unique<QSignalSpy>(editor, &TForm1::realtimePreviewRequested);
    }

    // Opens the editor as the launcher does: the operation, the folder ("" in files mode),
    // the chosen paths, the sample and the scope; modeless, so the test goes on.
    void open(Operation operation, const QString &folder, const QString &sample = QString(),
              const QStringList &items = {}, EditingScope scope = EditingScope::AllFiles)
    {
        MainState &s = mainState();
        s.CurrentOperation = operation;
        s.EditFolder = folder;
        s.EditItemList = items;
        s.SampleItemPath = sample;
        s.EditScope = scope;
        editor->ShowEditorFace();
        editor->ShowModeless();
    }

    template<typename T = QWidget>
    T *w(const char *name) const
    {
        T *widget = editor->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QAbstractButton *button(const char *name) const { return w<QAbstractButton>(name); }
    QLineEdit *edit(const char *name) const { return w<QLineEdit>(name); }
    QComboBox *combo(const char *name) const { return w<QComboBox>(name); }
    QLabel *label(const char *name) const { return w<QLabel>(name); }
    bool shown(const char *name) const { return !w(name)->isHidden(); }

    // Chooses a drop-down item as the user does (the handler runs).
    void pick(const char *name, int index) const
    {
        QComboBox *box = combo(name);
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    // The refreshes are counted but run no preview pass: for tests of which handlers ask for
    // a refresh, where the pass's checks (and their boxes and changes) would only get in the
    // way.
    void countRefreshesOnly() const
    {
        PreviewLinks links = preview->Links();
        links.RunPreviewPass = [editor = editor] { emit editor->realtimePreviewRequested(); };
        preview->SetLinks(std::move(links));
    }
    // Number of realtime refreshes since the last call.
    int takeRefreshes()
    {
        const int n = int(refreshes->count());
        refreshes->clear();
        return n;
    }

    void check(const char *name, bool on) const { button(name)->setChecked(on); }
    // Sets an input box's text as typing does (its change handler runs).
    void type(const char *name, const QString &text) const { edit(name)->setText(text); }
    bool bold(const char *name) const { return w(name)->font().bold(); }
    // The Options window's "Realtime preview" (the option itself for the editor alone).
    void setRealtimePreview(bool on) const
    {
        if (!forms().Form7)
            programOptions().AutoPreview = on;
        else
            forms().Form7->findChild<QAbstractButton *>(QStringLiteral("CheckBox15"))->setChecked(on);
    }

    // One step of a page's table: an action, then the controls that must be shown and
    // hidden, the captions that must be bold and plain, and the number of refreshes (-1 =
    // not looked at).
    struct Step
    {
        const char *what;
        std::function<void()> act;
        std::vector<const char *> visible;
        std::vector<const char *> hidden;
        int refreshes = -1;
        std::vector<const char *> boldCaptions = {};
        std::vector<const char *> plainCaptions = {};
    };
    void runSteps(const std::vector<Step> &steps)
    {
        for (const Step &step : steps) {
            SCOPED_TRACE(step.what);
            takeRefreshes();
            step.act();
            for (const char *name : step.visible)
                EXPECT_TRUE(shown(name)) << name << " should be shown";
            for (const char *name : step.hidden)
                EXPECT_FALSE(shown(name)) << name << " should be hidden";
            for (const char *name : step.boldCaptions)
                EXPECT_TRUE(bold(name)) << name << " should be bold";
            for (const char *name : step.plainCaptions)
                EXPECT_FALSE(bold(name)) << name << " should be plain";
            if (step.refreshes >= 0) {
                EXPECT_EQ(takeRefreshes(), step.refreshes);
            }
        }
    }

    TForm1 *editor = nullptr;
    TForm6 *preview = nullptr;
    StandInHost *host = nullptr; // of the editor alone
    std::unique_ptr<QSignalSpy> refreshes;
    std::unique_ptr<TForm1> alone;
};
