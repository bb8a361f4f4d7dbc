// The program list and program files, kept in the fake's temporary folder:
// "O<number>.cnc" files and "dir.txt" with one number a line.
#include "fake_state.h"

#include <controllor/con.h>
#include <platform/codec.h>
#include <platform/paths.h>

#include <algorithm>
#include <cwctype>

using namespace fakecon_panel;

namespace {

// Keeps a list of program numbers and their files, and moves text between those files, buffer 0
// and plain strings. The list in memory is sorted and free of duplicates as far as AddProgram
// fills it, and WriteList saves it after a change. Names are turned into numbers by NumberOf and
// numbers into file paths by this function, which pads to four digits: 7 becomes "O0007.cnc".
// Listing a number and having a file are separate matters, so some exports look at the list,
// others at the disk. The helpers that take the state expect the caller to hold its lock.
std::filesystem::path ProgramFile(State& state, int number)
{
    wchar_t name[32];
    std::swprintf(name, 32, L"O%04d.cnc", number);
    return CurrentProgramFolder(state) / name;
}

void WriteList(State& state)
{
    // One number a line without the letter or zeros: programs 1 and 20 become "1", a line break,
    // "20" and a line break.
    std::string bytes;
    for (int number : state.programs) bytes += std::to_string(number) + '\n';
    // The list goes to ProgramFolder, whereas the program files go to CurrentProgramFolder, so
    // changing the current folder does not by itself select another list.
    platform::replaceFileAtomically(ProgramFolder(state) / "dir.txt", bytes);
}

// The number of "O1234" (or of a bare "1234"); -1 when it is no program name.
int NumberOf(const wchar_t* name)
{
    if (!name) return -1;
    std::wstring_view text(name);
    if (!text.empty() && (text[0] == L'O' || text[0] == L'o')) text.remove_prefix(1);
    // The four-character limit is applied after one leading letter O is removed, so the result
    // stays within 0 to 9999 and cannot overflow. "O" alone and "12345" are refused.
    if (text.empty() || text.size() > 4) return -1;
    int number = 0;
    for (wchar_t c : text) {
        if (!std::iswdigit(static_cast<wint_t>(c))) return -1;
        // For "O0012" the digits give 0, 0, 1 and then 1 * 10 + 2 = 12, so "O0012", "o12" and "12"
        // all name the same program.
        number = number * 10 + (c - L'0');
    }
    return number;
}

void AddProgram(State& state, int number)
{
    // Adding a number twice leaves one entry. Sorting after each insertion keeps the positions
    // that conSysGetCncNum uses in number order.
    if (std::find(state.programs.begin(), state.programs.end(), number) == state.programs.end()) {
        state.programs.push_back(number);
        std::sort(state.programs.begin(), state.programs.end());
    }
    WriteList(state);
}

ProgramWordTable* LoadProgram(State& state, int number)
{
    const auto bytes = platform::readFileBytes(ProgramFile(state, number));
    // A file that cannot be read returns before anything is changed, so buffer 0 and the last
    // opened number survive a failed load.
    if (!bytes) return nullptr;
    FillBuffer(state.buffers[0], platform::decodeAnsiText(*bytes));
    state.lastOpened = number;
    return &state.buffers[0];
}

std::string BufferText(const ProgramWordTable& table)
{
    std::wstring text;
    for (const auto& line : table.Lines()) {
        // The blank goes before every word but the first, so the words "G01", "X5" and ";" are
        // written as "G01 X5 ;" with no blank at the end.
        for (size_t i = 0; i < line.size(); ++i) text += (i ? L" " : L"") + line[i];
        text += L'\n';
    }
    return platform::wideToUtf8(text);
}

}  // namespace

extern "C" {

void conSysSetCurFolder(const wchar_t* folder)
{
    Call(__func__, folder);
    State& state = S();
    Lock lock(state.m);
    // A null folder is stored as an empty text. Nothing is created or checked on disk here.
    state.currentFolder = folder ? folder : L"";
}

int conSysWriteFolderInfo(const wchar_t* section, const wchar_t* key, const wchar_t* value)
{
    Call(__func__, section, key, value);
    State& state = S();
    Lock lock(state.m);
    if (!section || !key) return 0;
    // The line break between section and key keeps pairs apart that would otherwise join to the
    // same text, such as "ab" with "c" and "a" with "bc". conSysReadFolderInfo has to build the
    // key in the same way.
    state.folderInfo[std::wstring(section) + L"\n" + key] = value ? value : L"";
    return 1;
}

int conSysReadFolderInfo(const wchar_t* section, const wchar_t* key, wchar_t* out, int capacity)
{
    // The out buffer is not logged, since its contents are not yet written at this point.
    Call(__func__, section, key, capacity);
    State& state = S();
    Lock lock(state.m);
    if (!out || capacity <= 0) return 0;
    std::wstring value;
    if (section && key) {
        const auto found = state.folderInfo.find(std::wstring(section) + L"\n" + key);
        if (found != state.folderInfo.end()) value = found->second;
    }
    // One place is kept for the closing zero: a value of 5 characters with capacity 4 copies 3,
    // puts the zero at index 3 and returns 3. The check above guarantees a capacity of at least 1.
    // A missing entry gives an empty text and 0.
    const std::size_t copied = std::min(value.size(), static_cast<std::size_t>(capacity - 1));
    value.copy(out, copied);
    out[copied] = L'\0';
    return static_cast<int>(copied);
}

int conSysGetCncCharLength(int* number)
{
    Call(__func__, number);
    State& state = S();
    Lock lock(state.m);
    if (!number) return -1;
    std::error_code ec;
    const auto size = std::filesystem::file_size(platform::resolveCaseInsensitive(ProgramFile(state, *number)), ec);
    // This is the file's size in bytes, not a count of decoded characters. A missing file sets the
    // error code instead of throwing, and is answered with -1.
    return ec ? -1 : static_cast<int>(size);
}

// Any file of the name in the current folder, listed or not.
ProgramWordTable* conSysDirectOpenNCForFormattedStr(const wchar_t* folder, const wchar_t* name, unsigned char isPath)
{
    Call(__func__, folder, name, isPath);
    State& state = S();
    Lock lock(state.m);
    if (!name) return nullptr;
    std::filesystem::path path;
    if (isPath)
        path = platform::nativePath(std::wstring(folder ? folder : L"") + L"\\" + name);
    else
        path = CurrentProgramFolder(state) / (platform::wideToUtf8(name) + ".cnc");
    const auto bytes = platform::readFileBytes(path);
    if (!bytes) return nullptr;
    FillBuffer(state.buffers[0], platform::decodeAnsiText(*bytes));
    // A name that is no program number still loads, but leaves the last opened number alone:
    // "O0012" sets 12, "TEST" sets nothing.
    if (const int number = NumberOf(name); number >= 0) state.lastOpened = number;
    return &state.buffers[0];
}

int conSysReadPrgNameFile()
{
    Call(__func__);
    State& state = S();
    Lock lock(state.m);
    // Answers the length of the list in memory; no file is read.
    return static_cast<int>(state.programs.size());
}

void conSysWritePrgNameFile()
{
    Call(__func__);
    State& state = S();
    Lock lock(state.m);
    WriteList(state);
}

int conSysGetCncSize()
{
    Call(__func__);
    State& state = S();
    Lock lock(state.m);
    return static_cast<int>(state.programs.size());
}

int conSysGetCncNum(int* index)
{
    Call(__func__, index);
    State& state = S();
    Lock lock(state.m);
    const int size = static_cast<int>(state.programs.size());
    if (!index || size == 0) return -1;
    // -9999 steps to the next program and wraps at the end: with three programs, position 2 goes
    // to (2 + 1) % 3 = 0. From -1, the value left by a deletion, the step lands on the first.
    // Other values select that position directly, and one outside the list answers -1 without
    // moving.
    if (*index == -9999)
        state.currentProgram = (state.currentProgram + 1) % size;
    else if (*index >= 0 && *index < size)
        state.currentProgram = *index;
    else
        return -1;
    return state.programs[static_cast<size_t>(state.currentProgram)];
}

unsigned char conSysFindCNC(int number)
{
    Call(__func__, number);
    State& state = S();
    Lock lock(state.m);
    return std::find(state.programs.begin(), state.programs.end(), number) != state.programs.end() ? 1 : 0;
}

int conSysGetNextPrgName()
{
    Call(__func__);
    State& state = S();
    Lock lock(state.m);
    const int size = static_cast<int>(state.programs.size());
    if (size == 0) return -1;
    state.currentProgram = (state.currentProgram + 1) % size;
    return state.programs[static_cast<size_t>(state.currentProgram)];
}

// A nonzero inList searches the list. A null or zero one asks whether the file exists in the
// current folder, listed or not.
unsigned char conSysFindCNC2(int* number, unsigned char* inList)
{
    Call(__func__, number, inList);
    State& state = S();
    Lock lock(state.m);
    if (!number) return 0;
    if (inList && *inList)
        return std::find(state.programs.begin(), state.programs.end(), *number) != state.programs.end() ? 1 : 0;
    std::error_code ec;
    return std::filesystem::exists(ProgramFile(state, *number), ec) ? 1 : 0;
}

int conSysFindCncIndex(int* number)
{
    Call(__func__, number);
    State& state = S();
    Lock lock(state.m);
    if (!number) return -1;
    const auto found = std::find(state.programs.begin(), state.programs.end(), *number);
    if (found == state.programs.end()) return -1;
    // The search also selects: a program that is found becomes the current one, from which
    // conSysGetNextPrgName goes on. A failed search keeps the selection.
    state.currentProgram = static_cast<int>(found - state.programs.begin());
    return state.currentProgram;
}

void conSysPushBackCncNum(int* number)
{
    Call(__func__, number);
    State& state = S();
    Lock lock(state.m);
    if (number) AddProgram(state, *number);
}

unsigned char conSysDelCncNumInArray(int* number)
{
    Call(__func__, number);
    State& state = S();
    Lock lock(state.m);
    if (!number) return 0;
    const auto found = std::find(state.programs.begin(), state.programs.end(), *number);
    if (found == state.programs.end()) return 0;
    state.programs.erase(found);
    // Positions after the erased entry shift down, so the selection is dropped and the next step
    // starts at the first program. The program's file stays on disk; conSysDeleteCNCFile removes
    // that.
    state.currentProgram = -1;
    WriteList(state);
    return 1;
}

int conSysGetLastOpenedCNC()
{
    Call(__func__);
    State& state = S();
    Lock lock(state.m);
    return state.lastOpened;
}

void conSysSetLastOpenedCNC(int number)
{
    Call(__func__, number);
    State& state = S();
    Lock lock(state.m);
    state.lastOpened = number;
}

unsigned char conSysIsValidPrgName(const wchar_t* name)
{
    Call(__func__, name);
    // Needs no lock because it judges the form of the name alone and touches no state. A valid
    // name need not belong to an existing program.
    return NumberOf(name) >= 0 ? 1 : 0;
}

int conSysDeleteCNCFile(const wchar_t* name)
{
    Call(__func__, name);
    State& state = S();
    Lock lock(state.m);
    const int number = NumberOf(name);
    std::error_code ec;
    // Removes the file but leaves the number in the list, the counterpart of
    // conSysDelCncNumInArray. The answer is 0 when there was no file to remove.
    return number >= 0 && std::filesystem::remove(ProgramFile(state, number), ec) ? 1 : 0;
}

// A new program: its file holds the name, buffer 0 (or the given one) too.
ProgramWordTable* conSysCreatCode(const wchar_t* name, int* buffer)
{
    Call(__func__, name, buffer);
    State& state = S();
    Lock lock(state.m);
    const int number = NumberOf(name);
    const int index = BufferIndex(buffer);
    // Name and buffer are both checked before the file is written, so a refused call leaves disk
    // and buffers untouched.
    if (number < 0 || index < 0) return nullptr;
    wchar_t text[16];
    std::swprintf(text, 16, L"O%04d", number);
    // A file already there for this number is replaced. The number does not enter the list; that
    // takes conSysPushBackCncNum.
    platform::replaceFileAtomically(ProgramFile(state, number), platform::wideToUtf8(text));
    ProgramWordTable& table = state.buffers[static_cast<size_t>(index)];
    FillBuffer(table, text);
    return &table;
}

void conSysWriteFile(const wchar_t* pathOrName, unsigned char isPath)
{
    Call(__func__, pathOrName, isPath);
    State& state = S();
    Lock lock(state.m);
    if (!pathOrName) return;
    // The source is buffer 0, so the MDI buffer cannot be saved through this call. Saving under a
    // program name does not list the number.
    const std::string text = BufferText(state.buffers[0]);
    if (isPath) {
        platform::replaceFileAtomically(platform::wideToUtf8(pathOrName), text);
    } else if (const int number = NumberOf(pathOrName); number >= 0) {
        platform::replaceFileAtomically(ProgramFile(state, number), text);
    }
}

ProgramWordTable* conSysOpenNCForFormattedStr(const wchar_t* name, int number, unsigned char isPath)
{
    Call(__func__, name, number, isPath);
    State& state = S();
    Lock lock(state.m);
    // The number has to be listed even if its file exists. The name and isPath are logged but play
    // no part in the choice.
    if (std::find(state.programs.begin(), state.programs.end(), number) == state.programs.end()) return nullptr;
    return LoadProgram(state, number);
}

ProgramWordTable* conSysOpenFile(const wchar_t* folder, const wchar_t* file, const wchar_t* header,
                                 unsigned char* isPath, unsigned char* keep)
{
    Call(__func__, folder, file, header, isPath, keep);
    State& state = S();
    Lock lock(state.m);
    if (!file) return nullptr;
    std::filesystem::path path = platform::wideToUtf8(file);
    // A given folder takes precedence over the program folder below. With std::filesystem an
    // absolute file replaces the folder in this join.
    if (folder && *folder) path = std::filesystem::path(platform::wideToUtf8(folder)) / path;
    // Not a path: the program's file in the current folder.
    if (isPath && !*isPath && !(folder && *folder)) path = CurrentProgramFolder(state) / (path.string() + ".cnc");
    const auto bytes = platform::readFileBytes(path);
    if (!bytes) return nullptr;
    std::wstring text = platform::decodeAnsiText(*bytes);
    // The header becomes the first line, ahead of the file's own text, in the buffer and not in
    // the file. It is also what decides the last opened number below: a header of "O0012" sets 12,
    // and a null one sets nothing.
    if (header && *header) text = std::wstring(header) + L"\n" + text;
    FillBuffer(state.buffers[0], text);
    if (const int number = NumberOf(header); number >= 0) state.lastOpened = number;
    return &state.buffers[0];
}

}  // extern "C"

namespace {

// The text the *ForChar openers hand out; valid until the next such call.
std::wstring& CharText()
{
    static std::wstring text;
    return text;
}

const wchar_t* HandOut(const std::filesystem::path& path)
{
    const auto bytes = platform::readFileBytes(path);
    // A failed read returns before the assignment, so a text handed out earlier keeps its
    // contents.
    if (!bytes) return nullptr;
    CharText() = platform::decodeAnsiText(*bytes);
    return CharText().c_str();
}

}  // namespace

// Hands out the file's text without touching buffer 0 or the last opened number. The name is just
// logged.
const wchar_t* conSysOpenFileForChar(const wchar_t* folder, const wchar_t* file, const wchar_t* name)
{
    Call(__func__, folder, file, name);
    State& state = S();
    Lock lock(state.m);
    if (!file) return nullptr;
    std::filesystem::path path = platform::wideToUtf8(file);
    if (folder && *folder) path = std::filesystem::path(platform::wideToUtf8(folder)) / path;
    return HandOut(path);
}

const wchar_t* conSysOpenNCForChar(const wchar_t* name, int number)
{
    Call(__func__, name, number);
    State& state = S();
    Lock lock(state.m);
    // Any number from 0 up is tried on disk without asking the list, unlike
    // conSysOpenNCForFormattedStr.
    if (number < 0) return nullptr;
    const wchar_t* text = HandOut(ProgramFile(state, number));
    if (text) state.lastOpened = number;
    return text;
}

void conSysWriteFileForChar(const wchar_t* pathOrName, const wchar_t* text, unsigned char isPath)
{
    Call(__func__, pathOrName, text, isPath);
    State& state = S();
    Lock lock(state.m);
    if (!pathOrName || !text) return;
    const std::string bytes = platform::wideToUtf8(text);
    if (isPath) {
        // Writing by path leaves the program list alone, even when the path leads to a program
        // file.
        platform::replaceFileAtomically(platform::wideToUtf8(pathOrName), bytes);
    } else if (const int number = NumberOf(pathOrName); number >= 0) {
        platform::replaceFileAtomically(ProgramFile(state, number), bytes);
        // Writing by program name also lists the number and saves the list, which conSysWriteFile
        // does not do. An unusable name writes nothing.
        AddProgram(state, number);
    }
}

// A new program's starting text: the file's text when it has one, else its
// name and "%" (the file made empty). Valid until the next creation.
const wchar_t* conSysCreatCodeForChar(const wchar_t* name)
{
    Call(__func__, name);
    State& state = S();
    Lock lock(state.m);
    const int number = NumberOf(name);
    if (number < 0) return nullptr;
    // Kept apart from CharText, so opening another file does not overwrite a text handed out here.
    static std::wstring created;
    const std::filesystem::path file = ProgramFile(state, number);
    const auto bytes = platform::readFileBytes(file);
    created = bytes ? platform::decodeAnsiText(*bytes) : std::wstring();
    // A missing file and an empty one are treated alike. For "O0012" the caller gets "O0012", a
    // line break and "%", while the file itself stays empty until the text is written back.
    if (created.empty()) {
        platform::replaceFileAtomically(file, std::string());
        created = std::wstring(name) + L"\n%";
    }
    // Program 0 is created like the others but does not become the last opened one.
    if (number > 0) state.lastOpened = number;
    return created.c_str();
}
