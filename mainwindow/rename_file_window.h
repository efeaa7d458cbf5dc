// The "Rename file" window for renaming one list item.
#pragma once

#include "special_strings.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TForm2;
}

class TForm2 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm2(QWidget *parent = nullptr);
    ~TForm2() override;

    // Fills the window for the item at path (a row's own path): a file shows its base name
    // and its extension in two boxes, anything else its whole name in the first box.
    // filesMode: the row's caption is the full path (else the bare name).
    void PrepareRename(const QString &path, bool filesMode);
    // The settings of the special strings, which the check of the new name reads.
    void SetNameCheckSettings(std::function<SpecialStringSettings()> settings)
    {
        m_nameCheckSettings = std::move(settings);
    }

    void FormShow();
    // Renames the item; on success the window closes accepted, else it stays open.
    void Button1Click();
    void Button2Click() { reject(); }

signals:
    // The item at oldPath was renamed; newCaption is its row's new caption (the bare name in
    // folder mode, the new path in files mode). Sent before the window reports the success.
    void renamed(const QString &oldPath, const QString &newCaption);

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The boxes show the item's name: base name and extension for a file, else the whole name.
    void showName(const QString &path);

    std::unique_ptr<Ui::TForm2> ui;
    std::function<SpecialStringSettings()> m_nameCheckSettings;
    QString m_oldPath;
    bool m_filesMode = false;
    bool m_fileFace = false;
};
