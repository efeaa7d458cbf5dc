// The user's options: one typed object that follows the Options window's controls at every
// change, and the table of their keys in the settings file's section "Option", which the
// readers and the writer of the keys share.
#pragma once

#include <QString>

class IniFile;

// Members are named after their settings keys. The start values are the Options window's
// design states, which hold while no settings file has been loaded.
struct ProgramOptions
{
    bool Options1 = false;       // exit automatically after one operation
    bool Options2 = false;       // do not open the file after saving names
    bool Options3 = true;        // display the result after a rename
    bool Autocopy = true;        // copy a mouse selection into the input box
    bool Capevery = true;        // leave out "a, and, of" ... when capitalising every word
    bool Confirm = true;         // ask before a rename starts
    int Prenum = 20;             // preview files number, 1 to 1000
    int Listnum = 20;            // new-name history size, 0 to 100
    int Foldernum = 10;          // used-folder history size, 0 to 30
    bool Contextmenu = true;     // file manager context-menu entries
    bool Endsound = true;        // play the ending sound
    bool PreviewMax = false;     // open the Preview window maximised
    bool Checkbox = true;        // check boxes in the file list
    bool Showguide = true;       // show the QuickStart guide at start
    bool Showhiddenfile = false; // list hidden entries
    bool Showsysfile = false;    // list system entries
    bool AutoPreview = true;     // realtime preview
    bool Autoloadfolder = true;  // list the last folder at start

    bool operator==(const ProgramOptions &) const = default;
};

// The one instance.
ProgramOptions &programOptions();
// The design states again, for tests.
void resetProgramOptions();

// A boolean key: its name, its member, and the value the Default button gives it. A key
// missing from the settings file reads as the member's design state (OptionDesignStates).
struct BoolOptionKey
{
    const char *key;
    bool ProgramOptions::*member;
    bool defaultValue;
};

// A number key: its name, its member, and the value the Default button gives it; missing or
// no number, it reads as the member's design state.
struct IntOptionKey
{
    const char *key;
    int ProgramOptions::*member;
    int defaultValue;
};

// The boolean keys in the order they are loaded, and the number keys.
extern const BoolOptionKey kBoolOptionKeys[15];
extern const IntOptionKey kIntOptionKeys[3];

// Every option at the value the Default button sets.
ProgramOptions DefaultProgramOptions();
// Every option at its control's design state: what a key missing from the settings file
// reads as, so an option the user never set keeps from one start to the next what the
// window showed at the first.
const ProgramOptions &OptionDesignStates();

// The settings file's section that holds the options.
QString OptionSection();

// A boolean option as the settings file holds it: its key's value, or its design state when
// missing.
bool StoredBoolOption(const IniFile &ini, bool ProgramOptions::*member);
// Writes every boolean and number key from the options, in the order the keys stand in the
// file: the boolean keys in table order with the number keys after "Confirm".
void WriteOptionKeys(IniFile &ini, const ProgramOptions &options);

// The string keys: the chosen icon set's folder name (missing for the built-in pictures) and
// the chosen language's name.
QString IconOptionKey();
QString LanguageOptionKey();
