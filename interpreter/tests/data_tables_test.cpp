// The data tables through their exports: files and their layouts, cells,
// work coordinates, the parameter, and the switch between controls.
#include <algorithm>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <thread>
#include <vector>

#include <lomdrak/Lomdrak.h>

#include <sys/wait.h>
#include <unistd.h>

#include "data/file_set.h"

#include <testing/file_size_limit.h>

#include "data_test_folder.h"

namespace {

// Every helper below takes the table number by value, so an export is handed the address of that
// copy and not of these globals.
unsigned kOffsets = DataToolOffsets;
unsigned kCoordinates = DataWorkCoordinates;
unsigned kParameter = DataParameter;
unsigned kVariables = DataMacroVariables;

double Get(unsigned table, int row, int column) { return Code_GetDataValue(&table, &row, &column); }
void Set(unsigned table, int row, int column, double value) { Code_SetDataValue(&table, &row, &column, &value); }
// Answers the cell's new value, or 0.0 when the cell is outside its table, so a 0.0 alone does not
// tell a refusal from a sum of zero.
double Add(unsigned table, int row, int column, double delta) {
    return Code_AddDataValue(&table, &row, &column, &delta);
}
std::wstring Str(unsigned table, int row, int column) { return Code_GetDataStr(&table, &row, &column); }
std::wstring Type(unsigned table, int row, int column) { return Code_GetDataType(&table, &row, &column); }
// The counts start at -1, so an export that leaves its outputs unwritten shows as (-1, -1) and
// cannot pass for a table with no rows, which answers (0, 0).
std::pair<int, int> Count(unsigned table) {
    int rows = -1, columns = -1;
    Code_GetDataCount(&table, &rows, &columns);
    return {rows, columns};
}
// The export hands over a buffer that the caller must free with Code_FreeIt, so the three values
// are copied out first. With no part zero the result is an empty vector, which differs from an
// origin of {0, 0, 0}.
std::vector<double> PartZero() {
    double* pz = Code_GetCurPZ();
    if (pz == nullptr) return {};
    std::vector<double> values(pz, pz + 3);
    Code_FreeIt(pz);
    return values;
}

using DataTables = DataFolderTest;

// No switch, release or SaveChanged stands between the edits and the reads, so the set export
// itself must have written both files.
TEST_F(DataTables, EditsReachTheFilesAtOnceInTheirLayouts) {
    Code_SwitchData(Folder().c_str(), L"ostrel\\0imd");
    Set(kOffsets, 3, 2, 1.25);
    Set(kOffsets, 400, 3, -0.5);
    Set(kCoordinates, 2, 1, -7.5);
    Set(kCoordinates, 0, 2, 4.0);

    const std::string offsets = Bytes(File("ostrel/0imd", "offset.dat"));
    // 401 rows of 4 doubles: 401 * 32 = 12832 bytes. A cell lies at row * 32 + column * 8, so (3,
    // 2) is at byte 112 and (400, 3) fills the last eight bytes.
    ASSERT_EQ(offsets.size(), 12832u);
    EXPECT_EQ(DoubleAt(offsets, 3 * 32 + 2 * 8), 1.25);
    EXPECT_EQ(DoubleAt(offsets, 400 * 32 + 3 * 8), -0.5);
    EXPECT_EQ(DoubleAt(offsets, 3 * 32), 0.0);

    const std::string partzero = Bytes(File("ostrel/0imd", "partzero.dat"));
    // 7 rows of 3 doubles: 7 * 24 = 168 bytes. Row 2, column 1 is at 48 + 8 = 56, and row 0,
    // column 2 at 16.
    ASSERT_EQ(partzero.size(), 168u);
    EXPECT_EQ(DoubleAt(partzero, 2 * 24 + 8), -7.5);
    EXPECT_EQ(DoubleAt(partzero, 2 * 8), 4.0);
}

TEST_F(DataTables, RawFilesRoundTripByteForByte) {
    std::string offsets(12832, '\0'), partzero(168, '\0');
    // 7 and 13 are odd, so the low byte runs through 256 different values before it repeats. The
    // doubles this makes are arbitrary, and a load or save that rounded or reformatted them would
    // change the bytes.
    for (std::size_t i = 0; i < offsets.size(); ++i) offsets[i] = static_cast<char>(i * 7 + 3);
    for (std::size_t i = 0; i < partzero.size(); ++i) partzero[i] = static_cast<char>(i * 13 + 1);
    WriteBytes(File("sys", "offset.dat"), offsets);
    WriteBytes(File("sys", "partzero.dat"), partzero);

    Code_SwitchData(Folder().c_str(), L"sys");
    // These reads show that the files were really loaded; files that nobody had opened would also
    // pass the byte comparison at the end.
    EXPECT_EQ(Get(kOffsets, 5, 1), DoubleAt(offsets, 5 * 32 + 8));
    EXPECT_EQ(Get(kCoordinates, 6, 2), DoubleAt(partzero, 6 * 24 + 16));
    // Written back at the switch and at shut-down without a bit changed.
    Code_SwitchData(Folder().c_str(), L"other");
    lomdrak::dataTables().Release();
    EXPECT_EQ(Bytes(File("sys", "offset.dat")), offsets);
    EXPECT_EQ(Bytes(File("sys", "partzero.dat")), partzero);
}

TEST_F(DataTables, AMissingFileGivesTheInitialValuesAndIsWrittenAtTheSwitch) {
    Code_SwitchData(Folder().c_str(), L"fresh");
    EXPECT_EQ(Get(kOffsets, 1, 0), 0.0);
    EXPECT_EQ(Get(kParameter, 0, 0), 0.001);
    // The initial mode is not derived from the initial value: a new parameter holds 0.001 in mode
    // 1, while setting 0.001 explicitly gives mode 0.
    EXPECT_EQ(lomdrak::SelectDataTable(kParameter)->GetMode(), 1);
    // Without variables.txt the standard layout #0 to #5003 is there.
    EXPECT_EQ(Count(kVariables), std::make_pair(5004, 1));
    EXPECT_EQ(Type(kVariables, 33, 0), L"Common");
    const std::vector<double> origin = PartZero();
    EXPECT_EQ(origin, (std::vector<double>{0, 0, 0}));

    Code_SwitchData(Folder().c_str(), L"next");
    EXPECT_EQ(Bytes(File("fresh", "offset.dat")), std::string(12832, '\0'));
    EXPECT_EQ(Bytes(File("fresh", "partzero.dat")), std::string(168, '\0'));
    // The variables are written in the standard layout; the parameter has no file.
    const std::string variables = Bytes(File("fresh", "variables.txt"));
    // rfind with position 0 tests only the start of the text. The line count below then stands for
    // one line per variable, #0 to #5003.
    EXPECT_EQ(variables.rfind("null 0\r\nnull 1\r\n", 0), 0u);
    EXPECT_EQ(std::count(variables.begin(), variables.end(), '\n'), 5004);
    EXPECT_FALSE(std::filesystem::exists(File("fresh", "params.dat")));
}

TEST_F(DataTables, AFreshFolderLaysOutTheVariablesAsTheShippedFileDoes) {
    // The shipped variables.txt holds the standard layout, written down
    // independently of the code that lays it out: every row's kind must agree.
    const std::filesystem::path shippedFile =
        std::filesystem::path(NCSIM_SOURCE_DIR) / "data" / "ostrel" / "mf" / "variables.txt";
    lomdrak::CVariables shipped;
    shipped.Load(shippedFile.wstring());
    ASSERT_EQ(shipped.Count(), 5004) << shippedFile;

    Code_SwitchData(Folder().c_str(), L"fresh");
    const auto fresh = lomdrak::dataTables().Current().variables;
    ASSERT_EQ(fresh->Count(), shipped.Count());
    std::vector<int> differing;
    // Differing rows are gathered instead of checked one by one, so a shifted layout gives one
    // message with the first wrong row and not thousands of failures.
    for (int row = 0; row < shipped.Count(); ++row) {
        if (fresh->GetKind(row) != shipped.GetKind(row) || fresh->IsVacant(row) != shipped.IsVacant(row) ||
            Type(kVariables, row, 0) != shipped.GetTypeText(row, 0)) {
            differing.push_back(row);
        }
    }
    EXPECT_EQ(differing.size(), 0u) << "the first row that differs from the shipped layout: #"
                                    << (differing.empty() ? -1 : differing.front());

    // Written at the switch, byte for byte the shipped file.
    Code_SwitchData(Folder().c_str(), L"next");
    EXPECT_EQ(Bytes(File("fresh", "variables.txt")), Bytes(shippedFile));
}

TEST_F(DataTables, AddingTwiceAddsAndAnswersTheNewValue) {
    Code_SwitchData(Folder().c_str(), L"sys");
    // The sums are compared with EXPECT_DOUBLE_EQ because 0.05 and 0.1 have no exact binary form.
    // The cell (1, 2) is at byte 32 + 16 = 48 of the file, and its text has three decimals.
    EXPECT_DOUBLE_EQ(Add(kOffsets, 1, 2, 0.05), 0.05);
    EXPECT_DOUBLE_EQ(Add(kOffsets, 1, 2, 0.05), 0.1);
    EXPECT_DOUBLE_EQ(Get(kOffsets, 1, 2), 0.1);
    EXPECT_DOUBLE_EQ(DoubleAt(Bytes(File("sys", "offset.dat")), 32 + 16), 0.1);
    EXPECT_EQ(Str(kOffsets, 1, 2), L"0.100");
    EXPECT_EQ(Type(kOffsets, 1, 2), L"");
}

TEST_F(DataTables, OffsetSumsAreGeometryPlusWear) {
    Code_SwitchData(Folder().c_str(), L"sys");
    Set(kOffsets, 7, 0, 100.0);
    Set(kOffsets, 7, 1, -0.25);
    Set(kOffsets, 7, 2, 5.0);
    Set(kOffsets, 7, 3, 0.01);
    const auto offsets = lomdrak::dataTables().Current().offsets;
    // The sum takes the named column and the one to its right: column 0 gives 100 - 0.25 = 99.75
    // and column 2 gives 5 + 0.01 = 5.01. Column 3 answers 0.0, not its own 0.01.
    EXPECT_DOUBLE_EQ(offsets->GetOffsetSum(7, 0), 99.75);
    EXPECT_DOUBLE_EQ(offsets->GetOffsetSum(7, 2), 5.01);
    // The last column has no wear beside it.
    EXPECT_EQ(offsets->GetOffsetSum(7, 3), 0.0);
    EXPECT_EQ(offsets->GetOffsetSum(401, 0), 0.0);
}

TEST_F(DataTables, CellsOutsideATableAreRefusedNeverWritten) {
    Code_SwitchData(Folder().c_str(), L"sys");
    // Fills the last valid cell, which also puts the file on disk, so there are bytes to compare
    // after the refused edits.
    Set(kOffsets, 400, 3, 9.0);
    const std::string before = Bytes(File("sys", "offset.dat"));
    // Each table is tried just past its limits: offsets 401 by 4, coordinates 7 by 3, parameter 1
    // by 1, variables 5004 by 1. The numbers 4 and ~0u name no table at all.
    const struct {
        unsigned table;
        int row, column;
    } outside[] = {{kOffsets, 401, 0},     {kOffsets, -1, 0},     {kOffsets, 0, 4},    {kOffsets, 0, -1},
                   {kCoordinates, 7, 0},   {kCoordinates, 0, 3},  {kCoordinates, -1, 1}, {kParameter, 1, 0},
                   {kParameter, 0, 1},     {kVariables, 5004, 0}, {kVariables, 1, 1},  {4, 0, 0},           {~0u, 0, 0}};
    for (const auto& c : outside) {
        Set(c.table, c.row, c.column, 1.0);
        EXPECT_EQ(Add(c.table, c.row, c.column, 1.0), 0.0) << c.table << " " << c.row << " " << c.column;
        EXPECT_EQ(Get(c.table, c.row, c.column), 0.0);
        EXPECT_EQ(Str(c.table, c.row, c.column), L"");
    }
    EXPECT_EQ(Bytes(File("sys", "offset.dat")), before);
    EXPECT_EQ(Get(kParameter, 0, 0), 0.001);
    EXPECT_EQ(Count(4), std::make_pair(0, 0));
}

TEST_F(DataTables, ExportsBeforeAnySwitchAnswerSafely) {
    // Nothing has been switched to yet, so there are no tables behind these calls: reads answer
    // zero or an empty text, and writes have no effect.
    EXPECT_EQ(Get(kOffsets, 1, 0), 0.0);
    EXPECT_EQ(Add(kOffsets, 1, 0, 1.0), 0.0);
    Set(kCoordinates, 1, 0, 1.0);
    unsigned t = kOffsets;
    int r = 1, c = 0;
    double v = 2.0;
    Code_SetData(&t, &r, &c, &v);
    Code_SetData(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(Code_GetDataValue(nullptr, &r, &c), 0.0);
    EXPECT_EQ(Str(kVariables, 100, 0), L"");
    EXPECT_EQ(Str(kVariables, 5, 0), L"");
    EXPECT_EQ(Type(kVariables, 100, 0), L"");
    EXPECT_EQ(Count(kOffsets), std::make_pair(0, 0));
    // This check has to come before Code_GetCurPZ, the one call here that reports to the operator;
    // the notifier keeps its requests, so the count then goes from 0 to 1.
    EXPECT_TRUE(notifier_->requests().empty());

    EXPECT_EQ(Code_GetCurPZ(), nullptr);
    ASSERT_EQ(notifier_->requests().size(), 1u);
    EXPECT_EQ(notifier_->requests()[0].text, L"Data of part zero lost!");
    EXPECT_EQ(notifier_->requests()[0].caption, L"Error");
}

TEST_F(DataTables, PartZeroIsTheCurrentSystemPlusTheExternalOffset) {
    Code_SwitchData(Folder().c_str(), L"sys");
    // Row 0 is the external offset, added to the current row: 1 + 10, 1 + 20 and 1 + 30 give the
    // first origin, and row 6 gives 1 - 5 = -4 on each axis.
    for (int axis = 0; axis < 3; ++axis) {
        Set(kCoordinates, 0, axis, 1.0);
        Set(kCoordinates, 1, axis, 10.0 * (axis + 1));
        Set(kCoordinates, 6, axis, -5.0);
    }
    // System 1 (G54) is current after a switch.
    EXPECT_EQ(PartZero(), (std::vector<double>{11, 21, 31}));

    const auto coordinates = lomdrak::dataTables().Current().coordinates;
    VECTOR3D origin;
    // Selecting fills the origin and also makes that system the current one, which the export
    // behind PartZero then reads.
    ASSERT_TRUE(coordinates->SelectPartZero(origin, 6));
    EXPECT_EQ(PartZero(), (std::vector<double>{-4, -4, -4}));
    // Index 0 is the external offset, counted once.
    ASSERT_TRUE(coordinates->SelectPartZero(origin, 0));
    EXPECT_EQ(origin.x, 1.0);
    EXPECT_EQ(PartZero(), (std::vector<double>{1, 1, 1}));
    // An index outside the table changes nothing.
    EXPECT_FALSE(coordinates->SelectPartZero(origin, 7));
    EXPECT_FALSE(coordinates->SelectPartZero(origin, -1));
    EXPECT_EQ(coordinates->CurrentSystem(), 0);
    // The count reports one column for the work coordinates, although a cell is addressed with a
    // column of 0 to 2 for the axis. Code that loops over the reported columns would reach X only.
    EXPECT_EQ(Count(kCoordinates), std::make_pair(7, 1));
    EXPECT_EQ(Count(kOffsets), std::make_pair(401, 4));
}

TEST_F(DataTables, ParameterModeFollowsTheValue) {
    Code_SwitchData(Folder().c_str(), L"sys");
    const auto parameter = lomdrak::SelectDataTable(kParameter);
    Set(kParameter, 0, 0, 0.0);
    EXPECT_EQ(parameter->GetMode(), 1);
    Set(kParameter, 0, 0, 0.001);
    EXPECT_EQ(parameter->GetMode(), 0);
    EXPECT_EQ(Get(kParameter, 0, 0), 0.001);
    EXPECT_EQ(Count(kParameter), std::make_pair(1, 1));
    // Nothing persists the parameter: the next switch starts from defaults.
    Code_SwitchData(Folder().c_str(), L"sys");
    // The table is selected anew because a pointer taken before a switch keeps referring to the
    // old set of tables.
    EXPECT_EQ(lomdrak::SelectDataTable(kParameter)->GetMode(), 1);
}

TEST_F(DataTables, ASwitchSavesTheOldControlAndLoadsTheNew) {
    Code_SwitchData(Folder().c_str(), L"first");
    // SetTableCell changes only the table in memory, unlike the set export. The value can
    // therefore reach the first control's file only through the save that the next switch makes.
    lomdrak::SetTableCell(kOffsets, 2, 0, 3.5);  // parameter input: no file yet
    Code_SwitchData(Folder().c_str(), L"second");
    EXPECT_EQ(Get(kOffsets, 2, 0), 0.0);
    EXPECT_EQ(std::wstring(Code_GetCurSysName()), L"second");
    EXPECT_DOUBLE_EQ(DoubleAt(Bytes(File("first", "offset.dat")), 2 * 32), 3.5);
    Code_SwitchData(Folder().c_str(), L"first");
    EXPECT_EQ(Get(kOffsets, 2, 0), 3.5);

    // The name is kept to 31 characters.
    const std::wstring longName(40, L'n');
    Code_SwitchData(Folder().c_str(), longName.c_str());
    EXPECT_EQ(std::wstring(Code_GetCurSysName()), longName.substr(0, 31));
}

TEST_F(DataTables, ChangesMadeWhileParsingReachTheFileAtTheEndOfTheParse) {
    Code_SwitchData(Folder().c_str(), L"sys");
    const lomdrak::DataTableSet parse = lomdrak::dataTables().Current();
    // Puts the offset file on disk, with row 3 still zero, so the check before the save reads a
    // real old value.
    Set(kOffsets, 1, 0, 1.0);
    ASSERT_TRUE(lomdrak::SetTableCell(kOffsets, 3, 0, 5.5));
    ASSERT_TRUE(lomdrak::SetTableCell(kCoordinates, 1, 0, -100.0));
    EXPECT_FALSE(lomdrak::SetTableCell(kOffsets, 3, 9, 5.5));
    EXPECT_EQ(DoubleAt(Bytes(File("sys", "offset.dat")), 3 * 32), 0.0);

    // The set was taken before the edits, yet it saves them, because it shares its tables with the
    // current control and does not hold copies. One call writes both changed tables.
    parse.SaveChanged();
    EXPECT_EQ(DoubleAt(Bytes(File("sys", "offset.dat")), 3 * 32), 5.5);
    EXPECT_EQ(DoubleAt(Bytes(File("sys", "partzero.dat")), 24), -100.0);
}

TEST_F(DataTables, AParseKeepsItsTablesAcrossASwitch) {
    Code_SwitchData(Folder().c_str(), L"first");
    const lomdrak::DataTableSet parse = lomdrak::dataTables().Current();
    Code_SwitchData(Folder().c_str(), L"second");
    // The parse goes on writing into the first control's tables and files.
    parse.offsets->SetValue(4, 1, 0.75);
    parse.SaveChanged();
    EXPECT_EQ(DoubleAt(Bytes(File("first", "offset.dat")), 4 * 32 + 8), 0.75);
    // The same cell of the current control is still zero, so the late write did not stray into the
    // second control's table.
    EXPECT_EQ(Get(kOffsets, 4, 1), 0.0);
}

TEST_F(DataTables, ScreensMayEditWhileAProgramIsParsed) {
    Code_SwitchData(Folder().c_str(), L"sys");
    const lomdrak::DataTableSet parse = lomdrak::dataTables().Current();
    // The operator types offsets while the parse writes work offsets and
    // saves at its end; every write must land and the files stay whole.
    std::thread screen([] {
        // Each of these edits saves the offsets while the other thread calls SaveChanged on the
        // same set, so both threads may write the same folder at once.
        for (int i = 1; i <= 200; ++i) Set(kOffsets, i, 0, i);
    });
    for (int i = 0; i < 200; ++i) {
        // Rows run from 1 to 6 and columns from 0 to 2, so i = 7 writes row 2, column 1. Later
        // rounds overwrite earlier ones, and only the size of this file is checked at the end.
        parse.coordinates->SetValue(1 + i % 6, i % 3, i);
        parse.SaveChanged();
    }
    screen.join();
    parse.SaveChanged();
    const std::string offsets = Bytes(File("sys", "offset.dat"));
    ASSERT_EQ(offsets.size(), 12832u);
    for (int i = 1; i <= 200; ++i) EXPECT_EQ(DoubleAt(offsets, static_cast<std::size_t>(i) * 32), i);
    EXPECT_EQ(Bytes(File("sys", "partzero.dat")).size(), 168u);
}

TEST_F(DataTables, AWriteThatFailsPartWayThroughASaveKeepsEveryOldFile) {
    Code_SwitchData(Folder().c_str(), L"sys");
    Set(kOffsets, 1, 0, 1.0);
    Set(kCoordinates, 1, 0, 1.0);
    const std::string offsets = Bytes(File("sys", "offset.dat"));
    const std::string partzero = Bytes(File("sys", "partzero.dat"));
    // Both tables now differ from their files, 2.0 in memory against 1.0 on disk, so the save
    // below has two files to replace.
    ASSERT_TRUE(lomdrak::SetTableCell(kOffsets, 1, 0, 2.0));
    ASSERT_TRUE(lomdrak::SetTableCell(kCoordinates, 1, 0, 2.0));
    {
        // The offsets (12832 bytes) cannot be written, the work zeros (168) could.
        testing_support::FileSizeLimit limit(1000);
        lomdrak::dataTables().SaveChanged();
    }
    EXPECT_EQ(Bytes(File("sys", "offset.dat")), offsets);
    EXPECT_EQ(Bytes(File("sys", "partzero.dat")), partzero);
    // Written whole at the next save.
    lomdrak::dataTables().SaveChanged();
    EXPECT_EQ(DoubleAt(Bytes(File("sys", "offset.dat")), 32), 2.0);
    EXPECT_EQ(DoubleAt(Bytes(File("sys", "partzero.dat")), 24), 2.0);
}

// A crash at each step of a save of several tables (the end of a parse
// that set offsets, work zeros and a variable): the next switch to that
// control finds the old values in every table, or the new ones in every
// table, never a mix.
int g_crashAtStep = 0;
// _exit ends the process on the spot, with no destructors, exit handlers or stream flushing, so
// nothing tidies up the half-done save. Its status 0 tells a crash from a save that ran to its
// end.
void CrashAtStep(int step) {
    if (step == g_crashAtStep) ::_exit(0);
}

TEST_F(DataTables, ACrashDuringASaveOfSeveralTablesLeavesTheOldSetOrTheNew) {
    constexpr int kNotReached = 3;
    int lastStep = 0;
    for (int crashAt = 1; crashAt < 20; ++crashAt) {
        SCOPED_TRACE(crashAt);
        // Each crash point gets a folder of its own, so files left by one round cannot affect the
        // next.
        const std::wstring system = L"sys" + std::to_wstring(crashAt);
        Code_SwitchData(Folder().c_str(), system.c_str());
        Set(kOffsets, 1, 0, 1.0);
        Set(kCoordinates, 1, 0, 1.0);
        Set(kVariables, 500, 0, 1.0);
        // The old set, 1.0 in all three tables, is written and let go before the fork, so parent
        // and child each load it from disk.
        lomdrak::dataTables().Release();

        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Code_SwitchData(Folder().c_str(), system.c_str());
            // The step and the observer are set in the child only, after its switch. The parent's
            // copy of the step stays 0, and its own saves run unobserved.
            g_crashAtStep = crashAt;
            lomdrak::SetFileSetStepObserver(&CrashAtStep);
            lomdrak::SetTableCell(kOffsets, 1, 0, 2.0);
            lomdrak::SetTableCell(kCoordinates, 1, 0, 2.0);
            lomdrak::SetTableCell(kVariables, 500, 0, 2.0);
            lomdrak::dataTables().SaveChanged();
            ::_exit(kNotReached);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));

        // This switch has to settle whatever the child left behind. The offset read next decides
        // which set was found, and the other two tables must agree with it.
        Code_SwitchData(Folder().c_str(), system.c_str());
        const double offset = Get(kOffsets, 1, 0);
        EXPECT_TRUE(offset == 1.0 || offset == 2.0) << offset;
        EXPECT_EQ(Get(kCoordinates, 1, 0), offset);
        EXPECT_EQ(Get(kVariables, 500, 0), offset);
        std::vector<std::string> left;
        // Names that start with a dot are working files of a save; none may remain once the switch
        // has settled the folder.
        for (const auto& entry : std::filesystem::directory_iterator(folder_ / system))
            if (entry.path().filename().string().front() == '.') left.push_back(entry.path().filename().string());
        EXPECT_EQ(left, std::vector<std::string>{});
        lomdrak::dataTables().Release();
        // The child outlived the chosen step, so the save was complete and only the new values are
        // right. The loop normally ends here; the bound of 20 merely stops it if this never
        // happens.
        if (WEXITSTATUS(status) == kNotReached) {
            EXPECT_EQ(offset, 2.0);
            break;
        }
        lastStep = crashAt;
    }
    // Three files staged, the commit, three renames: the crash points seen.
    EXPECT_EQ(lastStep, 7);
}

}  // namespace
