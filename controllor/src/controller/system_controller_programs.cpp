// The system controller's program list, program files and folder settings.
#include "controller/language_text.h"
#include <platform/message_format.h>
#include "controller/program_names.h"
#include "controller/system_controller.h"

#include <platform/codec.h>
#include <platform/ini.h>
#include <platform/notifier.h>
#include <platform/paths.h>

#include <algorithm>
#include <fstream>

namespace {

// The not-exist warning is cut to this many characters.
constexpr std::size_t kMaxNotExistText = 99;

// Nullopt means the file could not be read, while an empty file gives an empty text; CreateProgram
// treats both as a program still to be made.
std::optional<std::wstring> ReadProgramFile(const std::filesystem::path& file)
{
    const std::optional<std::string> bytes = platform::readFileBytes(file);
    if (!bytes)
        return std::nullopt;
    return platform::decodeProgramText(*bytes);
}

}  // namespace

std::wstring CSystemController::SystemFolder() const
{
    const wchar_t* system = Code_GetCurSysName();
    return dataFolder_ + L"\\" + (system != nullptr ? system : L"");
}

// The text is read into a local string instead of through LoadLanString, so a pointer a caller
// still holds from there is not overwritten by a warning.
void CSystemController::ShowNotExist(std::wstring_view what) const
{
    const std::wstring format = ReadLanguageText(programFolder_, language_, L"APP_WARNING_NOEXIST");
    platform::messageBox(platform::FormatMessageText(format, {what}, kMaxNotExistText));
}

void CSystemController::ShowWriteFailed() const
{
    platform::messageBox(ReadLanguageText(programFolder_, language_, L"APP_WRITEFAILED"));
}

namespace {

// The native path of a folder or file below root ("A", "\\A\\B\\O1.cnc")
// when every level is a plain name and it lies inside root with links
// resolved.
std::optional<std::filesystem::path> BelowRoot(const std::wstring& root, std::wstring_view relative)
{
    // Must come before any path is joined: it turns away relative paths whose levels are not plain
    // names.
    if (!IsFolderBelow(relative))
        return std::nullopt;
    // ProgramFileInside joins folder, backslash and file name, so without a current folder the
    // path starts with a backslash, as in "\O1.cnc".
    if (relative.front() == L'\\')
        relative.remove_prefix(1);
    // Splits off the last level, which is checked as an entry of its parent folder: "A\O1.cnc"
    // becomes the entry "O1.cnc" in root\A. Without a separator the parent is the root itself.
    const std::size_t last = relative.rfind(L'\\');
    if (last == std::wstring_view::npos)
        return platform::pathInsideRoot(root, root, relative);
    return platform::pathInsideRoot(root, root + L"\\" + std::wstring(relative.substr(0, last)),
                                    relative.substr(last + 1));
}

}  // namespace

// An empty folder skips the check, since it means "ProgramFile" itself. The old folder is replaced
// only after the new one has passed, so a refusal leaves later file lookups where they were.
bool CSystemController::SetCurFolder(std::wstring_view folder)
{
    if (!folder.empty() && !BelowRoot(SystemFolder() + L"\\ProgramFile", folder)) {
        ShowNotExist(folder);
        return false;
    }
    currentFolder_.assign(folder);
    return true;
}

int CSystemController::ReadPrgNameFile()
{
    return programs_.Read(platform::nativePath(SystemFolder() + L"\\dir.txt"));
}

bool CSystemController::WritePrgNameFile() const
{
    if (programs_.Write(platform::nativePath(SystemFolder() + L"\\dir.txt")))
        return true;
    ShowWriteFailed();
    return false;
}

// The number is in the list even when the write fails; false then says only that the file on disk
// is behind the list in memory.
bool CSystemController::PushBackCncNum(std::int32_t number)
{
    programs_.PushBack(number);
    return WritePrgNameFile();
}

std::int32_t CSystemController::GetCncNum(int index)
{
    const std::optional<std::int32_t> number = programs_.At(index);
    if (number)
        return *number;
    ShowNotExist(std::to_wstring(index));
    return -1;
}

// The two modes ask different things: the list can name a program that has no file, and a file can
// exist without being listed. The file is looked for in the current folder, and an error while
// looking counts as not found.
bool CSystemController::FindCNC2(std::int32_t number, bool inList)
{
    if (inList)
        return programs_.FindStepping(number);
    std::error_code ec;
    return std::filesystem::is_regular_file(ProgramFile(FormatProgramName(number)), ec);
}

// The list is written only when a number was really removed. False can therefore mean an absent
// number, which shows no message here, or a failed write, which does.
bool CSystemController::DelCncNumInArray(std::int32_t number)
{
    return programs_.Remove(number) && WritePrgNameFile();
}

// Only the list in memory changes, so the caller has to call WritePrgNameFile to keep the removal.
int CSystemController::DelCncNumInArrayByIndex(int index)
{
    if (programs_.RemoveAt(index))
        return 0;
    ShowNotExist(std::to_wstring(index));
    return -1;
}

// Only joins the parts and checks neither the name nor links. Code that creates, replaces or
// deletes by name goes through ProgramFileInside.
std::filesystem::path CSystemController::ProgramFile(std::wstring_view name) const
{
    return platform::nativePath(SystemFolder() + L"\\ProgramFile\\" + currentFolder_ + L"\\" + std::wstring(name) +
                                L".cnc");
}

std::optional<std::filesystem::path> CSystemController::ProgramFileInside(std::wstring_view name) const
{
    return BelowRoot(SystemFolder() + L"\\ProgramFile", currentFolder_ + L"\\" + std::wstring(name) + L".cnc");
}

// All refusals come before the disk is touched.
std::optional<std::wstring> CSystemController::CreateProgram(std::wstring_view name)
{
    if (!IsValidPrgName(name) || name.size() > kMaxCreatedNameLength)
        return std::nullopt;
    const std::optional<std::filesystem::path> file = ProgramFileInside(name);
    if (!file)
        return std::nullopt;
    std::optional<std::wstring> text = ReadProgramFile(*file);
    if (!text || text->empty()) {
        // Creates the file empty. The starting text is only returned, not saved, so the program
        // stays empty on disk until it is written.
        if (!platform::replaceFileAtomically(*file, {}))
            return std::nullopt;
        // For "O12" this gives "O12", a line feed and "%".
        text = std::wstring(name) + L"\n%";
    }
    // A name without a positive number after its first character leaves the last opened program
    // unchanged.
    const std::int32_t number = NumberAfterFirstCharacter(name);
    if (number > 0)
        programs_.SetLastOpened(number);
    return text;
}

const wchar_t* CSystemController::CreatCodeForChar(std::wstring_view name)
{
    createdText_ = CreateProgram(name);
    return createdText_ ? createdText_->c_str() : nullptr;
}

// The buffer is filled even when the program is refused, so it does not keep the text of an
// earlier program. The path is set in that case too, so it does not prove that the file exists.
ProgramWordTable* CSystemController::CreatCode(std::wstring_view name, int* buffer)
{
    Code_ClearBuffer(buffer);
    const std::optional<std::wstring> text = CreateProgram(name);
    const std::wstring path = ProgramFile(name).wstring();
    Code_CreateBufferFromString(buffer, path.c_str(), text ? text->c_str() : L"");
    return Code_GetFormatedStr(buffer);
}

// The size is in bytes on disk, which need not equal the number of characters after decoding.
std::int64_t CSystemController::GetCncCharLength(std::int32_t number) const
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(ProgramFile(FormatProgramName(number)), ec);
    return ec ? -1 : static_cast<std::int64_t>(size);
}

// Removes the file only; the list entry is removed separately by DelCncNumInArray. A file that
// does not exist gives false, as does one that cannot be removed.
bool CSystemController::DeleteCNCFile(std::wstring_view name) const
{
    if (!IsValidPrgName(name))
        return false;
    const std::optional<std::filesystem::path> file = ProgramFileInside(name);
    std::error_code ec;
    return file && std::filesystem::remove(*file, ec);
}

// A full path is taken as given, while a bare name has to be valid and lie inside "ProgramFile". A
// name that is not valid shows the not-exist warning; one that leads outside shows the
// write-failed message, like a failed write.
bool CSystemController::WriteFileForChar(std::wstring_view nameOrPath, std::wstring_view content, bool isPath)
{
    if (!isPath && !IsValidPrgName(nameOrPath)) {
        ShowNotExist(nameOrPath);
        return false;
    }
    const std::optional<std::filesystem::path> file =
        isPath ? platform::nativePath(nameOrPath) : ProgramFileInside(nameOrPath);
    if (file && platform::replaceFileAtomically(*file, platform::encodeAnsiText(content)))
        return true;
    ShowWriteFailed();
    return false;
}

bool CSystemController::WriteFile(std::wstring_view nameOrPath, bool isPath)
{
    if (!isPath && !IsValidPrgName(nameOrPath)) {
        ShowNotExist(nameOrPath);
        return false;
    }
    const std::optional<std::filesystem::path> file =
        isPath ? platform::nativePath(nameOrPath) : ProgramFileInside(nameOrPath);
    if (!file)
        return false;
    // Selects interpreter buffer 0, whose content is what gets written.
    int buffer = 0;
    return Code_WriteBuffer(&buffer, file->wstring().c_str()) != 0;
}

// Works on the text passed in and does not read the program file; the path only tells the buffer
// which program it holds. A null text counts as an empty one.
bool CSystemController::Analysis(int* buffer, std::wstring_view name, const wchar_t* text)
{
    if (!IsValidPrgName(name)) {
        ShowNotExist(name);
        return false;
    }
    const std::wstring path = ProgramFile(name).wstring();
    Code_CreateBufferFromString(buffer, path.c_str(), text != nullptr ? text : L"");
    return true;
}

const wchar_t* CSystemController::ReadProgramText(const std::filesystem::path& file)
{
    // Dropped before reading, so a file that cannot be read leaves no text instead of the previous
    // program's. Pointers from earlier reads end here.
    programText_.reset();
    programText_ = ReadProgramFile(file);
    return ProgramText();
}

const wchar_t* CSystemController::OpenFileForChar(std::wstring_view folder, std::wstring_view fileName,
                                                  std::wstring_view programName)
{
    // The name is joined to the folder below, so it has to be a single entry; one with separators
    // could lead to another folder. The old text is dropped here too, as after a failed read.
    if (!platform::isPlainName(fileName)) {
        programText_.reset();
        return nullptr;
    }
    const wchar_t* text = ReadProgramText(platform::nativePath(std::wstring(folder) + L"\\" + std::wstring(fileName)));
    // The last opened program changes only after a successful read, so it does not point to a
    // program whose text was never loaded.
    if (text != nullptr)
        programs_.SetLastOpened(NumberAfterFirstCharacter(programName));
    return text;
}

// Reads from "ProgramFile" itself, whatever the current folder is. The number has to be listed and
// the name valid, and either failure gives the same warning.
const wchar_t* CSystemController::OpenNCForChar(std::wstring_view programName, std::int32_t number)
{
    if (!programs_.Contains(number) || !IsValidPrgName(programName)) {
        ShowNotExist(programName);
        return nullptr;
    }
    return OpenFileForChar(SystemFolder() + L"\\ProgramFile", std::wstring(programName) + L".cnc", programName);
}

// Only the list is consulted; whether the file can be read is for ReadableProgramFile to find out.
bool CSystemController::SelectListedProgram(std::wstring_view name, std::int32_t number)
{
    if (programs_.FindIndex(number) < 0) {
        ShowNotExist(name);
        return false;
    }
    programs_.SetLastOpened(number);
    return true;
}

std::optional<std::filesystem::path> CSystemController::ReadableProgramFile(std::wstring_view folder,
                                                                            std::wstring_view name,
                                                                            bool isPath) const
{
    if (isPath || IsValidPrgName(name)) {
        const std::filesystem::path file =
            isPath ? platform::nativePath(std::wstring(folder) + L"\\" + std::wstring(name)) : ProgramFile(name);
        std::error_code ec;
        // Opening the file shows whether reading is permitted. The regular-file test comes first,
        // so that a folder does not pass.
        if (std::filesystem::is_regular_file(file, ec) && std::ifstream(file, std::ios::binary).is_open())
            return file;
    }
    ShowNotExist(name);
    return std::nullopt;
}

// The result speaks only about the path, not about the read: after a failed read ProgramText is
// null although true may be returned. "C:\NC\O1.cnc" gives the folder "C:\NC" and true; "\O1.cnc"
// and "O1.cnc" both give an empty folder and false.
bool CSystemController::InstantTracedCncCode(std::wstring_view path, std::wstring_view name)
{
    ReadProgramText(platform::nativePath(path));
    instantName_.assign(name);
    const std::size_t lastSeparator = path.find_last_of(L'\\');
    instantFolder_.assign(path.substr(0, lastSeparator == std::wstring_view::npos ? 0 : lastSeparator));
    return lastSeparator != std::wstring_view::npos && lastSeparator > 0;
}

bool CSystemController::WriteFolderInfo(std::wstring_view section, std::wstring_view key,
                                        std::wstring_view value) const
{
    if (platform::writeProfileString(platform::nativePath(SystemFolder() + L"\\folder.ini"), section, key, value))
        return true;
    ShowWriteFailed();
    return false;
}

int CSystemController::ReadFolderInfo(std::wstring_view section, std::wstring_view key, wchar_t* out,
                                      int count) const
{
    if (out == nullptr || count <= 0)
        return 0;
    const std::wstring value =
        platform::getProfileString(platform::nativePath(SystemFolder() + L"\\folder.ini"), section, key);
    // Leaves room for the terminator: with a count of 4, "12345" is cut to "123" and 3 is
    // returned.
    const std::size_t length = std::min(value.size(), static_cast<std::size_t>(count - 1));
    std::copy_n(value.begin(), length, out);
    out[length] = L'\0';
    return static_cast<int>(length);
}
