#pragma once
// The system controller: where things are (program folder, the user's data
// folder for the machine type, the current control system's program folder),
// which language the user reads and its texts, the alarm list, the operating
// mode's name. One instance, created first by the main program
// (conSysInitializeSysController) and reached through the conSys exports on
// the callers' UI threads; it takes no locks.
#include "controller/language_text.h"
#include "controller/program_list.h"

#include <controllor/con.h>
#include <lomdrak/Lomdrak.h>

#include <array>
#include <filesystem>
#include <optional>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CSystemController {
public:
    // programFolder: without a trailing separator.
    explicit CSystemController(std::wstring programFolder);
    virtual ~CSystemController();
    CSystemController(const CSystemController&) = delete;
    CSystemController& operator=(const CSystemController&) = delete;

    const std::wstring& ProgramFolder() const { return programFolder_; }
    unsigned char Language() const { return language_; }
    unsigned char* LanguageFlag() { return &language_; }
    // Chooses the language for the installer's key name; returns the flag.
    unsigned char ChooseLanguage(std::wstring_view keyName);

    // The [String] text of key in this object's buffer, valid until the next call.
    const wchar_t* LoadLanString(std::wstring_view key);

    // Reads [Alarm] of the language file; returns the count.
    int LoadAlarmTexts();
    // The alarm text of a 0-based index; empty outside the list.
    const wchar_t* GetAlarmText(int index) const;
    std::size_t AlarmTextCount() const { return alarmTexts_.size(); }

    // Data folder of the machine type: application-data folder and
    // "\NCSimData\SystemData\mill" (milling) or "...\turn"; empty until set.
    const std::wstring& DataFolder() const { return dataFolder_; }
    // Sets the data folder and copies each named control system's folder of
    // the program folder into it, never overwriting a file there. False when
    // any system's data could not be copied.
    bool CopySysData(const wchar_t* const* names, int count);
    // out = application-data folder, "\NCSimData\", name; copied there from
    // the program folder when no file exists at out.
    bool CopyFromProgramFolderOnce(std::wstring_view name, std::wstring& out) const;

    // Data folder, "\", the interpreter's current system, "\ProgramFile",
    // and "\" plus the current folder when one is set.
    const wchar_t* CurSysPath();
    // The folder below "ProgramFile" that program names are looked up in;
    // empty for "ProgramFile" itself. A name that is not one folder entry,
    // or that leads out of "ProgramFile" through a link, is refused with the
    // not-exist warning and changes nothing.
    bool SetCurFolder(std::wstring_view folder);
    const std::wstring& CurFolder() const { return currentFolder_; }

    // Program list ("dir.txt" of the current control system).
    CProgramList& Programs() { return programs_; }
    int ReadPrgNameFile();
    bool WritePrgNameFile() const;
    // Appends, sorts and writes the list.
    bool PushBackCncNum(std::int32_t number);
    // As CProgramList::At; an empty list or an index outside it shows the
    // not-exist warning with the index and gives -1.
    std::int32_t GetCncNum(int index);
    // inList: as CProgramList::FindStepping; else whether the program file
    // of the number exists in the current program folder.
    bool FindCNC2(std::int32_t number, bool inList);
    // Removes the number and writes the list; false when absent. A list
    // that cannot be written shows "APP_WRITEFAILED" and gives false.
    bool DelCncNumInArray(std::int32_t number);
    // Removes the entry at index without writing the list: 0; an index
    // outside the list shows the not-exist warning with it and gives -1.
    int DelCncNumInArrayByIndex(int index);

    // Program files. Names must be valid program names; a name that is not
    // is refused as a program that does not exist.
    std::filesystem::path ProgramFile(std::wstring_view name) const;
    // The program file of a name when it lies inside "ProgramFile" with
    // links resolved (the current folder may have become a link since it
    // was set); what is created, written or deleted by name.
    std::optional<std::filesystem::path> ProgramFileInside(std::wstring_view name) const;
    // Creates the program file (a name of at most 5 characters) and answers
    // its text: a new program's is the name, a line feed and "%"; an
    // existing non-empty program is kept and its text read. Nullopt, and no
    // file, for a refused name or a file that cannot be created.
    std::optional<std::wstring> CreateProgram(std::wstring_view name);
    // CreateProgram's text, owned here until the next call; null when refused.
    const wchar_t* CreatCodeForChar(std::wstring_view name);
    // CreateProgram through an interpreter buffer: cleared, then filled with
    // the text (empty when refused) and the program file's path.
    ProgramWordTable* CreatCode(std::wstring_view name, int* buffer);
    std::int64_t GetCncCharLength(std::int32_t number) const;  // -1 when missing
    bool DeleteCNCFile(std::wstring_view name) const;
    // Writes content to path (isPath) or to the program file of a name,
    // replacing the file whole; a failed write keeps the old file and shows
    // "APP_WRITEFAILED".
    bool WriteFileForChar(std::wstring_view nameOrPath, std::wstring_view content, bool isPath);
    // Gives the buffer the text with the program file path of the name.
    bool Analysis(int* buffer, std::wstring_view name, const wchar_t* text);
    // Interpreter buffer 0 to the path or the program file of the name.
    bool WriteFile(std::wstring_view nameOrPath, bool isPath);
    // Reads folder\fileName into the program text and makes the number
    // after programName's first character the last opened; null when the
    // file cannot be read. The text stays valid until the next read.
    const wchar_t* OpenFileForChar(std::wstring_view folder, std::wstring_view fileName,
                                   std::wstring_view programName);
    // Opening a listed program: the not-exist warning with the name and
    // false when the number is not listed; else the number becomes the
    // current entry and the last opened.
    bool SelectListedProgram(std::wstring_view name, std::int32_t number);
    // The file a direct open loads: folder\name (isPath) or the program file
    // of name; the not-exist warning with the name and nullopt when it
    // cannot be opened for reading.
    std::optional<std::filesystem::path> ReadableProgramFile(std::wstring_view folder, std::wstring_view name,
                                                             bool isPath) const;
    // A listed program of "ProgramFile" itself, as OpenFileForChar; the
    // not-exist warning with the name and null when not listed.
    const wchar_t* OpenNCForChar(std::wstring_view programName, std::int32_t number);
    // Reads the file at path for instant mode and remembers its folder and
    // name; true when the path has a backslash after its first character.
    bool InstantTracedCncCode(std::wstring_view path, std::wstring_view name);
    const std::wstring& InstantFolder() const { return instantFolder_; }
    const std::wstring& InstantName() const { return instantName_; }
    const wchar_t* ProgramText() const { return programText_ ? programText_->c_str() : nullptr; }

    // "folder.ini" of the current control system.
    bool WriteFolderInfo(std::wstring_view section, std::wstring_view key, std::wstring_view value) const;
    // Empty when missing; at most count - 1 characters and a terminator.
    // Returns the number of characters copied.
    int ReadFolderInfo(std::wstring_view section, std::wstring_view key, wchar_t* out, int count) const;

    // Shows "APP_WARNING_NOEXIST" with what as its argument.
    void ShowNotExist(std::wstring_view what) const;
    void ShowWriteFailed() const;

    // The user manual of the current language.
    std::wstring HelpFile() const;

    void SelectMode(int mode) { mode_ = mode; }
    int Mode() const { return mode_; }
    // Empty for a mode outside 0-7.
    const wchar_t* ModeString() const;

private:
    // Data folder, "\", the interpreter's current system, in Windows form.
    std::wstring SystemFolder() const;
    const wchar_t* ReadProgramText(const std::filesystem::path& file);

    CProgramList programs_;
    std::wstring instantName_;
    std::wstring instantFolder_;
    std::optional<std::wstring> programText_;
    std::optional<std::wstring> createdText_;
    std::wstring dataFolder_;
    std::wstring curSysPath_;
    std::vector<std::wstring> alarmTexts_;
    std::wstring currentFolder_;
    std::array<wchar_t, kMaxLanguageText + 1> lanText_{};
    std::wstring programFolder_;
    unsigned char language_ = 1;
    std::int32_t mode_ = 6;
};

// The alarm text of the system controller's list; empty without one.
const wchar_t* AlarmText(int index);

// out = application-data folder, "\NCSimData" (created when missing), then
// subPath. False when the application-data folder is not available.
bool GetUserDataPath(std::wstring& out, std::wstring_view subPath);
