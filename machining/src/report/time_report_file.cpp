/*
 * Turns the report text into the bytes of an html or text file and writes them. The extension
 * picks the format, html text is escaped and wrapped in a body element, and both formats end as
 * UTF-16LE with a byte-order mark. Building the bytes is separate from writing, so an unknown
 * extension is refused before the disk is touched.
 */
#include "report/time_report_file.h"

#include <platform/codec.h>
#include <platform/paths.h>

#include <cwctype>

namespace {

enum class ReportFormat { Html, Text, Unknown };

ReportFormat FormatOf(const std::filesystem::path& file) {
    std::wstring extension = file.extension().wstring();
    for (wchar_t& c : extension) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    if (extension == L".html") return ReportFormat::Html;
    if (extension == L".txt") return ReportFormat::Text;
    return ReportFormat::Unknown;
}

// Each character is replaced once in a single pass, so the & of an inserted entity is not escaped
// again: "a<b&c" becomes "a&lt;b&amp;c".
std::wstring EscapedForHtml(std::wstring_view text) {
    std::wstring escaped;
    escaped.reserve(text.size());
    for (const wchar_t c : text) {
        switch (c) {
            case L'&': escaped += L"&amp;"; break;
            case L'<': escaped += L"&lt;"; break;
            case L'>': escaped += L"&gt;"; break;
            default: escaped += c; break;
        }
    }
    return escaped;
}

}  // namespace

std::optional<std::string> TimeReportFileBytes(const std::filesystem::path& file, std::wstring_view report) {
    switch (FormatOf(file)) {
        case ReportFormat::Html:
            return platform::wideToUtf16le(L"<body>" + EscapedForHtml(report) + L"</body>", true);
        case ReportFormat::Text: return platform::wideToUtf16le(report, true);
        case ReportFormat::Unknown: break;
    }
    return std::nullopt;
}

bool WriteTimeReportFile(const std::filesystem::path& file, std::wstring_view report) {
    const std::optional<std::string> bytes = TimeReportFileBytes(file, report);
    // Without bytes the && stops here and an existing file is not replaced.
    return bytes && platform::replaceFileAtomically(file, *bytes);
}
