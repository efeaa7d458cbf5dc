// The file list: listing a folder, adding rows, counts, sorting, keys, clicks and the
// context menu's state.
#include "main_window.h"

#include "ui_main_window.h"
#include "ui_options_window.h"

#include "event_pump.h"
#include "file_list_model.h"
#include "file_system.h"
#include "file_texts.h"
#include "folder_probe.h"
#include "language_table.h"
#include "main_state.h"
#include "name_text.h"
#include "options_window.h"
#include "program_windows.h"
#include "quickstart_window.h"
#include "recycle_bin.h"
#include "timer_util.h"

#include <QApplication>
#include <QCollator>
#include <QDir>
#include <QKeyEvent>

#include <algorithm>

namespace {

struct Found
{
    QString name;
    QString date;
    QString size;
};

// Folder and file records in name order: locale-aware and without regard to case. The
// names are case-folded first, since not every locale's collation leaves case out by
// itself; in the C locale the order is that of the folded names' characters.
void sortByName(std::vector<Found> &records)
{
    const QLocale locale = QLocale::system();
    std::vector<size_t> order(records.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    if (locale.language() == QLocale::C) {
        struct Keyed
        {
            QString key;
            size_t index;
        };
        std::vector<Keyed> keyed;
        keyed.reserve(records.size());
        for (size_t i = 0; i < records.size(); ++i)
            keyed.push_back({records[i].name.toCaseFolded(), i});
        std::sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
            const int c = QStringView(a.key).compare(QStringView(b.key), Qt::CaseSensitive);
            return c != 0 ? c < 0 : a.index < b.index;
        });
        for (size_t i = 0; i < keyed.size(); ++i)
            order[i] = keyed[i].index;
    } else {
        QCollator collator(locale);
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        std::vector<QCollatorSortKey> keys;
        keys.reserve(records.size());
        for (const Found &record : records)
            keys.push_back(collator.sortKey(record.name.toCaseFolded()));
        std::stable_sort(order.begin(), order.end(),
                         [&keys](size_t a, size_t b) { return keys[a].compare(keys[b]) < 0; });
    }
    std::vector<Found> sorted;
    sorted.reserve(records.size());
    for (size_t i : order)
        sorted.push_back(std::move(records[i]));
    records = std::move(sorted);
}

// Compares without regard to the case of A-Z; other characters by their code.
int compareAsciiCaseless(const QString &a, const QString &b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t ca = a.at(i).unicode();
        char16_t cb = b.at(i).unicode();
        if (ca >= u'A' && ca <= u'Z')
            ca += 32;
        if (cb >= u'A' && cb <= u'Z')
            cb += 32;
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

} // namespace

QString TForm4::RowPath(int row) const
{
    const MainState &s = mainState();
    const QString &caption = ListModel->row(row).caption;
    return s.FilesMode ? caption : s.ShownFolder + caption;
}

void TForm4::ClearList()
{
    ListModel->clear();
}

void TForm4::EnumerateFolder()
{
    MainState &s = mainState();
    // Never a listing inside a listing: the request waits for the running one to stop.
    if (s.EnumerationRunning) {
        ArmListing();
        return;
    }

    // The folder text.
    QString text = trimBlanks(ui->ComboBox1->currentText());
    if (!text.isEmpty() && QDir::isRelativePath(text))
        text = QDir::cleanPath(QDir::current().absoluteFilePath(text));
    ui->ComboBox1->setEditText(text);
    if (!folderExists(text)) {
        s.NavigatingBack = false;
        s.RefreshingList = false;
        showMessage(GetLangText(230), GetLangText(295), BoxIcon::Information);
        return;
    }

    // Housekeeping stops; the view being left goes on the Back history.
    Timer2->stop();
    if (!s.NavigatingBack && !s.RefreshingList && !s.RenameJustDone) {
        if (s.FilesMode && ListModel->count() > 0) {
            for (int i = 0; i < ListModel->count(); ++i)
                s.BackHistory.insert(0, ListModel->row(i).caption);
            s.BackHistory.insert(0, QStringLiteral("*"));
            ui->SpeedButton16->setEnabled(true);
        } else if (!s.FilesMode && !s.ShownFolder.isEmpty()) {
            s.BackHistory.insert(0, s.ShownFolder);
            s.BackHistory.insert(0, QStringLiteral("?"));
            ui->SpeedButton16->setEnabled(true);
        }
    }
    s.NavigatingBack = false;
    s.RefreshingList = false;
    s.RenameJustDone = false;
    if (!text.endsWith(u'/'))
        ui->ComboBox1->setEditText(text + u'/');
    // The old rows stay on screen while the folder is read, and commands on them must still
    // reach their own items: the new folder and mode take over when the rows are replaced.
    const QString folder = ui->ComboBox1->currentText();

    // The listing runs: requests from now on stop it.
    s.ProbeCount = 0;
    s.EnumerationRunning = true;
    CloseGuide();
    QApplication::setOverrideCursor(Qt::WaitCursor);

    // Read the folder; events run between entries, so a new request can stop it.
    const Ui::TForm7 &options = *forms().Form7->ui;
    const bool showHidden = options.CheckBox13->isChecked();
    const bool showSystem = options.CheckBox14->isChecked();
    std::vector<Found> folders;
    std::vector<Found> files;
    EventPump pump;
    FolderReader reader;
    // The entries are put in name order below, so they are read in the order the folder
    // stores them.
    const bool opened = reader.openWithInfo(
        folder,
        [&] {
            pump.pump();
            return !s.AbortEnumeration;
        },
        FolderReader::Order::Stored);
    if (opened) {
        folders.reserve(size_t(reader.count()) / 8);
        files.reserve(size_t(reader.count()));
        EntryInfo entry;
        while (!s.AbortEnumeration && reader.next(entry)) {
            if ((entry.isHidden && !showHidden) || (entry.isSystem && !showSystem))
                continue;
            if (entry.isFolder) {
                folders.push_back({entry.name, FormatFileDate(entry.modifiedSecs), QString()});
            } else {
                files.push_back({entry.name, FormatFileDate(entry.modifiedSecs), FormatFileSize(entry.size)});
                ++s.ProbeCount;
            }
        }
    }

    // The rows: folders first, then files, each in name order.
    s.ShownFolder = folder;
    s.FilesMode = false;
    ClearList();
    ui->CheckBox2->setChecked(true);
    ListModel->reserve(folders.size() + files.size());
    ListModel->beginBatch();
    if (!s.AbortEnumeration) {
        sortByName(folders);
        const QString folderType = ui->SpeedButton3->text();
        for (Found &f : folders) {
            pump.pump();
            if (s.AbortEnumeration)
                break;
            AddListItem(f.name, f.date, QString(), folderType);
        }
    }
    if (!s.AbortEnumeration) {
        sortByName(files);
        const QString items = u' ' + GetLangText(389);
        for (Found &f : files) {
            pump.pump();
            if (s.AbortEnumeration)
                break;
            AddListItem(f.name, f.date, f.size, QStringLiteral("ft"));
            if (ListModel->count() % 256 == 0) {
                ListModel->flush();
                ui->StatusBar1->setPanelText(0, QString::number(ListModel->count()) + items);
            }
        }
    }
    ListModel->endBatch();

    // Done reading; the last column sort applies again.
    QApplication::restoreOverrideCursor();
    folders.clear();
    files.clear();
    const bool columnSorted = s.SortColumn > 0 || (s.SortColumn == 0 && !s.SortAscending);
    if (ListModel->count() > 0 && !s.AbortEnumeration && columnSorted)
        sortList();

    // A folder emptied by a run that moved its items away goes to the Trash, but only
    // when nothing but empty folders is left in it.
    bool removed = false;
    const bool returned = s.ReturnedFromRun;
    s.ReturnedFromRun = false;
    if (returned && opened && !s.AbortEnumeration && ListModel->count() == 0)
        removed = RemoveEmptiedFolder();

    // The empty-folder panel, the count, and the listing has ended.
    if (ListModel->count() == 0 && !removed) {
        // The empty-folder text comes from the language table like the panel's other texts.
        ui->Panel20->setText(GetLangText(91));
        ui->Panel20->show();
    }
    ui->StatusBar1->setPanelText(0, QString::number(ListModel->count()) + u' ' + GetLangText(389));
    Timer2->start();
    s.EnumerationRunning = false;
    s.AbortEnumeration = false;
}

bool TForm4::RemoveEmptiedFolder()
{
    MainState &s = mainState();
    const int probeCount = s.ProbeCount;
    bool searchedAll = true;
    const bool anyFile = !ProbeFolder(s.ShownFolder, 3, &searchedAll).isEmpty();
    s.ProbeCount = probeCount;
    // A folder whose tree could not be searched in full may hold files: it stays.
    if (anyFile || !searchedAll)
        return false;
    QString folder = s.ShownFolder;
    if (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    DeleteToRecycleBin(folder);
    SpeedButton15Click();
    return true;
}

void TForm4::AddListItem(const QString &path, QString date, QString size, const QString &type)
{
    bool knownFolder = false;
    bool isFolder = false;
    if (date.isEmpty()) {
        EntryInfo info;
        if (!entryInfo(path, info))
            return;
        date = FormatFileDate(info.modifiedSecs);
        size = FormatFileSize(info.size);
        knownFolder = true;
        isFolder = info.isFolder;
    }
    if (!ui->Panel20->isHidden())
        ui->Panel20->hide();

    ListRow row;
    row.caption = path;
    row.date = std::move(date);
    row.size = std::move(size);
    if (type.isEmpty()) {
        if (!knownFolder)
            isFolder = folderExists(path);
        row.type = isFolder ? ui->SpeedButton3->text() : FileTypeText(path);
    } else if (type == QLatin1String("ft")) {
        row.type = FileTypeText(path);
    } else {
        row.type = type;
    }
    // Neighbouring rows often share a type or a size: one shared text then serves them all.
    if (row.type == m_lastType)
        row.type = m_lastType;
    else
        m_lastType = row.type;
    if (row.size == m_lastSize)
        row.size = m_lastSize;
    else
        m_lastSize = row.size;
    row.checked = true;
    ListModel->append(std::move(row));
}

void TForm4::UpdateListCounts(int n)
{
    // -1 asks for the checked rows; without check boxes the selected rows are counted
    // instead, so the status never reads "Select -1".
    if (n == -1)
        n = ListModel->checkBoxesShown() ? ListModel->checkedCount() : ui->ListView1->selectedCount();
    ui->StatusBar1->setPanelText(0, GetLangText(36) + u' ' + QString::number(n) + QStringLiteral(", ") +
                                        GetLangText(293) + u' ' + QString::number(ListModel->count()));
}

int TForm4::ListView1Compare(const ListRow &a, const ListRow &b) const
{
    const MainState &s = mainState();
    int result = 0;
    switch (s.SortColumn) {
    case 0:
        result = compareAsciiCaseless(a.caption, b.caption);
        break;
    case 1:
        result = compareAsciiCaseless(a.date, b.date);
        break;
    case 2:
        result = CompareSizeText(a.size, b.size);
        break;
    case 3:
        result = compareAsciiCaseless(a.type, b.type);
        break;
    default:
        return 0;
    }
    return s.SortAscending ? result : -result;
}

void TForm4::sortList()
{
    // Folders come before files whatever the column and direction; each row is looked up
    // once. Rows that compare equal keep their order.
    ListModel->flush();
    std::vector<char> isFolder(static_cast<size_t>(ListModel->count()));
    for (int i = 0; i < ListModel->count(); ++i)
        isFolder[size_t(i)] = isFolderEntry(RowPath(i));
    ListModel->sortRows([&](int a, int b) {
        if (isFolder[size_t(a)] != isFolder[size_t(b)])
            return isFolder[size_t(a)] != 0;
        return ListView1Compare(ListModel->row(a), ListModel->row(b)) < 0;
    });
}

void TForm4::ListView1ColumnClick(int column)
{
    MainState &s = mainState();
    if (column == s.SortColumn) {
        s.SortAscending = !s.SortAscending;
    } else {
        s.SortColumn = column;
        s.SortAscending = true;
    }
    sortList();
}

void TForm4::Sortbyname1Click()
{
    MainState &s = mainState();
    s.SortColumn = 0;
    s.SortAscending = true;
    sortList();
}

void TForm4::ListView1KeyDown(QKeyEvent *event)
{
    const int selected = ui->ListView1->selectedCount();
    const int key = event->key();
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    if (key == Qt::Key_F5) {
        event->accept();
        Refresh1Click();
    } else if (key == Qt::Key_F2) {
        event->accept();
        if (selected == 1)
            emit Edit17->triggered();
    } else if (ctrl && key == Qt::Key_C) {
        event->accept();
        if (selected == 1)
            emit Copy1->triggered();
    } else if (ctrl && key == Qt::Key_A) {
        event->accept();
        if (selected >= 1)
            SelectAll1Click();
    } else if (key == Qt::Key_Delete) {
        event->accept();
        if (selected >= 1)
            SpeedButton14Click();
    }
}

void TForm4::ListView1Click()
{
    MainState &s = mainState();
    const int selected = ui->ListView1->selectedCount();
    if (selected == 0)
        ui->SpeedButton14->setEnabled(false);
    if (!ListModel->checkBoxesShown()) {
        UpdateListCounts(selected);
        return;
    }
    if (s.EnumerationRunning)
        return;
    const int checked = ListModel->checkedCount();
    if (checked < ListModel->count() && ui->CheckBox2->isChecked()) {
        s.SuppressCheckAll = true;
        ui->CheckBox2->setChecked(false);
    }
    UpdateListCounts(checked);
}

void TForm4::ListView1SelectItem()
{
    if (ui->ListView1->hasSelectedRows())
        ui->SpeedButton14->setEnabled(true);
}

void TForm4::ListView1DblClick()
{
    const int row = ui->ListView1->firstSelectedRow();
    if (row < 0)
        return;
    const QString path = RowPath(row);
    if (folderExists(path))
        RequestEnumeration(path, false);
    else if (fileExists(path))
        emit Edit17->triggered();
}

void TForm4::PopupMenu2Popup()
{
    const MainState &s = mainState();
    const int rows = ListModel->count();
    const int selected = ui->ListView1->selectedCount();
    if (s.FilesMode) {
        Add1->setEnabled(true);
        Createnewfolder1->setEnabled(false);
        Refresh1->setEnabled(rows > 0);
    } else {
        Refresh1->setEnabled(true);
        Createnewfolder1->setEnabled(true);
        Add1->setEnabled(false);
        Remove1->setEnabled(false);
    }
    const bool any = selected > 0;
    for (QAction *item : {DeleteFile1, SelectAll1, Inverseselect1, Property1, Remove1})
        item->setEnabled(any);
    anothersession1->setEnabled(any);
    if (ListModel->checkBoxesShown()) {
        for (QAction *item : {OnlyCheckthese1, OnlyUncheckthese1, CheckThese1, UncheckThese1})
            item->setVisible(any);
    }
    for (QAction *item : {Copy1, Open1, Openfolder1, Edit17})
        item->setEnabled(selected == 1);
    for (QAction *item : {CheckAll1, UncheckAll1, Clear1})
        item->setEnabled(rows > 0);
}

void TForm4::CloseGuide()
{
    TForm12 *guide = forms().Form12;
    if (guide && guide->isVisible())
        guide->close();
}
