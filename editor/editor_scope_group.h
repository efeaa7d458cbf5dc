// The editor's scope group (GroupBox16): the editing scope with its messages, the more-options
// panel and its filters, the hidden date filter, and their part of the settings snapshot.
#pragma once

#include "run_settings.h"

#include <QGroupBox>

#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class ScopeGroup;
}
class EditorHost;
class TForm13;

// What the scope group asks of the editor around it.
struct ScopeGroupLinks
{
    // The main window behind its interface: its list and the option "Realtime preview".
    std::function<EditorHost &()> Host;
    std::function<void()> RealtimePreview;
    // The current-name display shows the name, its hint the sample's path.
    std::function<void(const QString &name, const QString &path)> ShowCurrentName;
    // Back to the list, as the Back button goes.
    std::function<void()> Back;
};

class ScopeGroup : public QGroupBox
{
    Q_OBJECT
public:
    explicit ScopeGroup(QWidget *parent = nullptr);
    ~ScopeGroup() override;

    void setLinks(ScopeGroupLinks links) { m_links = std::move(links); }
    // The File Date Definition window that "Custom..." of the hidden date filter shows.
    void setFileDateWindow(TForm13 *window) { m_fileDate = window; }
    void applyLanguage();

    ScopeSettings settings() const;
    void quoteCaptions(QuotedCaptions &captions) const;
    // The scope the scope box shows, and setting it without running the box's handler.
    EditingScope BoxScope() const;
    void SetBoxScope(EditingScope scope);
    // The type filter's box and list (they do not apply to extensions).
    void showTypeFilter(bool shown);
    // The run driver's changes of the type list and the type filter's box, written without
    // running their handlers.
    void writeDriverChanges(const std::optional<QString> &typeList, bool uncheckTypeFilter);

    // The sample item of the current scope (EditScope) in the edited folder, from the main
    // list's rows and the "Include subfolder" box; "" after its message when there is none.
    QString FindSampleItem() const;
    void ComboBox1Change();
    void Button2Click();
    void CheckBox33Click();
    void CheckBox31Click();
    void ComboBox4Select();
    void ComboBox4Change();

private:
    // Places the controls after their texts changed.
    void fitToTexts();
    // The scope box's new index refused with a box, or leading back to the list; false then.
    bool scopeAccepted();
    // The current name of the sample for the scope.
    void showSampleName(const QString &sample);

    std::unique_ptr<Ui::ScopeGroup> ui;
    ScopeGroupLinks m_links;
    TForm13 *m_fileDate = nullptr;
};
