/*
 * Turns a program file into text and a word table back into a file. Reading falls through to
 * creating the file only when no text came out of it, and that step is guarded by a folder check
 * and a name check. Both writes replace the file through platform::replaceFileAtomically.
 */
#include "program_file.h"

#include "../file_utils.h"
#include "../text_utils.h"

#include <platform/codec.h>
#include <platform/paths.h>

#include <cerrno>
#include <cwctype>
#include <filesystem>
#include <system_error>

namespace lomdrak {

namespace fs = std::filesystem;

// The first dot ends the stem, so O12.NC passes, while O1.A.B fails on the second dot in its
// extension. A lone O, a lowercase o and a trailing dot are refused too.
bool IsProgramFileName(std::wstring_view name) {
    const size_t dot = name.find(L'.');
    const std::wstring_view stem = name.substr(0, dot);
    if (stem.size() < 2 || stem[0] != L'O') return false;
    for (size_t i = 1; i < stem.size(); ++i) {
        if (stem[i] < L'0' || stem[i] > L'9') return false;
    }
    if (dot == std::wstring_view::npos) return true;
    const std::wstring_view extension = name.substr(dot + 1);
    if (extension.empty()) return false;
    for (wchar_t c : extension) {
        if (c > 0x7F || !std::iswalnum(static_cast<wint_t>(c))) return false;
    }
    return true;
}

namespace {

bool MayCreateProgramFile(const fs::path& file, std::wstring_view programFolder) {
    if (programFolder.empty()) return false;
    std::error_code ec;
    // Resolving both paths first lets different spellings of one folder compare equal; a subfolder
    // still differs and is refused.
    const fs::path folder = fs::weakly_canonical(NativeFilePath(programFolder), ec);
    if (ec) return false;
    const fs::path parent = fs::weakly_canonical(file.parent_path(), ec);
    if (ec || parent != folder) return false;
    return IsProgramFileName(ToWide(file.filename().string()));
}

}  // namespace

std::optional<std::wstring> ReadProgramFile(std::wstring_view path, const std::optional<std::wstring>& header,
                                            std::wstring_view programFolder) {
    if (const auto bytes = platform::readFileBytes(NativeFilePath(path)); bytes && !bytes->empty()) {
        std::wstring text = platform::decodeProgramText(*bytes);
        if (!text.empty()) {
            if (!header || text.front() == L'O') return text;
            // Only the returned text gets the header; the file stays as it is.
            return *header + L"\n" + text;
        }
    }
    const fs::path file = NativeFilePath(path);
    if (!MayCreateProgramFile(file, programFolder)) return std::nullopt;
    const std::string bytes = header ? ToNarrow(*header) : std::string();
    if (!platform::replaceFileAtomically(file, bytes)) return std::nullopt;
    // Without a header the file is created empty and the answer is still none.
    return header;
}

int WriteProgramFile(std::wstring_view path, const ProgramWordTable& table) {
    const auto& lines = table.Lines();
    if (lines.empty()) return 1;
    std::wstring text;
    for (size_t i = 0; i < lines.size(); ++i) {
        const bool lastLine = i + 1 == lines.size();
        for (const std::wstring& word : lines[i]) {
            // {G0, X1, ;} followed by {M30, ;} is written as G0X1, CR LF, M30.
            if (word == L";") {
                if (!lastLine) text += L"\r\n";
            } else {
                text += word;
            }
        }
        // A "%" line has no end-of-block word: without its own line break the
        // next line would be read back as part of it.
        if (!lastLine && (lines[i].empty() || lines[i].back() != L";")) text += L"\r\n";
    }
    std::error_code ec;
    if (!platform::replaceFileAtomically(NativeFilePath(path), ToNarrow(text), ec)) {
        // A failure that left no code must not come out as 0, which means written.
        return ec.value() != 0 ? ec.value() : EIO;
    }
    return 0;
}

}  // namespace lomdrak
