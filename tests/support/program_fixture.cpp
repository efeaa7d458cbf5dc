// The program test base.
#include "program_fixture.h"

#include "editor_state.h"
#include "main_window.h"
#include "program_windows.h"
#include "text_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#ifndef TORVANE_SOURCE_DIR
#error "TORVANE_SOURCE_DIR must name the source tree"
#endif

void ProgramTest::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    m_programFolder = m_dir.path() + QStringLiteral("/program/");
    QDir().mkpath(m_programFolder + QStringLiteral("Languages"));
    const QDir shipped(QStringLiteral(TORVANE_SOURCE_DIR "/resources/Languages"));
    for (const QString &name : shipped.entryList(QDir::Files))
        QFile::copy(shipped.filePath(name), m_programFolder + QStringLiteral("Languages/") + name);
    prompter = &installScriptedPrompter();
    resetMainState();
    resetEditorState();
    mainState().ProgramFile = m_programFolder + QStringLiteral("torvane");
}

void ProgramTest::TearDown()
{
    stop();
}

TForm4 *ProgramTest::start(const QStringList &arguments)
{
    QStringList args{mainState().ProgramFile};
    args.append(arguments);
    createProgramWindows(args);
    main = forms().Form4;
    return main;
}

void ProgramTest::stop()
{
    if (main) {
        destroyProgramWindows();
        main = nullptr;
    }
}

void ProgramTest::runFor(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

QString ProgramTest::dataFolder() const
{
    return mainState().DataFolder;
}

QString ProgramTest::home() const
{
    return QDir::homePath() + u'/';
}

QString ProgramTest::makeFolder(const QString &name)
{
    const QString path = m_dir.path() + QStringLiteral("/work/") + name + u'/';
    QDir().mkpath(path);
    return path;
}

QString ProgramTest::makeFile(const QString &path, const QByteArray &contents)
{
    QDir().mkpath(path.left(path.lastIndexOf(u'/')));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(contents);
    return path;
}

void ProgramTest::writeSettings(const QString &text)
{
    // Without a registry entry the program folder is the data folder.
    makeFile(m_programFolder + QStringLiteral("Settings.ini"), text.toUtf8());
}
