// The program's fourteen windows, created once at start-up in a fixed order.
#pragma once

#include <QString>
#include <QStringList>

class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TForm6;
class TForm7;
class TForm8;
class TForm9;
class TForm10;
class TForm11;
class TForm12;
class TForm13;
class TForm14;

struct ProgramWindows
{
    TForm4 *Form4 = nullptr; // the main window
    TForm1 *Form1 = nullptr; // the rename editor
    TForm2 *Form2 = nullptr;
    TForm3 *Form3 = nullptr;
    TForm5 *Form5 = nullptr;
    TForm6 *Form6 = nullptr;
    TForm7 *Form7 = nullptr;
    TForm8 *Form8 = nullptr;
    TForm9 *Form9 = nullptr;
    TForm10 *Form10 = nullptr;
    TForm11 *Form11 = nullptr;
    TForm12 *Form12 = nullptr;
    TForm13 *Form13 = nullptr;
    TForm14 *Form14 = nullptr;
};

ProgramWindows &forms();

// Starts the program the way the entry point does, without entering the event loop: sets
// the command line (argument 0 is the program file) and creates the windows, main window
// first. The main window's constructor runs before any other window exists.
void createProgramWindows(const QStringList &arguments);
// Deletes the windows (tests; the program itself keeps them until it ends).
void destroyProgramWindows();
