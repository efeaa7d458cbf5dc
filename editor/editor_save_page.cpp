// The Save page's handlers, its texts, its part of the settings snapshot, and the save dialog
// with its close check.
#include "editor_save_page.h"

#include "ui_editor_save_page.h"

#include "editor_state.h"
#include "language_table.h"
#include "main_state.h"
#include "run_driver.h"

#include <QFileInfo>
#include <QSignalBlocker>

// Fills the save dialog's defaults: one text filter and the "txt" suffix; applyLanguage later
// replaces the title with the language table's text.
SavePage::SavePage(QWidget *parent) : EditorPage(parent), ui(std::make_unique<Ui::SavePage>())
{
    SaveDialog1.title = QStringLiteral("Select file to save filenames");
    SaveDialog1.defaultSuffix = QStringLiteral("txt");
    SaveDialog1.filterNames = {QStringLiteral("text file(*.txt)")};
    SaveDialog1.filterPatterns = {QStringLiteral("*.txt")};
}

SavePage::~SavePage() = default;

void SavePage::setUp(PageLinks pageLinks)
{
    // The links are stored before setupUi builds the widgets, and the handlers are connected only
    // after it, since the widgets exist only then.
    setLinks(std::move(pageLinks));
    Ui::SavePage &v = *ui;
    v.setupUi(this);
    // Toggling a radio fires for the button turning off as well as the one turning on; the `on`
    // test makes the shared handler run once per change.
    for (QRadioButton *radio : {v.RadioButton8, v.RadioButton4, v.RadioButton5})
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                RadioButton8Click();
        });
    for (QRadioButton *radio : {v.RadioButton1, v.RadioButton2})
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                RadioButton1Click();
        });
    connect(v.CheckBox12, &QCheckBox::toggled, this, &SavePage::CheckBox12Click);
}

void SavePage::applyLanguage()
{
    // The type boxes' hints are their extension lists and keep them.
    Ui::SavePage &v = *ui;
    // CheckBox8 to CheckBox11 and CheckBox13 get no hint id, so their tooltips stay as they are;
    // settings() reads those tooltips as the type lists of a run.
    applyTexts({{v.GroupBox1, 48},         {v.RadioButton8, 49}, {v.Label9, 50},
                {v.RadioButton5, 51},      {v.Label10, 52},      {v.CheckBox17, 53},
                {v.RadioButton4, 54},      {v.Label11, 55},      {v.CheckBox15, 56, 353},
                {v.CheckBox14, 57, 354},   {v.GroupBox2, 58},    {v.RadioButton1, 59, 355},
                {v.RadioButton2, 60, 356}, {v.CheckBox8, 61},    {v.CheckBox9, 63},
                {v.CheckBox10, 62},        {v.CheckBox11, 64},   {v.CheckBox13, 65},
                {v.CheckBox12, 66, 357},   {v.Edit3, 0, 358}});
    SaveDialog1.title = GetLangText(413);
}

QWidget *SavePage::checkedInput(DriverInput input) const
{
    // Edit3 is the only input this page offers to the run driver's focus request.
    return pickInput(input, {{DriverInput::Edit3, ui->Edit3}});
}

SaveNamesSettings SavePage::settings() const
{
    // The type groups' lists are their boxes' hints.
    const Ui::SavePage &sv = *ui;
    SaveNamesSettings save;
    // RadioButton5 wins over RadioButton4; with RadioButton8 checked, or none of the three, the
    // listing takes one layer.
    save.Layers = sv.RadioButton5->isChecked()   ? SaveNamesSettings::Content::AllLayers
                  : sv.RadioButton4->isChecked() ? SaveNamesSettings::Content::FoldersOnly
                                                 : SaveNamesSettings::Content::OneLayer;
    save.IncludeWebpageFolders = sv.CheckBox17->isChecked();
    // Special types are taken only while RadioButton2 is checked; RadioButton1 gives false.
    save.SpecialTypes = sv.RadioButton2->isChecked();
    save.Music = sv.CheckBox8->isChecked();
    save.Document = sv.CheckBox9->isChecked();
    save.Film = sv.CheckBox10->isChecked();
    save.Picture = sv.CheckBox11->isChecked();
    save.Program = sv.CheckBox13->isChecked();
    save.Other = sv.CheckBox12->isChecked();
    // The fixed type groups come from the boxes' tooltips; only the other types come from what the
    // user typed in Edit3.
    save.MusicTypes = sv.CheckBox8->toolTip();
    save.DocumentTypes = sv.CheckBox9->toolTip();
    save.FilmTypes = sv.CheckBox10->toolTip();
    save.PictureTypes = sv.CheckBox11->toolTip();
    save.ProgramTypes = sv.CheckBox13->toolTip();
    save.OtherTypes = sv.Edit3->text();
    save.SizeColumn = sv.CheckBox15->isChecked();
    save.DateColumn = sv.CheckBox14->isChecked();
    return save;
}

void SavePage::writeDriverText(const std::optional<QString> &otherTypes)
{
    // An empty optional means the driver left the box alone; an equal text is not written again.
    if (!otherTypes || ui->Edit3->text() == *otherTypes)
        return;
    // The blocker silences Edit3's signals until it goes out of scope, so the write starts none of
    // the box's change handlers.
    const QSignalBlocker quiet(ui->Edit3);
    ui->Edit3->setText(*otherTypes);
}

void SavePage::RadioButton8Click()
{
    // One layer: the columns and the type choice; all layers: also the web-page folders;
    // folders only: neither.
    Ui::SavePage &v = *ui;
    boldCheckedRadio({v.RadioButton8, v.RadioButton4, v.RadioButton5});
    const bool folders = v.RadioButton4->isChecked();
    const bool allLayers = v.RadioButton5->isChecked();
    // With folders only, the type group and both column boxes are hidden; settings() still reads
    // their checked state.
    v.GroupBox2->setVisible(!folders);
    v.CheckBox14->setVisible(!folders);
    v.CheckBox15->setVisible(!folders);
    v.CheckBox17->setVisible(allLayers);
}

void SavePage::RadioButton1Click()
{
    Ui::SavePage &v = *ui;
    boldCheckedRadio({v.RadioButton1, v.RadioButton2});
    v.Panel13->setVisible(v.RadioButton2->isChecked());
}

void SavePage::CheckBox12Click()
{
    // Hiding Edit3 does not clear it: settings() reads its text whether or not CheckBox12 is
    // checked.
    ui->Edit3->setVisible(ui->CheckBox12->isChecked());
}

bool SavePage::SaveDialog1CanClose(const QString &fileName)
{
    EditorState &e = editorState();
    // The suffix the dialog may add is checked too: for "list" both "list" and "list.txt" are
    // tried.
    const bool exists = QFileInfo(fileName).isFile() || QFileInfo(fileName + QStringLiteral(".txt")).isFile();
    // Any answer but Ok, including closing the box, refuses the name and keeps the dialog open.
    if (exists && showMessage(GetLangText(185), GetLangText(299), BoxIcon::Question, BoxButtons::OkCancel) !=
                      BoxAnswer::Ok) {
        e.OverwriteConfirmed = false;
        return false;
    }
    // True also when no file of that name exists, not only after a confirmed overwrite.
    e.OverwriteConfirmed = true;
    return true;
}

QString SavePage::ExecuteSaveDialog1()
{
    // A copy, so the file name carried between rounds never changes the member request.
    SaveFileRequest request = SaveDialog1;
    if (request.initialFolder.isEmpty())
        request.initialFolder = ShownFolderOrHome();
    for (;;) {
        // An empty name means the user cancelled; it is returned as it is.
        const QString fileName = prompter().saveFile(request);
        if (fileName.isEmpty() || SaveDialog1CanClose(fileName))
            return fileName;
        // The dialog stays open on the name the user chose.
        request.fileName = fileName;
    }
}
