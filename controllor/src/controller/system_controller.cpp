/*
 * Finds the folders the simulator works in, fills the user's data folder from the program folder,
 * and serves the texts of the chosen language. The language is to be chosen before texts or alarms
 * are loaded, since both read the file of the current language flag. CopySysData sets the data
 * folder from which CurSysPath builds its paths, so it has to succeed first. Several getters
 * return pointers into members, which the next call of the same kind overwrites or frees.
 */
#include "controller/system_controller.h"

#include "controller/controller_config.h"
#include "controller/language_choice.h"
#include "controller/language_text.h"
#include "controller/numbered_name.h"

#include <lomdrak/Lomdrak.h>
#include <platform/codec.h>
#include <platform/paths.h>

#include <algorithm>
#include <optional>

namespace {

// The position is the mode number, so the order must not change: mode 6, the initial one, gives
// "JOG".
constexpr std::array<const wchar_t*, 8> kModeNames = {L"EDIT", L"MDI", L"MEM", L"DNC",
                                                      L"INC",  L"REF", L"JOG", L"WHEEL"};

std::wstring AppDataFolder()
{
    return platform::appDataFolder().wstring();
}

}  // namespace

CSystemController::CSystemController(std::wstring programFolder) : programFolder_(std::move(programFolder)) {}

CSystemController::~CSystemController() = default;

unsigned char CSystemController::ChooseLanguage(std::wstring_view keyName)
{
    // The leading :: is needed, as the member of the same name hides the free function and would
    // be looked up instead.
    language_ = ::ChooseLanguage(ReadInstallerLanguage(keyName), SystemLocaleName());
    return language_;
}

const wchar_t* CSystemController::LoadLanString(std::wstring_view key)
{
    return StoreLanguageText(ReadLanguageText(programFolder_, language_, key), lanText_);
}

int CSystemController::LoadAlarmTexts()
{
    alarmTexts_.clear();
    // The file is read once. The list runs to the count (an entry the file
    // lacks is an empty text), but is no longer than the section: a count
    // far beyond it would only add empty texts, up to billions of them.
    const platform::IniFile file = ReadLanguageFile(programFolder_, language_);
    auto entries = file.entries(L"Alarm");
    const long count = std::wcstol(file.string(L"Alarm", L"DLL_ALARM_COUNT").c_str(), nullptr, 10);
    // A missing, unreadable or negative count becomes 0 and gives an empty list. With a count of 5
    // and three entries in the section, the list gets 3 places.
    alarmTexts_.resize(static_cast<std::size_t>(std::clamp(count, 0L, static_cast<long>(entries.size()))));
    for (auto& [key, text] : entries) {
        // Keys count from 1 and the list from 0, so DLL_ALARM_3 fills place 2. In a list of 3,
        // DLL_ALARM_4 is skipped, as is the count's own key, which has no number after the prefix.
        const std::optional<int> number = NumberAfterPrefix(key, L"DLL_ALARM_");
        if (number && static_cast<std::size_t>(*number) <= alarmTexts_.size())
            alarmTexts_[static_cast<std::size_t>(*number - 1)] = std::move(text);
    }
    return static_cast<int>(alarmTexts_.size());
}

const wchar_t* CSystemController::GetAlarmText(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= alarmTexts_.size())
        return L"";
    return alarmTexts_[static_cast<std::size_t>(index)].c_str();
}

// The data folder is set even if a copy fails later, but stays as it was when the user's data path
// is not available. Null names are skipped and do not count as failures, and one failed copy does
// not stop the rest.
bool CSystemController::CopySysData(const wchar_t* const* names, int count)
{
    if (!GetUserDataPath(dataFolder_, Config().machine.machineType == 1 ? L"\\SystemData\\mill"
                                                                        : L"\\SystemData\\turn"))
        return false;
    bool copied = true;
    for (int i = 0; i < count; ++i) {
        if (names == nullptr || names[i] == nullptr)
            continue;
        const platform::fs::path target = platform::nativePath(dataFolder_ + L"\\" + names[i]);
        const platform::fs::path source = platform::nativePath(programFolder_ + L"\\" + names[i]);
        if (!platform::createFolders(target) || !platform::copyNoOverwrite(source, target))
            copied = false;
    }
    return copied;
}

// An existing file ends the call before any copy, so the user's own changes survive. The path in
// out is already set when the copy fails, so the result has to be checked before the file is
// relied on.
bool CSystemController::CopyFromProgramFolderOnce(std::wstring_view name, std::wstring& out) const
{
    if (!GetUserDataPath(out, L"\\" + std::wstring(name)))
        return false;
    const platform::fs::path target = platform::nativePath(out);
    std::error_code ec;
    if (platform::fs::exists(target, ec))
        return true;
    return platform::copyNoOverwrite(platform::nativePath(programFolder_ + L"\\" + std::wstring(name)), target);
}

// Built anew on each call, because the interpreter's system and the current folder can change in
// between. The pointer is good until the next call.
const wchar_t* CSystemController::CurSysPath()
{
    const wchar_t* system = Code_GetCurSysName();
    curSysPath_ = dataFolder_ + L"\\" + (system != nullptr ? system : L"") + L"\\ProgramFile";
    if (!currentFolder_.empty())
        curSysPath_ += L"\\" + currentFolder_;
    return curSysPath_.c_str();
}

std::wstring CSystemController::HelpFile() const
{
    return programFolder_ + (language_ != 0 ? L"\\UserManual_en.html" : L"\\UserManual_ch.html");
}

const wchar_t* CSystemController::ModeString() const
{
    if (mode_ < 0 || mode_ >= static_cast<int>(kModeNames.size()))
        return L"";
    return kModeNames[static_cast<std::size_t>(mode_)];
}

const wchar_t* AlarmText(int index)
{
    const CSystemController* system = conSysGetSysController();
    return system != nullptr ? system->GetAlarmText(index) : L"";
}

// subPath is appended as it stands, so it must bring its own leading backslash. Only the NCSimData
// folder is created here; the folders below it are left to the caller. On failure out is not
// touched.
bool GetUserDataPath(std::wstring& out, std::wstring_view subPath)
{
    const std::wstring appData = AppDataFolder();
    if (appData.empty())
        return false;
    const std::wstring root = appData + L"\\NCSimData";
    if (!platform::createFolders(platform::nativePath(root)))
        return false;
    out = root + std::wstring(subPath);
    return true;
}
