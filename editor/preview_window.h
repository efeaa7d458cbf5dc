// The Preview window: each item of the editing scope with the new name the current settings
// would give it, a button bar (Rename, Settings, Close), and its place beside the editor.
#pragma once

#include "preview_links.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <array>
#include <memory>

namespace Ui {
class TForm6;
}
class PreviewListModel;
class QTableView;

class TForm6 : public QWidget
{
    Q_OBJECT
public:
    // Give the editor as parent: the window then belongs to the editor's window family and
    // works beside the modal editor.
    explicit TForm6(QWidget *parent = nullptr);
    ~TForm6() override;

    void SetLinks(PreviewLinks links);
    const PreviewLinks &Links() const { return m_links; }

    // The rows, as the preview pass writes them.
    void ClearRows();
    void AddRow(const QString &oldName, const QString &newName);
    // A row with a caption only (the notices at the end of a pass).
    void AddNotice(const QString &text);
    int RowCount() const;
    // The old and new names of a row; a notice row's new name is empty.
    QString RowCaption(int row) const;
    QString RowNewName(int row) const;
    // The new-name column in row order, without a copy: the pass compares a new name with
    // the rows already written.
    const QStringList &RowNewNames() const;
    // Every row, notices included, in ascending order of its caption by the user's
    // collation, letter case significant; the selection stays on its rows. A later preview
    // fills the list in scope order again.
    void SortRows();

    // The list control, for the context menu the editor attaches to it.
    QTableView *List() const;
    // The first selected row in list order, or -1.
    int FirstSelectedRow() const;

    // Window state by the option "Maximize the preview window when it shows": maximised
    // when checked, else normal.
    void ApplyWindowState();
    // Beside the editor: the editor and this window centred together on the screen, this
    // window with the stored width and the editor's top and height, frames included (normal
    // state). Again, once the frames are known, a maximised window is left as it is.
    void PlaceBesideEditor(QWidget *editor, bool again = false);
    // Centred on the screen by itself (normal state), its size kept.
    void CenterOnScreen();
    // The editor's page set-up places the two windows. Beside it (realtime preview): placed
    // once per showing of the editor, by the frames as far as they are known now and again
    // once the editor is on the screen and its frame is known, and shown. Else, when they
    // stood side by side, each is centred on the screen by itself.
    void FollowEditor(QWidget *editor, bool beside);
    // The width to store: the normal width also while the window is maximised.
    int NormalWidth() const;

    // Window events.
    void FormShow();
    void FormResize();
    void FormClose();

    // Buttons: Rename, Settings, Close.
    void SpeedButton2Click();
    void SpeedButton5Click();
    void SpeedButton1Click();

    // Texts of the current language and pictures of the current icon set; also called by
    // the Options window after a change.
    void ApplyLanguage();
    void ApplyIconSet();

signals:
    // Rename: the editor clicks its Rename button (the rename runs as from the editor).
    void renameRequested();
    // Settings: the Options window opens on its "Rename" page, modally.
    void settingsRequested();
    // F1: the main window's Help button is clicked; it opens the Preview help page while
    // this window is visible.
    void helpRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The narrowest the window may be: its buttons side by side.
    void keepButtonsApart();
    void setBuiltInPictures();

    std::unique_ptr<Ui::TForm6> ui;
    PreviewListModel *m_rows = nullptr;
    PreviewLinks m_links;
    // The buttons' widths in the design (Rename, Settings, Close): captions that need more
    // widen them.
    std::array<int, 3> m_designedWidths{};
    // Shown since its width was last stored: a window closed without having been on screen
    // (the editor's return after a run that never showed it) has no width of the user's.
    bool m_shownSinceStored = false;
    // The editor this window is to be placed beside again once it is on the screen.
    QPointer<QWidget> m_placeAgainBeside;
};
