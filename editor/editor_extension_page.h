// The Extension page (Panel3): change the extension (one or all types) or convert its case,
// and its part of the settings snapshot.
#pragma once

#include "editor_page.h"
#include "run_settings.h"

#include <memory>
#include <optional>

namespace Ui {
class ExtensionPage;
}

class ExtensionPage : public EditorPage
{
    Q_OBJECT
public:
    explicit ExtensionPage(QWidget *parent = nullptr);
    ~ExtensionPage() override;

    Operation operation() const override { return Operation::Extension; }

    void setUp(PageLinks links) override;
    void applyLanguage() override;
    QWidget *checkedInput(DriverInput input) const override;
    void focusFirstInput() override;

    ExtensionSettings settings() const;
    void quoteCaptions(QuotedCaptions &captions) const override;
    // The old extension, as the page set-up takes it from the sample (its change handler runs).
    void setOldExtension(const QString &extension);
    // The run driver's new texts of the two boxes, written without running their handlers.
    void writeDriverTexts(const std::optional<QString> &oldExtension,
                          const std::optional<QString> &newExtension);

    void RadioButton24Click();
    void RadioButton31Click();
    void CheckBox1Click();
    void Edit18Change();
    void Edit19Change();

protected:
    // Enter in the old or new extension box renames when it comes up there (Edit18KeyUp,
    // Edit19KeyUp), and only when the box saw it go down: the Enter that answers a message box
    // comes up in the box again, and must not rename a second time.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // An Enter just released in an extension box is taken once and changes nothing; otherwise
    // the boxes refresh only while the page shows and the realtime preview is on.
    bool extensionChangeRefreshes() const;

    std::unique_ptr<Ui::ExtensionPage> ui;
    // The box that saw the press of the Enter key now held down; its release acts.
    const QObject *m_enterPressedIn = nullptr;
};
