// Tokenizing program text into lines of words.
#include <lomdrak/Lomdrak.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::vector<std::wstring>>;

// Each call fills a fresh table, so no lines carry over between checks. The result is returned by
// value and outlives the local table.
Lines Tokenize(const std::wstring& text) {
    ProgramWordTable table;
    table.Tokenize(text.c_str());
    return table.Lines();
}

// Passes true for the end-of-block flag, which is why every expected list below closes with a ";"
// word, even for an empty line.
std::vector<std::wstring> Scan(const std::wstring& line) {
    std::vector<std::wstring> words;
    ProgramWordTable::ScanWords(line, words, true);
    return words;
}

}  // namespace

// A minus is judged by what stands before it: in "X10-5" it stays inside the address word, but
// after a variable ("#1-#2") or a function name ("SIN-1") it is a word of its own. A ";" in the
// text gives a word and does not suppress the final one.
TEST(ScanWords, CutsALineIntoWords) {
    const struct {
        const wchar_t* line;
        std::vector<std::wstring> words;
    } cases[] = {
        {L"G01X10.5 Y-2", {L"G01", L"X10.5", L"Y-2", L";"}},
        {L"#1=#2+[#3*2]", {L"#1", L"=", L"#2", L"+", L"[", L"#3", L"*", L"2", L"]", L";"}},
        {L"#1-#2", {L"#1", L"-", L"#2", L";"}},
        {L"X10-5", {L"X10-5", L";"}},
        {L"goto10", {L"Goto", L"10", L";"}},
        {L"gOTO", {L"GOTO", L";"}},
        {L"g1x2", {L"G1", L"X2", L";"}},
        {L"N10 (ROUGH CUT)", {L"N10", L"(ROUGH CUT)", L";"}},
        {L"G01 (open comment; X1", {L"G01", L"(open comment; X1", L";"}},
        {L"IF[#1GT0]GOTO5", {L"IF", L"[", L"#1", L"GT", L"0", L"]", L"GOTO", L"5", L";"}},
        {L"SIN-1", {L"SIN", L"-", L"1", L";"}},
        {L"G1;X2", {L"G1", L";", L"X2", L";"}},
        {L"%", {L";"}},
        {L"", {L";"}},
        {L"\tX1!\"$&'):<>?\\^_`{|}~\u00E9Y2", {L"X1", L"Y2", L";"}},
        {L"a,b/c", {L"A", L",", L"B", L"/", L"C", L";"}},
        {L"@1", {L"@1", L";"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Scan(c.line), c.words) << "line: " << std::string(c.line, c.line + wcslen(c.line));
    }
}

// The comment has 302 characters: the expected first word is "(" and 255 letters, and the rest,
// with the closing ")", must not turn up as further words.
TEST(ScanWords, CutsCommentsAt256CharactersAndKeepsEveryDigit) {
    const std::wstring comment = L"(" + std::wstring(300, L'A') + L")";
    const auto words = Scan(comment);
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0], comment.substr(0, 256));

    EXPECT_EQ(Scan(L"X1234567890123.456789"), (std::vector<std::wstring>{L"X1234567890123.456789", L";"}));
}

TEST(ScanWords, WithoutEndOfBlockAddsNoFinalWord) {
    std::vector<std::wstring> words;
    ProgramWordTable::ScanWords(L"X1 Y2", words, false);
    EXPECT_EQ(words, (std::vector<std::wstring>{L"X1", L"Y2"}));
}

TEST(Tokenize, CutsLinesAtLineEnds) {
    EXPECT_EQ(Tokenize(L"M"), (Lines{{L"M", L";"}}));
    // A line feed ends one line and opens the next even when nothing follows, so n of them give n
    // + 1 lines, the last holding just ";".
    EXPECT_EQ(Tokenize(L"O0001\n"), (Lines{{L"O0001", L";"}, {L";"}}));
    EXPECT_EQ(Tokenize(L"O0001\n\n"), (Lines{{L"O0001", L";"}, {L";"}, {L";"}}));
    // The closing "%" gets no ";" here, while ScanWords given "%" drops it and adds ";". The mark
    // is therefore a matter for Tokenize.
    EXPECT_EQ(Tokenize(L"O0001\r\nG01\r\n%"), (Lines{{L"O0001", L";"}, {L"G01", L";"}, {L"%"}}));
    // A line that begins with "%" is the end-of-tape mark alone.
    EXPECT_EQ(Tokenize(L"%\nG01\n%X1;\n"), (Lines{{L"%"}, {L"G01", L";"}, {L"%"}, {L";"}}));
    // Two CRs in a row make one break with no empty line between, unlike two line feeds.
    EXPECT_EQ(Tokenize(L"A\r\rB"), (Lines{{L"A", L";"}, {L"B", L";"}}));
    EXPECT_EQ(Tokenize(L"A\rB"), (Lines{{L"A", L";"}, {L"B", L";"}}));
    EXPECT_EQ(Tokenize(L"A\r"), (Lines{{L"A", L";"}}));  // a CR at the very end ends nothing
}

// Success returns the table's own address and refusal returns null; the line count of 1 shows that
// the "G01" line survived both refusals.
TEST(Tokenize, NullOrEmptyTextLeavesTheTableAlone) {
    ProgramWordTable table;
    ASSERT_EQ(table.Tokenize(L"G01"), &table);
    EXPECT_EQ(table.Tokenize(nullptr), nullptr);
    EXPECT_EQ(table.Tokenize(L""), nullptr);
    EXPECT_EQ(table.LineCount(), 1);
}

TEST(WordTable, ReadersAnswerEmptyOutsideTheTable) {
    ProgramWordTable table;
    table.Tokenize(L"N10 G01\nX1");
    // The three words are N10, G01 and the added ";", so index 3 is the first one past the end.
    // There Word answers with a null pointer, where WordAt gives an empty string.
    EXPECT_EQ(table.WordCount(0), 3);
    EXPECT_EQ(table.WordCount(2), 0);
    EXPECT_EQ(table.WordCount(-1), 0);
    EXPECT_EQ(table.Word(0, 3), nullptr);
    EXPECT_EQ(table.WordAt(1, 0), L"X1");
    EXPECT_EQ(table.WordAt(5, 0), L"");
    EXPECT_EQ(table.WordAt(0, -1), L"");
}
