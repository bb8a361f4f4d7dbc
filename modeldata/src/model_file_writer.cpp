/*
 * Writes a block of bytes as one file below the user's application data folder and reports the
 * file's full name. WriteModelFile settles folder and name first, then fills the caller's buffer,
 * and only then touches the disk. A refused name therefore changes nothing there, while a failed
 * write still leaves the intended path in the buffer.
 */
#include "model_file_writer.h"

#include <platform/codec.h>
#include <platform/paths.h>

#include <algorithm>

namespace quillon {
namespace {

constexpr std::size_t kPathBufferLength = 1024;

void CopyToBuffer(const std::wstring& text, wchar_t* buffer) {
    const std::size_t length = std::min(text.size(), kPathBufferLength - 1);
    std::copy_n(text.data(), length, buffer);
    buffer[length] = L'\0';
}

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

}  // namespace

std::optional<std::filesystem::path> OutputFolder() {
    const std::filesystem::path data = platform::appDataFolder();
    // A relative folder would make the output depend on the current directory.
    if (!data.is_absolute()) return std::nullopt;
    return data / "NCSimData" / "adm";
}

std::optional<std::string> PlainFileName(std::wstring_view name) {
    // Only one separator is dropped: "\nm.x" becomes "nm.x", while "\\nm.x" keeps one and is
    // refused below.
    if (!name.empty() && IsSeparator(name.front())) name.remove_prefix(1);
    if (name.empty() || name == L"." || name == L"..") return std::nullopt;
    if (std::any_of(name.begin(), name.end(), [](wchar_t c) { return IsSeparator(c) || c == L'\0'; }))
        return std::nullopt;
    return platform::wideToUtf8(name);
}

bool WriteModelFile(std::string_view bytes, const wchar_t* name, wchar_t* pathBuf) {
    if (!pathBuf) return false;
    // Emptied before the other checks, so each later refusal leaves a valid empty string.
    pathBuf[0] = L'\0';
    if (!name) return false;
    const std::optional<std::filesystem::path> folder = OutputFolder();
    const std::optional<std::string> fileName = PlainFileName(name);
    if (!folder || !fileName) return false;
    const std::filesystem::path file = *folder / *fileName;
    CopyToBuffer(platform::utf8ToWide(file.string()), pathBuf);
    if (!platform::createFolders(*folder)) return false;
    return platform::replaceFileAtomically(file, bytes);
}

}  // namespace quillon
