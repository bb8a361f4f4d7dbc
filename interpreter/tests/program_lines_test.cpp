// Cutting a program text into lines, with N labels and the END search.
#include "program/line_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Cuts a text with ProgramLineSource and copies each line into a string of its own, so the result
// stays valid after the local source is gone. The null second argument means that no abort flag is
// watched.
std::vector<std::wstring> LinesOf(const std::wstring& text) {
    const ProgramLineSource source(text, nullptr);
    std::vector<std::wstring> lines;
    for (int i = 0; i < source.LineCount(); ++i) lines.emplace_back(source.Line(i));
    return lines;
}

// A final line feed leaves one more, empty line, and an empty text still counts as one line.
// Blanks at the start of the text are dropped, but a tab opening a later line and a carriage
// return before a line feed stay in the line.
TEST(ProgramLines, AreCutAtLineFeedsOnly) {
    struct Case {
        std::wstring text;
        std::vector<std::wstring> lines;
    };
    const Case cases[] = {
        {L"G00X0\nM30", {L"G00X0", L"M30"}},
        {L"G00X0\nM30\n", {L"G00X0", L"M30", L""}},
        {L"X", {L"X"}},
        {L"", {L""}},
        {L"   ", {L""}},
        {L"  G01 X1\n\tG02", {L"G01 X1", L"\tG02"}},
        {L"G01\r\nG02", {L"G01\r", L"G02"}},
    };
    for (const Case& c : cases) EXPECT_EQ(LinesOf(c.text), c.lines) << std::string(c.text.begin(), c.text.end());
}

TEST(ProgramLines, LabelsNameTheLastLineCarryingThem) {
    const ProgramLineSource source(L"N10 G01 X1\nG00\nN10 G01 X2\nN20\nM30", nullptr);
    EXPECT_EQ(source.FindLabel(10), 2);
    EXPECT_EQ(source.FindLabel(20), 3);
    EXPECT_EQ(source.FindLabel(0), 4);  // lines without an N word share label 0
    EXPECT_EQ(source.FindLabel(30), -1);
}

TEST(ProgramLines, EndSearchFindsTheNumberAnywhereFromTheLineOn) {
    const ProgramLineSource source(L"WHILE [1 EQ 1] DO1\nEND12\nEND1\nEND1", nullptr);
    EXPECT_EQ(source.FindEnd(1, 0), 1);  // "END1" is also in "END12"
    EXPECT_EQ(source.FindEnd(1, 2), 2);
    // "END12" does not contain "END2", so nothing matches and the result is -1.
    EXPECT_EQ(source.FindEnd(2, 0), -1);
}

TEST(ProgramLines, AnAbortStopsTheCollection) {
    const std::atomic<bool> abort{true};
    const ProgramLineSource source(L"G01 X1\nG01 X2", &abort);
    EXPECT_EQ(source.LineCount(), 0);
    // Asking for a line beyond the count gives an empty line.
    EXPECT_EQ(source.Line(0), L"");
}

}  // namespace
