/*
 * Builds trace lines by appending to the caller's string, which keeps what it already holds. The
 * line functions write a letter and then the fields in order; small helpers format the numbers
 * into stack buffers with to_chars, so the result does not depend on the locale, and turn wide
 * text into UTF-8.
 */
#include "trace_printer.h"

#include <platform/codec.h>

#include <charconv>

namespace {

// Room for any double in fixed notation with six decimals (DBL_MAX has 309
// digits before the point).
constexpr int kNumberRoom = 400;

// Puts the separating space in front of the number itself, so callers add none: 1.5 becomes "
// 1.500000".
void AppendNumber(std::string& out, double value) {
    if (value == 0.0) value = 0.0;  // no "-0.000000"
    char text[kNumberRoom];
    text[0] = ' ';
    const auto result = std::to_chars(text + 1, text + sizeof text, value, std::chars_format::fixed, 6);
    out.append(text, result.ptr);
}

// A 64-bit long takes at most 20 characters with its sign, so 24 are enough. to_chars writes no
// terminator, hence the append up to ptr.
void AppendInteger(std::string& out, long value) {
    char text[24];
    const auto result = std::to_chars(text, text + sizeof text, value);
    out.append(text, result.ptr);
}

// Null adds nothing, but the caller's separators stay, so the field is left empty.
void AppendNarrow(std::string& out, const wchar_t* text) {
    if (text != nullptr) out += platform::wideToUtf8(text);
}

}  // namespace

void AppendMotionLine(std::string& out, int sequenceNumber, int lineIndex, short kind, const double values[12],
                      double feed) {
    out += "M ";
    AppendInteger(out, sequenceNumber);
    out += ' ';
    AppendInteger(out, lineIndex);
    out += ' ';
    AppendInteger(out, kind);
    for (int i = 0; i < 12; ++i) AppendNumber(out, values[i]);
    AppendNumber(out, feed);
    out += '\n';
}

void AppendErrorLine(std::string& out, const wchar_t* programName, int lineIndex, int sequenceNumber,
                     const wchar_t* text) {
    out += "E ";
    AppendNarrow(out, programName);
    out += ' ';
    AppendInteger(out, lineIndex);
    out += ' ';
    AppendInteger(out, sequenceNumber);
    out += ' ';
    AppendNarrow(out, text);
    out += '\n';
}

void AppendPathLine(std::string& out, int block, const ToolPathElement& element) {
    out += "P ";
    AppendInteger(out, block);
    out += ' ';
    AppendInteger(out, element.style.kind);
    out += ' ';
    AppendInteger(out, element.style.count);
    for (const VECTOR3D& point : element.points) {
        AppendNumber(out, point.x);
        AppendNumber(out, point.y);
        AppendNumber(out, point.z);
    }
    out += '\n';
}
