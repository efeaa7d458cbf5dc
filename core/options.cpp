// The options object and its keys.
#include "options.h"

#include "ini_file.h"

// The table order is the order WriteOptionKeys writes the keys. defaultValue is what the Default
// button sets, which can differ from the member's design state: Confirm starts true in
// ProgramOptions but the Default button sets it false.
const BoolOptionKey kBoolOptionKeys[15] = {
    {"Options1", &ProgramOptions::Options1, false},
    {"Options2", &ProgramOptions::Options2, false},
    {"Options3", &ProgramOptions::Options3, true},
    {"Autocopy", &ProgramOptions::Autocopy, true},
    {"Capevery", &ProgramOptions::Capevery, true},
    {"Confirm", &ProgramOptions::Confirm, false},
    {"Contextmenu", &ProgramOptions::Contextmenu, true},
    {"Endsound", &ProgramOptions::Endsound, true},
    {"PreviewMax", &ProgramOptions::PreviewMax, false},
    {"Checkbox", &ProgramOptions::Checkbox, true},
    {"Showguide", &ProgramOptions::Showguide, true},
    {"Showhiddenfile", &ProgramOptions::Showhiddenfile, false},
    {"Showsysfile", &ProgramOptions::Showsysfile, false},
    {"AutoPreview", &ProgramOptions::AutoPreview, true},
    {"Autoloadfolder", &ProgramOptions::Autoloadfolder, true},
};

// For the three number keys the Default button values equal the design states.
const IntOptionKey kIntOptionKeys[3] = {
    {"Prenum", &ProgramOptions::Prenum, 20},
    {"Listnum", &ProgramOptions::Listnum, 20},
    {"Foldernum", &ProgramOptions::Foldernum, 10},
};

static ProgramOptions g_options;

ProgramOptions &programOptions()
{
    return g_options;
}

void resetProgramOptions()
{
    // Assigning a value-initialised object restores every member's in-class initialiser, which
    // holds the design states.
    g_options = ProgramOptions();
}

ProgramOptions DefaultProgramOptions()
{
    // The function starts from the design states and overwrites each member listed in the two
    // tables. The tables name all 15 booleans and all 3 numbers, so no member keeps its design
    // state.
    ProgramOptions o;
    for (const BoolOptionKey &k : kBoolOptionKeys)
        o.*k.member = k.defaultValue;
    for (const IntOptionKey &k : kIntOptionKeys)
        o.*k.member = k.defaultValue;
    return o;
}

const ProgramOptions &OptionDesignStates()
{
    // This object is built once and default-constructed, so it holds the in-class initialisers,
    // the same values a fresh ProgramOptions has.
    static const ProgramOptions design;
    return design;
}

QString OptionSection()
{
    return QStringLiteral("Option");
}

bool StoredBoolOption(const IniFile &ini, bool ProgramOptions::*member)
{
    // The member pointer selects the key, and that member's design state is the fallback for a
    // missing key. A member pointer not in the table reads as false without touching the file.
    for (const BoolOptionKey &k : kBoolOptionKeys) {
        if (k.member == member)
            return ini.readBool(OptionSection(), QString::fromLatin1(k.key), OptionDesignStates().*member);
    }
    return false;
}

void WriteOptionKeys(IniFile &ini, const ProgramOptions &options)
{
    const QString section = OptionSection();
    for (const BoolOptionKey &k : kBoolOptionKeys) {
        ini.writeBool(section, QString::fromLatin1(k.key), options.*k.member);
        // The number keys are written straight after "Confirm", and only once, because "Confirm"
        // appears once in the table.
        if (k.member != &ProgramOptions::Confirm)
            continue;
        for (const IntOptionKey &n : kIntOptionKeys)
            ini.writeInteger(section, QString::fromLatin1(n.key), options.*n.member);
    }
}

QString IconOptionKey()
{
    return QStringLiteral("Icon");
}

QString LanguageOptionKey()
{
    return QStringLiteral("Language");
}
