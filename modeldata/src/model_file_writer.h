#pragma once
// Writes one carried model into the output folder and reports its full name.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quillon {

// "<application data>/NCSimData/adm"; nullopt when the system gives no
// absolute application-data folder.
std::optional<std::filesystem::path> OutputFolder();

// The file name in name when it is one plain name, after at most one leading
// separator; nullopt for anything that could lead elsewhere.
std::optional<std::string> PlainFileName(std::wstring_view name);

// Writes bytes as the named file of the output folder, atomically. pathBuf
// (1024 wide characters) gets the full name tried, or stays empty when none
// could be formed. True when the whole file was written.
bool WriteModelFile(std::string_view bytes, const wchar_t* name, wchar_t* pathBuf);

}  // namespace quillon
