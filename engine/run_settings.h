// The settings snapshot of one pass: every editor control and option the name rules and the
// run read, taken from the windows once at the start of the pass. Defaults are the windows'
// design defaults. Each field names the control it comes from (editor window unless said).
// Every field has a default, so a snapshot can be written naming only the fields that differ
// ({.OldString = "a", .NewString = "b"}).
#pragma once

#include "operations.h"
#include "special_strings.h"

#include <QString>

// The scope group and its More options panel.
struct ScopeSettings
{
    // ComboBox1: the editing scope.
    EditingScope EditScope = EditingScope::AllFiles;
    bool IncludeSubfolders = false; // CheckBox33 "Include subfolder"
    bool TypeFilter = false;        // CheckBox31 "File Type Filter"
    QString TypeList{};             // ComboBox3 text: extensions without dots, comma-separated
    bool IncludeHidden = false;     // CheckBox29 "Include hidden file/folder"
    bool IncludeSystem = false;     // CheckBox30 "Include system file/folder"
};

// The move-to-folder option.
struct MoveSettings
{
    bool MoveToFolder = false;     // CheckBox34 "Move the renamed files to a new folder"
    QString TargetFolder{};        // Button3 hint: the chosen folder, ending in "/", or ""
    bool TargetMadeForRun = false; // the editor made TargetFolder when it was chosen
};

// The current-name display and the positions chosen in it.
struct CurrentNameSettings
{
    QString Text{};          // RichEdit2 first line: the sample's name; its length is the display length
    int SelStart = 0;        // RichEdit2 selection start: characters before the selection
    int SelLength = 0;       // RichEdit2 selection length (also the pass's RunSelectionLength)
    QString SelText{};       // RichEdit2 selected text
    int InsertCursorPos = 0; // InsertCursorPos: 1-based insert position clicked in the display
};

// The Remove page (Panel4).
struct RemoveSettings
{
    enum class Mode { Strings, Anything, CleanSymbols, Keep };
    enum class AnythingMode { MousePart, Between, AllNumbers };
    enum class KeepMode { MousePart, Strings };

    Mode RemoveMode = Mode::Strings; // RadioButton6 / RadioButton7 / RadioButton23 / RadioButton25
    QString String1{};               // Edit1 "Remove String 1"
    QString String2{};               // Edit2 "Remove String 2"
    QString String3{};               // Edit10 "Remove String 3"
    bool CaseSensitive = false;      // CheckBox6 "Case sensitive"
    bool OnlyLeftest = false;        // CheckBox21 "Only Leftest"

    AnythingMode Anything = AnythingMode::MousePart; // RadioButton12 / RadioButton13 / RadioButton35
    bool MouseFromEnd = false;                       // RadioButton11 "From End" (RadioButton10 "From Head")
    int BetweenStart = 0;                            // ComboBox13 index: 0 "From a string", 1 "From Head"
    int BetweenEnd = 0;                              // ComboBox14 index: 0 "To a string", 1 "To the End"
    QString BetweenFirst{};                          // Edit11: first string
    QString BetweenSecond{};                         // Edit12: second string
    bool RemoveBothStrings = false;                  // CheckBox5 "Also remove the two strings"

    KeepMode Keep = KeepMode::MousePart; // RadioButton30 / RadioButton29
    bool KeepFromEnd = false;            // RadioButton28 "From End" (RadioButton27 "From Head")
    QString KeepString1{};               // Edit14 "String 1"
    QString KeepString2{};               // Edit16 "String 2"
    bool KeepOnlyLeftest = false;        // CheckBox28 "Only Leftest"

    bool KeepHyphen = true;        // CheckBox22 " - "
    bool KeepParentheses = false;  // CheckBox23 " ( ) "
    bool KeepBrackets = false;     // CheckBox24 " [ ] "
    bool KeepUnderscore = false;   // CheckBox25 " _ "
    bool KeepOtherSymbols = false; // CheckBox26 "Don't erase other symbols:"
    QString OtherSymbols{};        // Edit15: the further characters to keep
    bool AlsoEraseString = false;  // CheckBox20 "Also erase string:"
    QString EraseString{};         // Edit13: the string to erase
    bool ErasedToSpace = false;    // CheckBox18 "Replace the erased symbols with space"
};

// The Replace page (Panel6).
struct ReplaceSettings
{
    bool ByMouse = false; // RadioButton19 "Replace length selected by mouse" (RadioButton18 "Replace string")
    QString OldString{};  // Edit20 "Old string"
    bool CaseSensitive = false; // CheckBox7 "Case sensitive"
    bool OnlyLeftest = false;   // CheckBox27 "Only Leftest"
    bool FromEnd = false;       // RadioButton21 "From End" (RadioButton20 "From Head")
    QString NewString{};        // ComboBox8 text "New String" (special strings allowed)
};

// The Insert page (Panel2).
struct InsertSettings
{
    enum class Where { Before, Behind, Between };

    bool ToString = false;          // RadioButton3 "Insert to string" (RadioButton9 "Insert to position")
    bool AtCursor = false;          // CheckBox4 "CURSOR"
    QString CursorText{};           // ComboBox12 text
    bool CursorFromEnd = false;     // RadioButton34 "From End" (RadioButton33 "From Head")
    bool AtHead = false;            // CheckBox2 "HEAD"
    QString HeadText{};             // ComboBox10 text
    bool AtEnd = false;             // CheckBox3 "END"
    QString EndText{};              // ComboBox11 text
    Where Position = Where::Before; // ComboBox2 index: BEFORE, BEHIND, BETWEEN existing string(s)
    QString Existing{};             // Edit4 "The existing string"
    QString Second{};               // Edit17 "The second string"
    QString Text{};                 // ComboBox9 text "String to insert"
};

// The Change page (Panel7).
struct ChangeSettings
{
    enum class Case { Lower, Upper, EveryWord };

    bool ConvertCase = false;     // RadioButton15 "Convert full name case to" (RadioButton14 new name)
    QString NewName{};            // ComboBox7 text "New name" (special strings allowed)
    Case ToCase = Case::Lower;    // RadioButton16 / RadioButton17 / RadioButton22
    bool CapitalizeFirst = true;  // CheckBox16 "Capitalize first letter"
    bool IncludeExtension = true; // CheckBox19 "Include extension part"
};

// The Extension page (Panel3).
struct ExtensionSettings
{
    bool ConvertCase = false; // RadioButton26 "Convert extention case" (RadioButton24 change)
    QString OldExtension{};   // Edit18, as the run driver left it: with its leading dot, or ""
    bool AllTypes = false;    // CheckBox1 "replace ALL types of old extention part"
    QString NewExtension{};   // Edit19, as the run driver left it: with its leading dot, or ""
    bool UpperCase = false;   // RadioButton32 "UPPER case" (RadioButton31 "Lower case")
};

// Captions and texts of controls that the confirmation sentences quote, as the controls show
// them (the language in use may have replaced the design captions).
struct QuotedCaptions
{
    QString ScopeText = QStringLiteral("All files names(one layer)");   // ComboBox1 text
    QString Subfolders = QStringLiteral("Include subfolder");           // CheckBox33
    QString AllNumbers = QStringLiteral("Remove all numbers ");         // RadioButton35
    QString BetweenStart = QStringLiteral("From a string");             // ComboBox13 text
    QString BetweenEnd = QStringLiteral("To a string");                 // ComboBox14 text
    QString InsertWhere = QStringLiteral("BEFORE existing string");     // ComboBox2 text
    QString ChangeLower = QStringLiteral("Lower case");                 // RadioButton16
    QString ChangeUpper = QStringLiteral("UPPER case");                 // RadioButton17
    QString ChangeEveryWord = QStringLiteral("Capitalize every words"); // RadioButton22
    QString ExtensionLower = QStringLiteral("Lower case");              // RadioButton31
    QString ExtensionUpper = QStringLiteral("UPPER case");              // RadioButton32
};

// Options window values the engine reads.
struct RuleOptions
{
    bool ExcludeStopWords = true; // Options window CheckBox5 "Exclude 'a,and,of' etc. ..."
    bool ConfirmRename = false;   // Options window CheckBox6 "Display OK confirmation box when begin rename"
    int PreviewLimit = 20;        // Options window UpDown1 "Preview file number" (1..1000)
};

// The Save page (Panel8) and the options the names listing reads.
struct SaveNamesSettings
{
    enum class Content { OneLayer, AllLayers, FoldersOnly };

    Content Layers = Content::OneLayer; // RadioButton8 (ONE layer) / RadioButton5 (ALL layers) / RadioButton4
    bool IncludeWebpageFolders = false; // CheckBox17 "Include webpage folder"
    bool SpecialTypes = false;          // RadioButton2 "Special types" (RadioButton1 "All  types")
    bool Music = false;                 // CheckBox8 "Music"
    bool Document = false;              // CheckBox9 "Document"
    bool Film = false;                  // CheckBox10 "Film"
    bool Picture = false;               // CheckBox11 "Picture"
    bool Program = false;               // CheckBox13 "Program"
    bool Other = false;                 // CheckBox12 "Other"
    // The type groups' extension lists: the hints of their check boxes.
    QString MusicTypes = QStringLiteral("mp3,wma,wav,swf");
    QString DocumentTypes = QStringLiteral("doc,txt,ppt,pdf,xls,htm,mht");
    QString FilmTypes = QStringLiteral("avi,wmv,rm,rmvb,mpg,mpeg,mp4");
    QString PictureTypes = QStringLiteral("bmp,jpg,jpeg,gif,tif,tiff,png,psd");
    QString ProgramTypes = QStringLiteral("exe,rar,zip,iso,chm");
    QString OtherTypes{};      // Edit3: the user's own comma-separated types
    bool SizeColumn = false;   // CheckBox15 "File size"
    bool DateColumn = false;   // CheckBox14 "File date time"
    bool DontOpenFile = false; // Options window CheckBox2 "Don't open file after save filenames "
};

struct RunSettings
{
    // The operation at the pass's start.
    Operation CurrentOperation = Operation::Browse;
    QString EditFolder{};           // EditFolder at the pass's start: "" in files mode, else ending in "/"
    bool EditorOnlySession = false; // EditorOnlySession: the editor was started without the main window
    int ProbeCount = 0;             // ProbeCount: files counted by the last listing or folder probe

    ScopeSettings Scope;
    MoveSettings Move;
    CurrentNameSettings CurrentName;
    RemoveSettings Remove;
    ReplaceSettings Replace;
    InsertSettings Insert;
    ChangeSettings Change;
    ExtensionSettings Extension;
    SpecialStringSettings SpecialStrings; // the Special string window
    RuleOptions Options;
    SaveNamesSettings SaveNames;
    QuotedCaptions Captions;
};
