#pragma once
// The system controller: where things are (program folder, the user's data
// folder for the machine type, the current control system's program folder),
// which language the user reads and its texts, the alarm list, the operating
// mode's name. One instance, created first by the main program
// (conSysInitializeSysController) and reached through the conSys exports on
// the callers' UI threads; it takes no locks.
#include "controller/language_text.h"

#include <controllor/controllor.h>

#include <array>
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
    void SetCurFolder(std::wstring_view folder) { currentFolder_.assign(folder); }

    // The user manual of the current language.
    std::wstring HelpFile() const;

    void SelectMode(int mode) { mode_ = mode; }
    int Mode() const { return mode_; }
    // Empty for a mode outside 0-7.
    const wchar_t* ModeString() const;

private:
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
