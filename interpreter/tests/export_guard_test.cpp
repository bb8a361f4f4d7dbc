// No exception crosses the library's interface: an allocation that fails
// while a program is parsed or its path is built becomes a program error,
// and the exports answer as they do for a program with errors.
#include <lomdrak/Lomdrak.h>

#include "export_guard.h"
#include "lan_text.h"
#include "scratch_folder.h"

#include <platform/paths.h>
#include <testing/recording_interp_callbacks.h>

#include <gtest/gtest.h>

#include <fstream>
#include <new>
#include <stdexcept>

using namespace recording_interp;

namespace {

TEST(GuardExport, AnExceptionBecomesTheAnswerForFailure) {
    using lomdrak::ExportFailure;
    using lomdrak::GuardExport;
    const auto recover = [](ExportFailure failure) { return failure == ExportFailure::OutOfMemory ? -1 : -2; };
    EXPECT_EQ(GuardExport([] { return 7; }, recover), 7);
    EXPECT_EQ(GuardExport([]() -> int { throw std::bad_alloc(); }, recover), -1);
    EXPECT_EQ(GuardExport([]() -> int { throw std::runtime_error("fault"); }, recover), -2);
    EXPECT_EQ(GuardExport([]() -> int { throw 3; }, recover), -2);
    // A recovery that fails as well leaves a value-initialised answer.
    EXPECT_EQ(GuardExport([]() -> int { throw std::bad_alloc(); },
                          [](ExportFailure) -> int { throw std::bad_alloc(); }),
              0);
}

// Answers like a controller whose memory runs out when tool 1 is asked for.
void OffsetOutOfMemoryForTool1(unsigned char* tool, double* x, double* y, double* z) {
    if (*tool == 1) throw std::bad_alloc();
    RecordOffset(tool, x, y, z);
}

// Fails as a faulty controller might, when tool 1 is asked for.
void OffsetFaultForTool1(unsigned char* tool, double* x, double* y, double* z) {
    if (*tool == 1) throw std::runtime_error("no such tool");
    RecordOffset(tool, x, y, z);
}

// Runs out of memory on its first report only.
int g_errorCalls = 0;
void ErrorOutOfMemoryOnce(const wchar_t* program, int* line, int* n, const wchar_t* text) {
    if (g_errorCalls++ == 0) throw std::bad_alloc();
    RecordError(program, line, n, text);
}

class ExportFailureTest : public ::testing::Test {
protected:
    void Initialize(ErrorCallback error, OffsetCallback offset) {
        ResetInterpreterRecords();
        g_errorCalls = 0;
        platform::setProgramFolderOverride(NCSIM_BIN_DIR);
        short flag = 1;
        int language = 1;
        Code_Initialize(&flag, &RecordMotion, error, &RecordAxisPosition, offset, &language);
        Code_SwitchRule(L"coderule\\ostrel.cmt", L"coderule\\ostrel_macro.cmt");
        Code_SwitchData(folder_.wide().c_str(), L"test");
    }
    void TearDown() override {
        Code_Uninitialize();
        platform::setProgramFolderOverride({});
    }
    // The path build reports only the failure (the text of key), at line,
    // and the path is empty; the run sends only its closing StopAuto.
    static void ExpectStoppedAt(int line, const wchar_t* key = L"DLL_ALARM_ERROR_OUT_OF_MEMORY") {
        ToolPathList* path = Code_CutterPath();
        ASSERT_NE(path, nullptr);
        EXPECT_TRUE(path->empty());
        const auto errors = ErrorRecords();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].text, lomdrak::LoadLanString(key));
        EXPECT_EQ(errors[0].lineIndex, line);
        EXPECT_EQ(errors[0].programName, L"O0001");
        Code_AutoRun();
        ASSERT_EQ(MotionRecords().size(), 1u);
        EXPECT_EQ(MotionRecords()[0].values[3], -100.0);
    }
    void ParseText(const wchar_t* text) {
        int start = 0;
        double x = 0.0, y = 0.0, z = 0.0;
        Code_ParsingFromBuffer(&start, text, folder_.wide().c_str(), L"O0001", &x, &y, &z);
    }

    ScratchFolder folder_;
};

TEST_F(ExportFailureTest, AParseThatRunsOutOfMemoryEndsWithAProgramError) {
    Initialize(&RecordError, &OffsetOutOfMemoryForTool1);
    // The tool change asks the controller for the reference point of tool 1.
    ParseText(L"G00 X1\nG01 X2 F100\nT1 M06\nG01 X3");
    ExpectStoppedAt(2);

    // The same inside a called program: the error stands at the calling line.
    ResetInterpreterRecords();
    std::ofstream(folder_ / "O5001.cnc") << "G01 X1\nT1 M06\nG01 X2\nM99\n";
    ParseText(L"G01 X0 F100\nM98 P5001\nG01 X3");
    ExpectStoppedAt(1);

    // The next parse starts afresh.
    ResetInterpreterRecords();
    ParseText(L"G01 X1 F100");
    EXPECT_EQ(Code_CutterPath()->size(), 2u);
    EXPECT_TRUE(ErrorRecords().empty());
}

TEST_F(ExportFailureTest, AnyOtherExceptionInAParseIsAnInternalFault) {
    Initialize(&RecordError, &OffsetFaultForTool1);
    ParseText(L"G01 X1 F100\nT1 M06");
    ExpectStoppedAt(1, L"DLL_ALARM_ERROR_INTERNAL");
}

TEST_F(ExportFailureTest, APathBuildThatRunsOutOfMemoryIsDroppedAndReported) {
    Initialize(&ErrorOutOfMemoryOnce, &RecordOffset);
    // The missing subprogram's error is reported first, while the path is
    // built: that report runs out of memory.
    ParseText(L"G01 X1 F100\nM98 P9999\nG01 X2");
    // Nothing of the dropped path is replayed.
    ExpectStoppedAt(1);

    // The same while a called program's path is built into its caller's.
    ResetInterpreterRecords();
    g_errorCalls = 0;
    std::ofstream(folder_ / "O5002.cnc") << "G01 X5\nG02 I-2\nM98 P9999\nM99\n";
    ParseText(L"G01 X1 F100\nM98 P5002\nG01 X2");
    ExpectStoppedAt(1);
}

}  // namespace
