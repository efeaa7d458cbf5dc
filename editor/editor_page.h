// What the editor's rooms share: the links an operation page has to the window around it, the
// base of the six operation pages, the bold caption of a radio group's checked button, and the
// language texts of controls.
#pragma once

#include "operations.h"

#include <QWidget>

#include <functional>
#include <initializer_list>
#include <optional>

enum class DriverInput;
struct QuotedCaptions;
class HistoryComboRefresh;
class QComboBox;
class QRadioButton;

// What an operation page asks of the editor; a link left empty reads as off and does nothing.
struct PageLinks
{
    // The option "Realtime preview".
    std::function<bool()> RealtimeOn;
    // The guarded preview refresh, and emptying the Preview window's list without a pass.
    std::function<void()> RealtimePreview;
    std::function<void()> ClearPreviewList;
    // Sets the current-name display's selection length to 0.
    std::function<void()> CollapseNameSelection;
    // The Special string chooser for the combo: its string spliced in at the combo's caret.
    // Whether something was inserted; nothing when the chooser cannot open (none, or a job runs).
    std::function<std::optional<bool>(QComboBox *)> ChooseSpecialString;
    // The delayed refresh after an edit in a history combo (the editor's Timer4).
    HistoryComboRefresh *ComboRefresh = nullptr;
    // The Rename button's click: Enter in an input box renames.
    std::function<void()> Rename;
};

// One operation page: its design, its handlers and what it gives the editor. The page shows
// while its operation is the current one.
class EditorPage : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    // The operation whose page it is.
    virtual Operation operation() const = 0;
    // Builds the design into the page and connects its handlers. Called once, after the
    // editor's frame is built, so that Tab reaches the frame's controls first.
    virtual void setUp(PageLinks links) = 0;
    // The captions, hints and list items of the current language.
    virtual void applyLanguage() = 0;
    // The first focus once the page is prepared (the editor's Timer3).
    virtual void focusFirstInput() {}
    // The input box that receives the automatic copy of a mouse selection in the current-name
    // display, by the copy target code (editorState().AutoCopyTarget); null where nothing is
    // copied.
    virtual QWidget *autoCopyBox(int /*target*/) const { return nullptr; }
    // Whether the mouse leaving the display after a selection refreshes the preview; the
    // display's selection length is given.
    virtual bool leaveRefreshWanted(int /*selectionLength*/) const { return false; }
    // The captions of the page's controls that the confirmation sentences quote.
    virtual void quoteCaptions(QuotedCaptions & /*captions*/) const {}
    // The page's input a failed run check names for the focus; null where the page has none.
    virtual QWidget *checkedInput(DriverInput /*input*/) const { return nullptr; }
    // A mouse press in the display fixes the insert position of the CURSOR text.
    virtual bool takesInsertPosition() const { return false; }

protected:
    // A mouse press in one of the page's input boxes runs that box's mouse-down handler; false
    // for any other object.
    virtual bool inputBoxPressed(QObject * /*watched*/) { return false; }
    // Enter in the box renames (its key-down handler).
    virtual bool renamesOnEnter(const QObject * /*watched*/) const { return false; }
    // Watches the input boxes for those two, and the widgets that receive their keys. Called
    // once their other watchers are in place, so that this one sees their events first.
    void watchInputBoxes(std::initializer_list<QWidget *> boxes);
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The Rename button's click.
    void rename() const;

    void setLinks(PageLinks links) { m_links = std::move(links); }
    const PageLinks &links() const { return m_links; }
    bool realtimeOn() const;
    void realtimePreview() const;
    void clearPreviewList() const;
    void collapseNameSelection() const;
    // A press in an input box: its code becomes the copy target, the display's selection goes.
    void autoCopyBoxPressed(int target) const;
    // After a special string went into a history combo: refresh where the combo holds text,
    // then the combo has the focus again with its caret where the string ended.
    void refreshKeepingCaret(QComboBox *combo) const;

private:
    PageLinks m_links;
};

// The widget paired with the input in rows; null where none is.
QWidget *pickInput(DriverInput input, std::initializer_list<std::pair<DriverInput, QWidget *>> rows);

// Gives a radio button or check box a bold or a plain caption.
void setBoldCaption(QWidget *button, bool bold);
// Bold caption for the checked radio of a group, plain for the others.
void boldCheckedRadio(std::initializer_list<QRadioButton *> group);

// One control's texts from the language table: its caption (a button's or label's text, a
// group's title) and its hint; 0 where it has none of that kind.
struct ControlTexts
{
    QWidget *widget;
    int caption;
    int hint = 0;
};
void applyTexts(std::initializer_list<ControlTexts> rows);
// Rewrites the items of a drop-down list in place, from consecutive text numbers.
void applyItemTexts(QComboBox *box, int first);
