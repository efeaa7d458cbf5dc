// The editor's layout in every shipped language, with the shipped icon set: every page and
// the About face fit their place, no caption is cut, no two controls overlap. With
// TORVANE_EDITOR_SHOTS set to a folder, the pages are also saved there as pictures.
#include "editor_fixture.h"

#include "file_date_window.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QPixmap>

namespace {

// The visible controls that lie outside their parent, overlap a sibling, or cut their
// caption, each as one line.
QStringList layoutFaults(QWidget *root)
{
    QStringList faults;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QList<QWidget *> all = root->findChildren<QWidget *>();
    for (QWidget *w : all) {
        if (w->isWindow() || w->window() != root || !w->isVisibleTo(root) || w->objectName().isEmpty() ||
            w->objectName().startsWith(u"qt_"))
            continue;
        const QString name = w->objectName();
        QWidget *parent = w->parentWidget();
        if (!parent->rect().contains(w->geometry()))
            faults.append(name + QStringLiteral(" lies outside ") + parent->objectName());
        // The target folder is a path, shortened by its own rule; its hint holds it whole.
        const bool captioned = (qobject_cast<QAbstractButton *>(w) || qobject_cast<QLabel *>(w)) &&
                               name != QLatin1String("Label1");
        if (captioned && w->width() < w->sizeHint().width())
            faults.append(
                name +
                QStringLiteral(" cuts its caption (%1 < %2)").arg(w->width()).arg(w->sizeHint().width()));
        if (auto *group = qobject_cast<QGroupBox *>(w);
            group && group->width() < group->minimumSizeHint().width())
            faults.append(name + QStringLiteral(" is narrower than its contents"));
        for (QObject *o : parent->children()) {
            auto *sibling = qobject_cast<QWidget *>(o);
            if (!sibling || sibling == w || !sibling->isVisibleTo(root) || sibling->isWindow() ||
                sibling->objectName().isEmpty() || sibling->objectName().startsWith(u"qt_"))
                continue;
            if (name < sibling->objectName() && w->geometry().intersects(sibling->geometry()))
                faults.append(name + QStringLiteral(" overlaps ") + sibling->objectName());
        }
    }
    return faults;
}

} // namespace

class EditorLayout : public EditorTest
{
};

TEST_F(EditorLayout, EveryPageFitsTheWindowInEveryLanguage)
{
    const char *languages[] = {"", "Deutsch", "简体中文"};
    const struct
    {
        Operation operation;
        const char *page;
    } pages[] = {{Operation::Remove, "Panel4"},    {Operation::Replace, "Panel6"},
                 {Operation::Insert, "Panel2"},    {Operation::Change, "Panel7"},
                 {Operation::Extension, "Panel3"}, {Operation::SaveFolder, "Panel8"}};
    const QString shots = qEnvironmentVariable("TORVANE_EDITOR_SHOTS");
    // A folder name long enough to be shortened in the middle.
    const QString folder = makeFolder(QString(60, u'F'));
    const QString sample = makeFile(folder + QStringLiteral("a rather long sample file name.txt"));
    const QString target = makeFolder(QStringLiteral("moved"));

    // The pages show the pictures of the shipped icon set.
    const QDir slate(QStringLiteral(TORVANE_SOURCE_DIR "/resources/Icons/Slate"));
    QDir().mkpath(programFolder() + QStringLiteral("Icons/Slate"));
    for (const QString &name : slate.entryList(QDir::Files))
        QFile::copy(slate.filePath(name), programFolder() + QStringLiteral("Icons/Slate/") + name);

    for (const char *language : languages) {
        SCOPED_TRACE(language);
        const QString tag = !*language                                            ? QStringLiteral("en")
                            : QLatin1String(language) == QLatin1String("Deutsch") ? QStringLiteral("de")
                                                                                  : QStringLiteral("zh");
        stop();
        resetProgram(programFolder() + QStringLiteral("torvane"));
        writeSettings(QStringLiteral("[Option]\r\nLanguage=") + QString::fromUtf8(language) +
                      QStringLiteral("\r\nIcon=Slate\r\n"));
        startProgram();
        for (const auto &p : pages) {
            SCOPED_TRACE(p.operation);
            open(p.operation, folder, sample);
            ASSERT_TRUE(shown(p.page));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            if (!shots.isEmpty())
                editor->grab().save(shots +
                                    QStringLiteral("/%1-%2-start.png").arg(tag, OperationWord(p.operation)));
            // The modes and options that show the most controls at once.
            for (const char *more : {"CheckBox4", "CheckBox12"})
                button(more)->setChecked(true);
            if (p.operation == Operation::SaveFolder) {
                button("RadioButton2")->setChecked(true);
            } else {
                // The move-to-folder row with its Folder and Open controls.
                prompter->folders.push_back(target);
                button("CheckBox34")->setChecked(true);
            }
            button("Button2")->click(); // more options
            EXPECT_EQ(layoutFaults(editor), QStringList());
            // Each mode of the page, one after the other.
            for (const char *mode :
                 {"RadioButton7", "RadioButton13", "RadioButton23", "RadioButton25", "RadioButton29",
                  "RadioButton19", "RadioButton3", "RadioButton15", "RadioButton26", "RadioButton5"}) {
                QAbstractButton *radio = button(mode);
                if (!radio->isVisibleTo(editor))
                    continue;
                radio->setChecked(true);
                if (QString::fromLatin1(mode) == QLatin1String("RadioButton3"))
                    pick("ComboBox2", 2);
                EXPECT_EQ(layoutFaults(editor), QStringList()) << mode;
                if (!shots.isEmpty())
                    editor->grab().save(shots +
                                        QStringLiteral("/%1-%2-%3.png")
                                            .arg(tag, OperationWord(p.operation), QString::fromLatin1(mode)));
            }
            if (!shots.isEmpty())
                editor->grab().save(shots +
                                    QStringLiteral("/%1-%2.png").arg(tag, OperationWord(p.operation)));
            button("Button2")->click();
            editor->SpeedButton17Click();
        }

        // The About face.
        editor->ShowAboutFace();
        editor->ShowModeless();
        EXPECT_EQ(layoutFaults(editor), QStringList());
        if (!shots.isEmpty())
            editor->grab().save(shots + QStringLiteral("/%1-about.png").arg(tag));
        editor->SpeedButton22Click();
    }

    // The File Date Definition window.
    QWidget *dates = forms().Form13;
    dates->show();
    EXPECT_EQ(layoutFaults(dates), QStringList());
    if (!shots.isEmpty())
        dates->grab().save(shots + QStringLiteral("/file-date.png"));
    dates->hide();
}
