// Editing a word table at a cursor: insert, replace (alter) and delete.
#include <lomdrak/Lomdrak.h>

#include "buffers/program_buffer.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using Lines = std::vector<std::vector<std::wstring>>;

// "G1 X1 ;|M30 ;": lines split at "|", words at blanks.
Lines L(std::wstring_view text) {
    // Starts with one open line. The "|" added to the text closes the last word and line, and
    // opens one line too many, which is dropped at the end. So "G1 ;|M30 ;" gives two lines of two
    // words each.
    Lines lines(1);
    std::wstring word;
    for (wchar_t c : std::wstring(text) + L"|") {
        if (c == L' ' || c == L'|') {
            if (!word.empty()) lines.back().push_back(word);
            word.clear();
            if (c == L'|') lines.emplace_back();
        } else {
            word += c;
        }
    }
    lines.pop_back();
    return lines;
}

// Lines are appended as they stand, so the texts in the tables below spell out each ";" as a word
// of its own.
ProgramWordTable Table(std::wstring_view text) {
    ProgramWordTable table;
    for (auto& line : L(text)) table.AppendLine(std::move(line));
    return table;
}

struct Cursor {
    int line;
    int column;
    bool operator==(const Cursor&) const = default;
};

// Lets a failed check print the cursor as (line, column) instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Cursor& c) { return out << "(" << c.line << ", " << c.column << ")"; }

struct InsertCase {
    const wchar_t* before;
    Cursor cursor;
    const wchar_t* text;
    const wchar_t* after;
    Cursor cursorAfter;
};

}  // namespace

// What the text does depends on the word under the cursor. On an end of block it goes to the front
// of the next block, or becomes a new last line after the final ";". On another word it goes
// behind that word, and a start without a letter is joined to it, so 23 on X1 gives X123. Each ";"
// in the text closes a block, and the words after the cursor follow the last piece.
TEST(EditInsert, FollowsTheCursorAndTheEndsOfBlockInTheText) {
    const InsertCase cases[] = {
        // On the end of a block.
        {L"G1 X1 ;|M30 ;", {0, 2}, L";", L"G1 X1 ;|; |M30 ;", {1, 0}},
        {L"G1 X1 ;|M30 ;", {1, 1}, L"X5", L"G1 X1 ;|M30 ;|X5 ;", {2, 0}},
        {L"G1 X1 ;|M30 ;", {0, 2}, L"X5 Y6", L"G1 X1 ;|X5 Y6 M30 ;", {1, 3}},
        {L"G1 X1 ;|M30 ;", {0, 2}, L"A;", L"G1 X1 ;|A ;|M30 ;", {1, 1}},
        {L"G1 X1 ;|M30 ;", {0, 2}, L"A;B", L"G1 X1 ;|A ;|B M30 ;", {2, 2}},
        {L"G1 X1 ;|M30 ;", {0, 2}, L";A;B", L"G1 X1 ;|A ;|B ;|M30 ;", {2, 1}},
        {L"G1 X1 ;", {0, 2}, L"A;B", L"G1 X1 ;|A ;|B ;", {2, 1}},
        // On another word.
        {L"G1 X1 Y1 ;|M30 ;", {0, 1}, L";", L"G1 X1 ;|Y1 ;|M30 ;", {0, 2}},
        {L"G1 X1 Y1 ;|M30 ;", {0, 1}, L"23", L"G1 X123 Y1 ;|M30 ;", {0, 1}},
        {L"G1 X1 Y1 ;|M30 ;", {0, 1}, L"2.5", L"G1 X12.5 Y1 ;|M30 ;", {0, 1}},
        {L"G1 X1 Y1 ;|M30 ;", {0, 1}, L"5 Z3", L"G1 X15 Z3 Y1 ;|M30 ;", {0, 2}},
        {L"G1 X1 Y1 ;|M30 ;", {0, 0}, L"Z2 F100", L"G1 Z2 F100 X1 Y1 ;|M30 ;", {0, 2}},
        {L"G1 X1 Y1 ;|M30 ;", {0, 1}, L"A;B", L"G1 X1 A ;|B Y1 ;|M30 ;", {0, 3}},
        {L"G1 X1 Y1 ;|M30 ;", {0, 1}, L"A;B;C", L"G1 X1 A ;|B ;|C Y1 ;|M30 ;", {1, 1}},
        {L"G1 X1 Y1 ;|M30 ;", {0, 1}, L";A;B", L"G1 X1 ;|A ;|B Y1 ;|M30 ;", {2, 2}},
        {L"G1 X1 Y1 ;|M30 ;", {0, 1}, L"5;A", L"G1 X15 ;|A Y1 ;|M30 ;", {1, 2}},
        // Text that inserts nothing.
        {L"G1 X1 ;", {0, 0}, L"", L"G1 X1 ;", {0, 0}},
        {L"G1 X1 ;", {0, 0}, L"X1)(", L"G1 X1 ;", {0, 0}},
        {L"G1 X1 ;", {0, 0}, L")", L"G1 X1 ;", {0, 0}},
        {L"G1 X1 ;", {3, 0}, L"X5", L"G1 X1 ;", {3, 0}},
        {L"G1 X1 ;", {0, 7}, L"X5", L"G1 X1 ;", {0, 7}},
    };
    for (const auto& c : cases) {
        ProgramWordTable table = Table(c.before);
        // A copy, because InsertAtCursor moves the cursor it is given, and the message below still
        // needs the place where it started.
        Cursor cursor = c.cursor;
        table.InsertAtCursor(c.text, cursor.line, cursor.column);
        // Narrows the text character by character, which is enough for the ASCII texts of the
        // table.
        const std::string label(c.text, c.text + wcslen(c.text));
        EXPECT_EQ(table.Lines(), L(c.after)) << "insert '" << label << "' at " << c.cursor;
        EXPECT_EQ(cursor, c.cursorAfter) << "insert '" << label << "' at " << c.cursor;
    }
}

TEST(EditInsert, IntoAnEmptyTableMakesTheOnlyLine) {
    ProgramWordTable table;
    int line = 4;
    int column = 2;
    table.InsertAtCursor(L"G1 X1", line, column);
    EXPECT_EQ(table.Lines(), L(L"G1 X1 ;"));
    EXPECT_EQ(line, 4);  // the cursor is left as it was
}

// The new text takes the place of the word at the cursor, and the rest of the block follows its
// last piece: A;B;C on X1 gives G1 A, then B, then C Y1. Replacing an end of block removes the
// break, so the next block moves up. The final ";" is the exception: Y2 goes in front of it and
// the program stays closed.
TEST(EditReplace, ReplacesTheWordOrCutsBlocksAtEachEndOfBlock) {
    const struct {
        const wchar_t* before;
        Cursor cursor;
        const wchar_t* text;
        const wchar_t* after;
    } cases[] = {
        {L"G1 X1 Y1 ;|M30 ;", {0, 1}, L"X2", L"G1 X2 Y1 ;|M30 ;"},
        {L"G1 X1 Y1 ;|M30 ;", {0, 1}, L"X2 Z3", L"G1 X2 Z3 Y1 ;|M30 ;"},
        {L"G1 X1 ;|M30 ;", {0, 2}, L"Y2", L"G1 X1 Y2 M30 ;"},  // an end of block joins
        {L"G1 X1 ;|M30 ;", {1, 1}, L"Y2", L"G1 X1 ;|M30 Y2 ;"},
        {L"G1 X1 Y1 ;|M30 ;", {0, 1}, L"A;B;C", L"G1 A ;|B ;|C Y1 ;|M30 ;"},
        {L"X1 Y1 ;|M30 ;", {0, 0}, L"A;B", L"A ;|B Y1 ;|M30 ;"},
        {L"G1 X1 ;|M30 ;", {0, 1}, L"A;", L"G1 A ;|M30 ;"},
        {L"G1 X1 ;|M30 ;", {0, 1}, L";", L"G1 ;|M30 ;"},
        {L"G1 X1 Y1 ;", {0, 1}, L"A;B", L"G1 A ;|B Y1 ;"},
        {L"G1 X1 ;", {0, 1}, L"A;B", L"G1 A ;|B ;"},
        {L";|M30 ;", {0, 0}, L"A;B", L"A ;|B M30 ;"},
        // Nothing to do.
        {L"G1 X1 ;", {0, 1}, L"", L"G1 X1 ;"},
        {L"G1 X1 ;", {1, 0}, L"X2", L"G1 X1 ;"},
        {L"G1 X1 ;", {0, -1}, L"X2", L"G1 X1 ;"},
    };
    for (const auto& c : cases) {
        ProgramWordTable table = Table(c.before);
        // The cursor goes in as constant values and is not moved, so there is no position to check
        // afterwards.
        table.ReplaceAtCursor(c.text, c.cursor.line, c.cursor.column);
        const std::string label(c.text, c.text + wcslen(c.text));
        EXPECT_EQ(table.Lines(), L(c.after)) << "replace by '" << label << "' at " << c.cursor;
    }
}

// The cursor keeps its place and so comes to stand on whatever moved up: after X1 is deleted, (0,
// 1) is the ";". Deleting an end of block joins the next block to this one, and an empty block
// disappears. A cursor outside the table changes nothing.
TEST(EditDelete, RemovesAWordAndJoinsBlocksAtAnEndOfBlock) {
    const struct {
        const wchar_t* before;
        Cursor cursor;
        const wchar_t* after;
        Cursor cursorAfter;
    } cases[] = {
        {L"G1 X1 ;|M30 ;", {0, 1}, L"G1 ;|M30 ;", {0, 1}},
        {L"G1 X1 ;|M30 ;", {0, 2}, L"G1 X1 M30 ;", {0, 2}},
        {L"G1 X1 ;|M30 ;", {1, 1}, L"G1 X1 ;|M30 ;", {1, 1}},  // the program's final ";" stays
        {L";|M30 ;", {0, 0}, L"M30 ;", {0, 0}},
        {L"G1 ;|;", {0, 1}, L"G1 ;", {0, 1}},
        {L"G1 ;", {4, 4}, L"G1 ;", {4, 4}},
    };
    for (const auto& c : cases) {
        ProgramWordTable table = Table(c.before);
        Cursor cursor = c.cursor;
        table.DeleteAtCursor(cursor.line, cursor.column);
        EXPECT_EQ(table.Lines(), L(c.after)) << "delete at " << c.cursor;
        EXPECT_EQ(cursor, c.cursorAfter) << "delete at " << c.cursor;
    }
}

TEST(EditExports, TheProgramNumberWordIsNeverReplacedOrDeleted) {
    ScratchFolder folder;
    std::ofstream(folder / "O0001.cnc") << "O0001\nG1 X1\nM30";
    int slot = 0;
    bool keep = true;
    const std::wstring path = folder.wide("O0001.cnc");
    Code_CreateBuffer(&slot, path.c_str(), L"O0001", &keep);
    // Taken after the buffer has been created, so the comparison below covers the two edits only.
    const std::filesystem::file_time_type written = std::filesystem::last_write_time(folder / "O0001.cnc");

    int line = 0;
    int column = 0;
    // A refused edit still returns the table and not null, so the return value does not tell
    // whether anything changed. Only the word itself does.
    ProgramWordTable* table = Code_EditReplace(&slot, L"O0002", &line, &column);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->WordAt(0, 0), L"O0001");
    table = Code_EditDelete(&slot, &line, &column);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->WordAt(0, 0), L"O0001");
    EXPECT_EQ(std::filesystem::last_write_time(folder / "O0001.cnc"), written);  // not saved

    // The buffer is marked edited all the same: its text is rebuilt from now on.
    EXPECT_STREQ(Code_GetCodeStr(&slot), L"O0001;\nG1X1;\nM30;\n");

    line = 1;
    column = 1;
    // The cursor stands on X1, so Y2 goes in behind it and the cursor moves on to the new word in
    // column 2.
    table = Code_EditInsert(&slot, L"Y2", &line, &column);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(line, 1);
    EXPECT_EQ(column, 2);
    // Opened as binary so that the line ends are compared exactly as they were written.
    std::ifstream in(folder / "O0001.cnc", std::ios::binary);
    std::ostringstream saved;
    saved << in.rdbuf();
    // An accepted edit is saved at once. The file form differs from the buffer's text: no ";", a
    // carriage return and line feed between lines, and nothing after the last one.
    EXPECT_EQ(saved.str(), "O0001\r\nG1X1Y2\r\nM30");
    // The buffer is held by the library under its slot number and not by the test, so it has to be
    // given up by hand.
    Code_ClearBuffer(&slot);
}
