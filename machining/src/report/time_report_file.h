#pragma once
// The machining-time report as a file the user keeps: an html page a browser
// shows or a plain text file, chosen by the file's extension (any case).
// The text is UTF-16LE with a byte-order mark; the report's own CR LF line
// ends stay as they are.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The file's bytes, or nothing for an extension other than html or txt.
// In html the report is escaped, so that a program name cannot add markup.
std::optional<std::string> TimeReportFileBytes(const std::filesystem::path& file, std::wstring_view report);

// Writes the file whole or leaves it as it was; false for an unknown
// extension or a file that cannot be written.
bool WriteTimeReportFile(const std::filesystem::path& file, std::wstring_view report);
