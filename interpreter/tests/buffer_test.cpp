// Program buffers, program files and the buffer exports.
#include <lomdrak/Lomdrak.h>

#include "buffers/program_buffer.h"
#include "buffers/program_file.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace lomdrak;

namespace {

using Lines = std::vector<std::vector<std::wstring>>;

}  // namespace

// A header is added as a line of its own, so "%\r\nG01 X1\r\n" read with O0001 begins
// "O0001\n%\n". Without a header the text comes back as it is, apart from CR LF turning into LF.
TEST(ProgramFile, ReadPrefixesTheHeaderWhenTheTextDoesNotBeginWithO) {
    ScratchFolder folder;
    WriteBytes(folder / "O0001.cnc", "%\r\nG01 X1\r\n");
    EXPECT_EQ(ReadProgramFile(folder.wide("O0001.cnc"), L"O0001", folder.wide()), L"O0001\n%\nG01 X1\n");
    EXPECT_EQ(ReadProgramFile(folder.wide("O0001.cnc"), std::nullopt, folder.wide()), L"%\nG01 X1\n");
    // The number in the file wins over the different header O0009, so the header neither doubles
    // nor replaces it. A last line without a break also comes back without one.
    WriteBytes(folder / "O0002.cnc", "O0002\nM30");
    EXPECT_EQ(ReadProgramFile(folder.wide("O0002.cnc"), L"O0009", folder.wide()), L"O0002\nM30");
}

TEST(ProgramFile, ReadDecodesGb18030WhenTheFileIsNotUtf8) {
    ScratchFolder folder;
    // B3 is a UTF-8 continuation byte with no lead byte before it, so the text fails as UTF-8 and
    // the reader has to turn to the other encoding.
    WriteBytes(folder / "O0003.cnc", "O0003 (\xB3\xCC\xD0\xF2)\r\n");  // "程序"
    EXPECT_EQ(ReadProgramFile(folder.wide("O0003.cnc"), std::nullopt, folder.wide()), L"O0003 (程序)\n");
}

TEST(ProgramFile, MissingProgramIsCreatedOnlyInTheProgramFolderUnderAProgramName) {
    ScratchFolder folder;
    std::filesystem::create_directory(folder / "other");
    // The header serves twice here: it is the answer and also the whole content of the new file.
    EXPECT_EQ(ReadProgramFile(folder.wide("O0002.cnc"), L"O0002", folder.wide()), L"O0002");
    EXPECT_EQ(ReadBytes(folder / "O0002.cnc"), "O0002");

    // With no header there is nothing to return, yet the file is still made, so nullopt does not
    // mean that the disk was left untouched.
    EXPECT_EQ(ReadProgramFile(folder.wide("O0004.cnc"), std::nullopt, folder.wide()), std::nullopt);
    EXPECT_TRUE(std::filesystem::exists(folder / "O0004.cnc"));  // created empty

    // Outside the program folder, or not a program name: nothing is created.
    EXPECT_EQ(ReadProgramFile(folder.wide("other/O0005.cnc"), L"O0005", folder.wide()), std::nullopt);
    EXPECT_EQ(ReadProgramFile(folder.wide("../O0006.cnc"), L"O0006", folder.wide("other")), std::nullopt);
    EXPECT_EQ(ReadProgramFile(folder.wide("notes.txt"), L"O0007", folder.wide()), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(folder / "other" / "O0005.cnc"));
    EXPECT_FALSE(std::filesystem::exists(folder / "O0006.cnc"));
    EXPECT_FALSE(std::filesystem::exists(folder / "notes.txt"));
}

// A name is a capital O, at least one digit and, if wanted, a dot with an extension. "O0001."
// fails because nothing follows the dot, and "O0001.c/d" because a separator would make the name
// part of a path.
TEST(ProgramFile, ProgramNames) {
    EXPECT_TRUE(IsProgramFileName(L"O0001.cnc"));
    EXPECT_TRUE(IsProgramFileName(L"O12"));
    EXPECT_FALSE(IsProgramFileName(L"O"));
    EXPECT_FALSE(IsProgramFileName(L"o0001.cnc"));
    EXPECT_FALSE(IsProgramFileName(L"O00a1.cnc"));
    EXPECT_FALSE(IsProgramFileName(L"O0001."));
    EXPECT_FALSE(IsProgramFileName(L"O0001.c/d"));
}

TEST(ProgramFile, WriteJoinsWordsAndBreaksLinesAtEndsOfBlock) {
    ScratchFolder folder;
    ProgramWordTable table;
    // Both a line break and a ";" end a block, so "G01 X1 ; Y2" becomes two lines in the file. The
    // words of a block are joined without spaces, and CR LF goes between lines but not after the
    // last one.
    table.Tokenize(L"O0001\nG01 X1 ; Y2\nM30 (程序)");
    ASSERT_EQ(WriteProgramFile(folder.wide("O0001.cnc"), table), 0);
    EXPECT_EQ(ReadBytes(folder / "O0001.cnc"), "O0001\r\nG01X1\r\nY2\r\nM30(\xE7\xA8\x8B\xE5\xBA\x8F)");

    // A "%" line keeps its own line, wherever it stands.
    table.Tokenize(L"%\nO0001\n%\n");
    // A "%" gets no ";" of its own, unlike the other lines. The break after the second "%" leaves
    // an empty last line, held as a lone ";". That line is what gives the written file its closing
    // CR LF; "O0001\n%" has none and ends on the "%".
    ASSERT_EQ(table.Lines(), (Lines{{L"%"}, {L"O0001", L";"}, {L"%"}, {L";"}}));
    ASSERT_EQ(WriteProgramFile(folder.wide("O0001.cnc"), table), 0);
    EXPECT_EQ(ReadBytes(folder / "O0001.cnc"), "%\r\nO0001\r\n%\r\n");
    table.Tokenize(L"O0001\n%");
    ASSERT_EQ(WriteProgramFile(folder.wide("O0001.cnc"), table), 0);
    EXPECT_EQ(ReadBytes(folder / "O0001.cnc"), "O0001\r\n%");

    // An empty table is refused with a non-zero result before any file appears.
    EXPECT_NE(WriteProgramFile(folder.wide("O0002.cnc"), ProgramWordTable()), 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "O0002.cnc"));
    // A plain file stands where the path needs a folder, so opening the target must fail and the
    // writer has to report it.
    WriteBytes(folder / "blocker", "a file, not a folder");
    EXPECT_NE(WriteProgramFile(folder.wide("blocker/O0003.cnc"), table), 0);
}

TEST(ProgramBuffer, CreateFromFilePutsTheHeaderLineFirst) {
    ScratchFolder folder;
    WriteBytes(folder / "O0001.cnc", "%\nG01 X1\n");
    ProgramBuffer buffer;
    buffer.CreateFromFile(folder.wide("O0001.cnc"), L"O0001", true);
    EXPECT_EQ(buffer.Folder(), folder.wide());
    EXPECT_EQ(buffer.Name(), L"O0001.cnc");
    // The prefixed text is "O0001\n%\nG01 X1\n". Its final break leaves an empty fourth piece,
    // which is the lone ";" at the end.
    EXPECT_EQ(buffer.Table().Lines(), (Lines{{L"O0001", L";"}, {L"%"}, {L"G01", L"X1", L";"}, {L";"}}));

    // The same buffer is loaded again, so this also shows that a load replaces the earlier lines
    // instead of adding to them.
    buffer.CreateFromFile(folder.wide("O0002.cnc"), L"O0002", true);  // missing
    EXPECT_EQ(buffer.Table().Lines(), (Lines{{L"O0002", L";"}}));
    EXPECT_EQ(ReadBytes(folder / "O0002.cnc"), "O0002");

    // A file that may not be created still shows its header.
    buffer.CreateFromFile(folder.wide("X.cnc"), L"O0003", true);
    EXPECT_EQ(buffer.Table().Lines(), (Lines{{L"O0003", L";"}}));
    // The table holds the header although no text was read, so a caller must be ready for null
    // here even when there are lines to show.
    EXPECT_EQ(buffer.GetText(), nullptr);
}

TEST(ProgramBuffer, TextIsRebuiltFromTheWordsOnceEdited) {
    ProgramBuffer buffer;
    buffer.SetText(L"O0001\nG01 X1", L"%");
    EXPECT_STREQ(buffer.GetText(), L"O0001\nG01 X1");
    int line = 1;
    int column = 1;
    buffer.InsertText(L"Y2", line, column);  // no path: nothing is saved
    EXPECT_TRUE(buffer.Edited());
    // Before the edit the text came back as it was set, with its space and without the "%". Now
    // the spaces are gone, the blocks end in ";" and the "%" given to SetText closes the text.
    EXPECT_STREQ(buffer.GetText(), L"O0001;\nG01X1Y2;\n%");
}

TEST(ProgramBuffer, PathAndNNumbers) {
    ProgramBuffer buffer;
    buffer.SetPath(L"C:\\data\\O0001.cnc");
    EXPECT_EQ(buffer.Folder(), L"C:\\data");
    EXPECT_EQ(buffer.Name(), L"O0001.cnc");
    buffer.SetPath(L"O0002.cnc");  // no separator: nothing changes
    EXPECT_EQ(buffer.Name(), L"O0001.cnc");

    // The number counts only at the start of a line: "N0025X1" gives 25 without needing a space,
    // while "G01 N30" gives 0. An empty line, a lone N and a line past the end also give 0.
    buffer.SetText(L"N10 G01\nN0025X1\nG01 N30\n\nN", L"");
    EXPECT_EQ(buffer.GetNNumber(0), 10);
    EXPECT_EQ(buffer.GetNNumber(1), 25);
    EXPECT_EQ(buffer.GetNNumber(2), 0);
    EXPECT_EQ(buffer.GetNNumber(3), 0);
    EXPECT_EQ(buffer.GetNNumber(4), 0);
    EXPECT_EQ(buffer.GetNNumber(9), 0);
}

TEST(ProgramBuffer, EveryEditWritesTheFile) {
    ScratchFolder folder;
    WriteBytes(folder / "O0001.cnc", "O0001\nG01 X1\nM30\n");
    ProgramBuffer buffer;
    buffer.CreateFromFile(folder.wide("O0001.cnc"), L"O0001", true);
    int line = 1;
    int column = 0;
    buffer.DeleteWord(line, column);
    EXPECT_EQ(ReadBytes(folder / "O0001.cnc"), "O0001\r\nX1\r\nM30\r\n");
}

TEST(BufferExports, SlotsLinesAndColumnsOutOfRangeGiveEmptyAnswers) {
    int bad = 2;
    int negative = -1;
    int zero = 0;
    int far = 1000;
    EXPECT_EQ(Code_GetFormatedStr(&bad), nullptr);
    EXPECT_EQ(Code_BufferLineCount(&bad), 0);
    EXPECT_EQ(Code_BufferColCount(&negative, &zero), 0);
    EXPECT_EQ(Code_GetCodeStr(&bad), nullptr);
    EXPECT_STREQ(Code_GetNCName(&bad), L"");
    EXPECT_STREQ(Code_GetFolder(&negative), L"");
    EXPECT_EQ(Code_GetNNum(&bad, &zero), 0);
    // The result is dereferenced at once, so even a slot out of range must yield a pointer to an
    // empty string and not null.
    EXPECT_EQ(*Code_GetKey(&bad, &zero, &zero), L"");
    EXPECT_EQ(Code_EditInsert(&bad, L"X1", &zero, &zero), nullptr);
    EXPECT_EQ(Code_WriteBuffer(&bad, L"/tmp/x"), 1);
    // These two calls return nothing to compare; the test is that they come back at all for a slot
    // out of range.
    Code_ClearBuffer(&bad);
    Code_ResetBuffer(&negative);
    EXPECT_EQ(Code_GetFormatedStr(nullptr), nullptr);

    ScratchFolder folder;
    const std::wstring path = folder.wide() + L"\\O0001.cnc";
    Code_CreateBufferFromString(&zero, path.c_str(), L"O0001\nG01 X1");
    EXPECT_EQ(Code_BufferLineCount(&zero), 2);
    EXPECT_EQ(Code_BufferColCount(&zero, &far), 0);
    EXPECT_EQ(Code_BufferItemStr(&zero, &far, &zero), nullptr);
    EXPECT_STREQ(Code_BufferItemStr(&zero, &zero, &zero), L"O0001");
    EXPECT_EQ(*Code_GetKey(&zero, &zero, &far), L"");
    EXPECT_STREQ(Code_GetNCName(&zero), L"O0001.cnc");
    EXPECT_EQ(Code_GetFolder(&zero), folder.wide());
    int line = 5;
    int column = 0;
    ASSERT_NE(Code_EditDelete(&zero, &line, &column), nullptr);  // nothing deleted
    EXPECT_EQ(Code_BufferLineCount(&zero), 2);

    Code_ClearBuffer(&zero);
    // A cleared buffer has two kinds of empty answer: null for the formatted text and for an item,
    // but an empty string for the code text.
    EXPECT_EQ(Code_GetFormatedStr(&zero), nullptr);
    EXPECT_EQ(Code_BufferItemStr(&zero, &zero, &zero), nullptr);
    EXPECT_STREQ(Code_GetCodeStr(&zero), L"");  // edited once: rebuilt from the (empty) table
    EXPECT_STREQ(Code_GetNCName(&zero), L"O0001.cnc");  // the path stays
}

TEST(BufferExports, AnalyzeKeepsOneTableUntilTheNextCall) {
    ProgramWordTable* first = Code_Analyze(L"G01 X1\nM30");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->LineCount(), 2);
    EXPECT_EQ(Code_Analyze(L""), nullptr);
    EXPECT_EQ(Code_Analyze(nullptr), nullptr);
    // The new result sits at the old address, and the pointer from the first call now shows one
    // line instead of two. A caller must therefore finish with a table before analyzing again. The
    // empty and null texts in between gave null without replacing the table object.
    EXPECT_EQ(Code_Analyze(L"X"), first);
    EXPECT_EQ(first->LineCount(), 1);
}
