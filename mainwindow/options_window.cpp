// The Options window: loading, limits, interlock, history buttons, Default, OK and Cancel.
#include "options_window.h"

#include "ui_options_window.h"

#include "ui_main_window.h"
#include "ui_quickstart_window.h"

#include "desktop_integration.h"
#include "editor_state.h"
#include "file_list_model.h"
#include "file_system.h"
#include "folder_add_window.h"
#include "input_history.h"
#include "language_table.h"
#include "main_state.h"
#include "main_window.h"
#include "new_name_list_window.h"
#include "program_windows.h"
#include "preview_window.h"
#include "prompter.h"
#include "quickstart_window.h"
#include "save_failure.h"
#include "text_file.h"

#include <QCollator>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QShortcut>

namespace {

QString t(int number)
{
    return GetLangText(number);
}

const QString kOption = QStringLiteral("Option");

} // namespace

QString TForm7::BuiltInIconSetCaption()
{
    return QStringLiteral("(Built-in icons)");
}

bool TrimNewNameHistory(int size)
{
    return inputHistory().trimTo(size);
}

TForm7::TForm7(QWidget *parent) : QDialog(parent), ui(std::make_unique<Ui::TForm7>())
{
    ui->setupUi(this);
    ui->UpDown1->setBuddy(ui->Edit1);
    ui->UpDown2->setBuddy(ui->Edit2);
    ui->UpDown3->setBuddy(ui->Edit3);
    m_lastEdit1 = ui->Edit1->text();
    m_lastEdit2 = ui->Edit2->text();
    m_lastEdit3 = ui->Edit3->text();
    ui->UpDown1->setPosition(20);
    ui->UpDown2->setPosition(20);
    ui->UpDown3->setPosition(10);
    // The history size is this window's "Max Number of list"; the New name list's Save sets it.
    const QPointer<TForm7> self(this);
    inputHistory().bindHistorySize([self] { return self ? self->ui->UpDown2->position() : 20; },
                                   [self](int size) {
                                       if (!self)
                                           return;
                                       self->ui->UpDown2->setPosition(size);
                                       self->ListnumShown = self->ui->UpDown2->position();
                                   });

    connect(ui->Button1, &QPushButton::clicked, this, &TForm7::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm7::Button2Click);
    connect(ui->Button3, &QPushButton::clicked, this, &TForm7::Button3Click);
    connect(ui->Button4, &QPushButton::clicked, this, &TForm7::Button4Click);
    connect(ui->Button5, &QPushButton::clicked, this, &TForm7::Button5Click);
    connect(ui->Button6, &QPushButton::clicked, this, &TForm7::Button6Click);
    connect(ui->Button8, &QPushButton::clicked, this, &TForm7::Button8Click);
    connect(ui->CheckBox1, &QCheckBox::toggled, this, &TForm7::CheckBox1Click);
    connect(ui->CheckBox3, &QCheckBox::toggled, this, &TForm7::CheckBox3Click);
    connect(ui->Edit1, &QLineEdit::textChanged, this, &TForm7::Edit1Change);
    connect(ui->Edit2, &QLineEdit::textChanged, this, &TForm7::Edit2Change);
    connect(ui->Edit3, &QLineEdit::textChanged, this, &TForm7::Edit3Change);
    connect(ui->PageControl1, &QTabWidget::currentChanged, this, &TForm7::PageControl1Change);
    for (QWidget *w :
         std::initializer_list<QWidget *>{ui->CheckBox1, ui->CheckBox2, ui->CheckBox3, ui->CheckBox4,
                                          ui->CheckBox5, ui->Edit1, ui->Edit2, ui->Edit3})
        w->installEventFilter(this);
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, &TForm7::Button3Click);
}

TForm7::~TForm7() = default;

void TForm7::ApplyOptionsTexts()
{
    Ui::TForm7 &u = *ui;
    setWindowTitle(t(12));
    u.PageControl1->setTabText(u.PageControl1->indexOf(u.TabSheet1), t(206));
    u.PageControl1->setTabText(u.PageControl1->indexOf(u.TabSheet3), t(204));
    u.PageControl1->setTabText(u.PageControl1->indexOf(u.TabSheet2), t(250));
    u.PageControl1->setTabText(u.PageControl1->indexOf(u.TabSheet5), t(251));
    u.PageControl1->setTabText(u.PageControl1->indexOf(u.TabSheet6), t(365));
    u.CheckBox3->setText(t(207));
    u.CheckBox1->setText(t(208));
    u.CheckBox8->setText(t(209));
    u.CheckBox7->setText(t(210));
    u.CheckBox6->setText(t(211));
    u.CheckBox10->setText(t(396));
    u.CheckBox2->setText(t(213));
    u.CheckBox5->setText(t(214));
    u.CheckBox4->setText(t(215));
    u.CheckBox4->setToolTip(t(90));
    u.Label1->setText(t(216));
    u.CheckBox9->setText(t(217));
    u.GroupBox1->setTitle(t(35));
    u.GroupBox2->setTitle(t(218));
    u.Label2->setText(t(219));
    u.Label3->setText(t(326));
    u.Label4->setText(t(368));
    u.Button5->setText(t(220));
    u.Button4->setText(t(221));
    u.Button8->setText(t(221));
    u.GroupBox3->setTitle(t(222));
    u.Button6->setText(t(223));
    u.Button2->setText(t(224));
    u.Button1->setText(t(34));
    u.CheckBox11->setText(t(253));
    u.CheckBox12->setText(t(294));
    u.CheckBox13->setText(t(381));
    u.CheckBox14->setText(t(382));
    u.CheckBox15->setText(t(407));
    u.CheckBox16->setText(t(414));
    OptionsLanguageApplied = true;
}

void TForm7::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

std::vector<QCheckBox *> TForm7::optionBoxes() const
{
    const Ui::TForm7 &u = *ui;
    return {u.CheckBox1,  u.CheckBox2,  u.CheckBox3,  u.CheckBox4,  u.CheckBox5,  u.CheckBox6,
            u.CheckBox7,  u.CheckBox8,  u.CheckBox9,  u.CheckBox10, u.CheckBox11, u.CheckBox12,
            u.CheckBox13, u.CheckBox14, u.CheckBox15, u.CheckBox16};
}

void TForm7::FormShow()
{
    MainState &s = mainState();
    m_shownChecks.clear();
    for (QCheckBox *box : optionBoxes())
        m_shownChecks.push_back(box->isChecked());
    m_shownNumbers = {ui->UpDown1->position(), ui->UpDown2->position(), ui->UpDown3->position()};
    if (forms().Form4)
        forms().Form4->Timer2->stop();
    ListnumShown = ui->UpDown2->position();

    // Language list: the display names of the language files.
    ui->ListView1->clear();
    const QString languages = s.ProgramFolder + QStringLiteral("Languages/");
    FolderReader reader;
    if (folderExists(languages) && reader.open(languages)) {
        EntryInfo entry;
        while (reader.next(entry)) {
            if (entry.isFolder)
                continue;
            QStringList lines;
            if (!readTextLines(languages + entry.name, lines))
                continue;
            for (int i = 0; i < std::min<int>(7, int(lines.size())); ++i) {
                if (lines.at(i).startsWith(QLatin1String("Language="))) {
                    ui->ListView1->addItem(lines.at(i).mid(9));
                    break;
                }
            }
        }
    }
    // Rows in the user's alphabetical order, without regard to case.
    QStringList names;
    for (int i = 0; i < ui->ListView1->count(); ++i)
        names.append(ui->ListView1->item(i)->text());
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(names.begin(), names.end(),
                     [&collator](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
    ui->ListView1->clear();
    ui->ListView1->addItems(names);
    ui->ListView1->setCurrentItem(nullptr);
    ui->ListView1->clearSelection();
    if (!s.LanguageName.isEmpty()) {
        for (int i = 0; i < ui->ListView1->count(); ++i) {
            if (ui->ListView1->item(i)->text() == s.LanguageName) {
                ui->ListView1->setCurrentRow(i);
                break;
            }
        }
    }

    if (!OptionsLanguageApplied)
        ApplyOptionsTexts();

    // Icon-set list: the built-in pictures, then every sub-folder of "Icons/".
    ui->ListView2->clear();
    ui->ListView2->addItem(BuiltInIconSetCaption());
    const QString icons = s.ProgramFolder + QStringLiteral("Icons/");
    if (folderExists(icons) && reader.open(icons)) {
        EntryInfo entry;
        while (reader.next(entry)) {
            if (entry.isFolder)
                ui->ListView2->addItem(entry.name);
        }
    }
    int iconRow = 0;
    if (!s.IconSetName.isEmpty()) {
        iconRow = -1;
        for (int i = 1; i < ui->ListView2->count(); ++i) {
            if (ui->ListView2->item(i)->text() == s.IconSetName) {
                iconRow = i;
                break;
            }
        }
    }
    ui->ListView2->setCurrentRow(iconRow);

    if (ui->PageControl1->currentWidget() == ui->TabSheet6)
        ui->ListView2->setFocus();
}

void TForm7::done(int result)
{
    FormCloseQuery();
    QDialog::done(result);
}

void TForm7::FormCloseQuery()
{
    if (!OptionsConfirmed) {
        if (QFile::exists(mainState().DataFolder + QStringLiteral("Settings.ini"))) {
            if (forms().Form4)
                forms().Form4->LoadOptions();
        } else if (!m_shownChecks.empty()) {
            // Nothing stored yet: the controls return to what they showed when opened.
            const std::vector<QCheckBox *> boxes = optionBoxes();
            for (size_t i = 0; i < boxes.size(); ++i)
                boxes[i]->setChecked(m_shownChecks[i]);
            ui->UpDown1->setPosition(m_shownNumbers[0]);
            ui->UpDown2->setPosition(m_shownNumbers[1]);
            ui->UpDown3->setPosition(m_shownNumbers[2]);
        }
    } else {
        OptionsConfirmed = false;
    }
    // Opened from the Preview window while the editor is open, the timer stays stopped until
    // the editor returns to the list.
    if (forms().Form4 && !EditorOpen())
        forms().Form4->Timer2->start();
}

void TForm7::ShowModalOnPage(int pageIndex)
{
    ui->PageControl1->setCurrentIndex(pageIndex);
    exec();
}

void TForm7::Button1Click()
{
    SettingsSaveScope settings;
    ApplyOptions();
    const bool saved = settings.save();
    OptionsConfirmed = true;
    const int listnum = ui->UpDown2->position();
    if (listnum < ListnumShown && !TrimNewNameHistory(listnum) && saved)
        ShowSaveFailure(mainState().DataFolder + QStringLiteral("Newname.txt"));
    ListnumShown = listnum;
    QCoreApplication::processEvents();
    if (ui->CheckBox12->isChecked())
        CreateDesktopShortcut(mainState().ProgramFile);
    accept();
    if (forms().Form4)
        forms().Form4->Refresh1Click();
}

void TForm7::ApplyOptions()
{
    MainState &s = mainState();
    IniFile &ini = SettingsIni();
    Ui::TForm7 &u = *ui;
    ini.writeBool(kOption, QStringLiteral("Options1"), u.CheckBox1->isChecked());
    ini.writeBool(kOption, QStringLiteral("Options2"), u.CheckBox2->isChecked());
    ini.writeBool(kOption, QStringLiteral("Options3"), u.CheckBox3->isChecked());
    ini.writeBool(kOption, QStringLiteral("Autocopy"), u.CheckBox4->isChecked());
    ini.writeBool(kOption, QStringLiteral("Capevery"), u.CheckBox5->isChecked());
    ini.writeBool(kOption, QStringLiteral("Confirm"), u.CheckBox6->isChecked());
    ini.writeInteger(kOption, QStringLiteral("Prenum"), u.UpDown1->position());
    ini.writeInteger(kOption, QStringLiteral("Listnum"), u.UpDown2->position());
    ini.writeInteger(kOption, QStringLiteral("Foldernum"), u.UpDown3->position());
    ini.writeBool(kOption, QStringLiteral("Contextmenu"), u.CheckBox7->isChecked());

    TForm4 *main = forms().Form4;
    if (main)
        main->ApplyCheckBoxOption(true);

    ini.writeBool(kOption, QStringLiteral("Endsound"), u.CheckBox8->isChecked());
    ini.writeBool(kOption, QStringLiteral("PreviewMax"), u.CheckBox9->isChecked());
    ini.writeBool(kOption, QStringLiteral("Checkbox"), u.CheckBox10->isChecked());
    ini.writeBool(kOption, QStringLiteral("Showguide"), u.CheckBox11->isChecked());
    ini.writeBool(kOption, QStringLiteral("Showhiddenfile"), u.CheckBox13->isChecked());
    ini.writeBool(kOption, QStringLiteral("Showsysfile"), u.CheckBox14->isChecked());

    if (ini.readBool(kOption, QStringLiteral("AutoPreview"), true) != u.CheckBox15->isChecked())
        editorState().CenterEditorWindows = true;
    ini.writeBool(kOption, QStringLiteral("AutoPreview"), u.CheckBox15->isChecked());
    ini.writeBool(kOption, QStringLiteral("Autoloadfolder"), u.CheckBox16->isChecked());

    TForm12 *guide = forms().Form12;
    if (guide && main) {
        if (u.CheckBox11->isChecked() && main->ListModel->count() == 0)
            guide->show();
        else if (!u.CheckBox11->isChecked() && guide->isVisible())
            guide->hide();
    }

    ApplyExplorerIntegration(u.CheckBox7->isChecked());

    const int iconRow = u.ListView2->currentRow();
    if (iconRow >= 0 && u.ListView2->currentItem() && u.ListView2->currentItem()->isSelected()) {
        const QString caption = u.ListView2->item(iconRow)->text();
        const bool builtInStays = s.IconSetName.isEmpty() && iconRow == 0;
        if (!builtInStays && (iconRow == 0 || caption != s.IconSetName)) {
            if (iconRow == 0) {
                ini.deleteKey(kOption, QStringLiteral("Icon"));
                showMessage(t(364), t(299), BoxIcon::Information);
            } else {
                ini.writeString(kOption, QStringLiteral("Icon"), caption);
                if (main)
                    main->LoadIconSet();
                if (TForm6 *preview = forms().Form6) {
                    preview->ApplyIconSet();
                    editorState().PreviewIconsApplied = true;
                }
            }
        }
    }

    QCoreApplication::processEvents();

    QListWidgetItem *language = u.ListView1->currentItem();
    if (language && language->isSelected() && language->text() != s.LanguageName) {
        s.LanguageName = language->text();
        ini.writeString(kOption, QStringLiteral("Language"), s.LanguageName);
        if (main)
            main->LoadLanguage();
        ApplyOptionsTexts();
        OptionsLanguageApplied = false;
        editorState().EditorLanguageApplied = false;
        TForm6 *preview = forms().Form6;
        if (preview && !preview->isHidden())
            preview->ApplyLanguage();
        else
            editorState().PreviewLanguageApplied = false;
        TForm9 *folderAdd = forms().Form9;
        if (folderAdd && folderAdd->isVisible())
            folderAdd->ApplyLanguage();
        else
            s.Form9TextsApplied = false;
        if (guide && guide->isVisible())
            guide->ApplyGuideTexts();
        else if (guide)
            guide->GuideTextsApplied = false;
    }
}

void TForm7::Button2Click()
{
    close();
}

void TForm7::Button3Click()
{
    if (forms().Form4)
        forms().Form4->SpeedButton13Click();
}

void TForm7::Button6Click()
{
    Ui::TForm7 &u = *ui;
    u.CheckBox1->setChecked(false);
    u.CheckBox2->setChecked(false);
    u.CheckBox3->setChecked(true);
    u.CheckBox4->setChecked(true);
    u.CheckBox5->setChecked(true);
    u.CheckBox6->setChecked(false);
    u.CheckBox7->setChecked(true);
    u.CheckBox8->setChecked(true);
    u.CheckBox9->setChecked(false);
    u.CheckBox10->setChecked(true);
    u.CheckBox11->setChecked(true);
    u.CheckBox13->setChecked(false);
    u.CheckBox14->setChecked(false);
    u.CheckBox15->setChecked(true);
    u.CheckBox16->setChecked(true);
    u.UpDown1->setPosition(20);
    u.UpDown2->setPosition(20);
    u.UpDown3->setPosition(10);
}

void TForm7::Button5Click()
{
    TForm8 *list = forms().Form8;
    if (!list)
        return;
    list->LoadHistoryFile();
    list->exec();
}

void TForm7::Button4Click()
{
    if (showMessage(t(298), t(221) + u' ' + t(299), BoxIcon::Question, BoxButtons::YesNo, BoxAnswer::Yes) !=
        BoxAnswer::Yes)
        return;
    inputHistory().deleteFile();
    inputHistory().clearLists();
    if (forms().Form8)
        forms().Form8->ClearList();
}

void TForm7::Button8Click()
{
    if (showMessage(t(221) + u' ' + t(222) + u'?', t(221) + u' ' + t(299), BoxIcon::Question,
                    BoxButtons::YesNo, BoxAnswer::Yes) != BoxAnswer::Yes)
        return;
    IniFile &ini = SettingsIni();
    const QString form = QStringLiteral("Form");
    for (int i = 0; ini.valueExists(form, QStringLiteral("Folder") + QString::number(i)); ++i)
        ini.writeString(form, QStringLiteral("Folder") + QString::number(i), QString());
    if (TForm4 *main = forms().Form4) {
        QComboBox *box = main->ui->ComboBox1;
        const QString text = box->currentText();
        for (int i = box->count() - 1; i >= 0; --i)
            box->removeItem(i);
        box->setEditText(text);
    }
}

void TForm7::CheckBox1Click()
{
    ui->CheckBox3->setChecked(!ui->CheckBox1->isChecked());
}

void TForm7::CheckBox3Click()
{
    if (ui->CheckBox3->isChecked())
        ui->CheckBox1->setChecked(false);
}

void TForm7::numberFieldChanged(QLineEdit *edit, UpDown *upDown, int maximum, bool zeroBecomesOne,
                                QString &lastText)
{
    Q_UNUSED(upDown);
    bool ok = false;
    const int value = edit->text().trimmed().toInt(&ok);
    if (!ok) {
        showMessage(t(278), t(296), BoxIcon::Warning);
        edit->setText(lastText); // also clears the edit's undo history
        edit->setFocus();
        return;
    }
    if (value > maximum) {
        edit->setText(QString::number(maximum));
        showMessage(t(277) + QStringLiteral(" %1.").arg(maximum), t(295), BoxIcon::Warning);
    } else if (value == 0 && zeroBecomesOne) {
        edit->setText(QStringLiteral("1"));
    }
    lastText = edit->text();
}

void TForm7::Edit1Change()
{
    numberFieldChanged(ui->Edit1, ui->UpDown1, 1000, true, m_lastEdit1);
}

void TForm7::Edit2Change()
{
    numberFieldChanged(ui->Edit2, ui->UpDown2, 100, false, m_lastEdit2);
}

void TForm7::Edit3Change()
{
    numberFieldChanged(ui->Edit3, ui->UpDown3, 30, false, m_lastEdit3);
}

void TForm7::CheckBox2KeyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        Button1Click();
    } else if (event->key() == Qt::Key_Escape) {
        event->accept();
        Button2Click();
    }
}

bool TForm7::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        key->ignore();
        CheckBox2KeyDown(key);
        if (key->isAccepted())
            return true;
    }
    return QDialog::eventFilter(watched, event);
}
