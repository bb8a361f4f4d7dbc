#include "trace_printer.h"

#include <platform/codec.h>

#include <cstdio>

namespace {

void AppendNumber(std::string& line, double value) {
    if (value == 0.0) value = 0.0;  // no "-0.000000"
    char text[64];
    std::snprintf(text, sizeof text, " %.6f", value);
    line += text;
}

std::string Narrow(const wchar_t* text) {
    return text != nullptr ? platform::wideToUtf8(text) : std::string();
}

}  // namespace

std::string MotionLine(int sequenceNumber, int lineIndex, short kind, const double values[12], double feed) {
    std::string line = "M " + std::to_string(sequenceNumber) + " " + std::to_string(lineIndex) + " " +
                       std::to_string(kind);
    for (int i = 0; i < 12; ++i) AppendNumber(line, values[i]);
    AppendNumber(line, feed);
    return line;
}

std::string ErrorLine(const wchar_t* programName, int lineIndex, int sequenceNumber, const wchar_t* text) {
    return "E " + Narrow(programName) + " " + std::to_string(lineIndex) + " " + std::to_string(sequenceNumber) + " " +
           Narrow(text);
}

std::string PathLine(int block, const ToolPathElement& element) {
    std::string line = "P " + std::to_string(block) + " " + std::to_string(element.style.kind) + " " +
                       std::to_string(element.style.count);
    for (const VECTOR3D& point : element.points) {
        AppendNumber(line, point.x);
        AppendNumber(line, point.y);
        AppendNumber(line, point.z);
    }
    return line;
}
