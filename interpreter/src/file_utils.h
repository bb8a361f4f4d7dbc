#pragma once
// Whole-file and raw table-file reading and writing, creation of missing
// folders, and the program folder. Paths are Windows-form wide texts
// (backslashes or slashes); a relative path is taken from the current folder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace lomdrak {

// The native path of a Windows-form path (relative: from the current folder).
std::filesystem::path NativeFilePath(std::wstring_view path);

// The file's bytes with each CR LF turned into LF; nullopt when the file
// cannot be read.
std::optional<std::string> ReadWholeFile(std::wstring_view path);
// Replaces the file (path in UTF-8) with text, each LF written as CR LF.
// False when it could not be written; the old file then stays.
bool WriteTextFile(std::string_view path, std::string_view text);

// Creates the file's folders, then reads up to size bytes of the file into
// buffer. A missing file leaves the buffer unchanged (false).
bool ReadTableFile(std::wstring_view path, void* buffer, int size);
// Creates the file's folders and replaces the file with size bytes of data.
// Nothing (false) when data is null, size is not positive or path is empty.
bool WriteTableFile(std::wstring_view path, const void* data, int size);

// Creates every missing folder along path; a last component with an
// extension is a file name and is not created. False when a component names
// a drive that does not exist (see IsNonRemovableDrive).
bool CreateFolders(std::wstring_view path);
// There are no drive letters here: every drive ("C:", "d:\") is the root of
// the one file system, which is not removable. Any other text holding a colon
// names no drive.
bool IsNonRemovableDrive(std::wstring_view drive);

// The folder of the running program's executable, without a trailing
// separator.
std::wstring GetProgramFolder();
// Program folder + "\" + relative.
std::wstring MakeProgramPath(std::wstring_view relative);

}  // namespace lomdrak
