// The library frame: initialising, progress messages, run control and the
// disposal of old parse results.
#include <lomdrak/Lomdrak.h>

#include "library.h"

#include <platform/paths.h>
#include <testing/recording_interp_callbacks.h>

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <iterator>
#include <thread>

using namespace recording_interp;

namespace {

// The Code_ functions work on one library object for the whole process, so every test starts with
// empty records and ends with the library uninitialised.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetInterpreterRecords();
        platform::setProgramFolderOverride(NCSIM_BIN_DIR);
    }
    void TearDown() override {
        // A test's progress window is a local that is already destroyed when TearDown runs. The
        // handle is therefore cleared first, so that nothing is posted to it later.
        HWND none = nullptr;
        Code_SetHWnd(&none);
        Code_Uninitialize();
        platform::setProgramFolderOverride({});
    }

    // Registers the four recording callbacks. The flag and the language are passed by the address
    // of locals that end with this call.
    static void Initialize(int language = 0) {
        short flag = 1;
        Code_Initialize(&flag, &RecordMotion, &RecordError, &RecordAxisPosition, &RecordOffset, &language);
    }
};

// A parse result stand-in: the deleter records on which thread it ran.
struct FakeParseResult {
    // Both pointers lead to locals of the test, which stay readable after the fake is gone. These
    // locals must live until the library has deleted the fake.
    std::atomic<int>* deletions;
    std::thread::id* deletedOn;
};

void DeleteFake(CGCProgramPath* result) {
    // The object was never a CGCProgramPath. The cast undoes the one in MakeFake, so that delete
    // sees the true type.
    auto* fake = reinterpret_cast<FakeParseResult*>(result);
    *fake->deletedOn = std::this_thread::get_id();
    // The count rises only after the thread id is stored. A thread that reads the new count can
    // then read the id as well without a race.
    ++*fake->deletions;
    delete fake;
}

// Gives the fake its own deleter, so the library disposes of it like a real result. The pointer
// must not be used as a program in between.
lomdrak::ParseResultPtr MakeFake(std::atomic<int>& deletions, std::thread::id& deletedOn) {
    auto* fake = new FakeParseResult{&deletions, &deletedOn};
    return lomdrak::ParseResultPtr(reinterpret_cast<CGCProgramPath*>(fake), lomdrak::ParseResultDeleter{&DeleteFake});
}

long ThreadCount() {
    // On Linux /proc/self/task has one entry for each thread of the process, so counting the
    // entries counts the threads.
    return static_cast<long>(std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                                           std::filesystem::directory_iterator()));
}

}  // namespace

TEST_F(LifecycleTest, ProgressMessagesArriveInOrderAndTheRunEndsWithStopAuto) {
    Initialize();
    RecordingProgressWindow window;
    HWND handle = window.handle();
    Code_SetHWnd(&handle);

    int start = 0;
    double x = 0.0, y = 0.0, z = 0.0;
    Code_ParsingFromBuffer(&start, L"G01 X1", L"", L"O0001", &x, &y, &z);
    // Parsing, path and run are three separate calls, and each one sends its own messages. Their
    // order here fixes the order expected below.
    ToolPathList* path = Code_CutterPath();
    ASSERT_NE(path, nullptr);
    Code_AutoRun();
    // Flushes the window before its messages are compared.
    window.flush();

    // One line to parse: its count, its index, then the path and the run.
    const std::vector<MessageRecord> expected = {{WM_CODE_PARSE_REQUEST, 0, 0},
                                                 {WM_CODE_PARSE_BEGIN, 1, 0},
                                                 {WM_CODE_PARSE_LINE, 0, 0},
                                                 {WM_CODE_PATH_BEGIN, 0, 0},
                                                 {WM_CODE_AUTORUN_BEGIN, 0, 0}};
    EXPECT_EQ(window.messages(), expected);
    // The numbers are fixed as well as the names, because a window receives only the number.
    EXPECT_EQ(WM_CODE_PARSE_BEGIN, 4024u);
    EXPECT_EQ(WM_CODE_AUTORUN_BEGIN, 4028u);

    // The run ends with exactly one StopAuto, after every other report.
    const auto motions = MotionRecords();
    ASSERT_FALSE(motions.empty());
    const auto& last = motions.back();
    EXPECT_EQ(last.instructionType, InstructionStopAuto);
    EXPECT_EQ(last.nNumber, 0);
    // The closing report holds fixed values rather than the last position: -100 here, not the
    // programmed X1.
    EXPECT_EQ(last.values[3], -100.0);
    EXPECT_EQ(last.values[0], 0.0);
    EXPECT_EQ(last.values[11], 0.0);
    EXPECT_EQ(last.feed, 0.0);
    // Written as i + 1 < size so that the last record, the one StopAuto that is expected, is left
    // out.
    for (std::size_t i = 0; i + 1 < motions.size(); ++i)
        EXPECT_NE(motions[i].instructionType, InstructionStopAuto) << i;
}

TEST_F(LifecycleTest, StopAutoIsSentEvenWhenTheControllerAsksToStop) {
    Initialize();
    // A motion callback that returns 0 asks for a stop. The end report must go out all the same,
    // or the receiver would never learn that the run is over.
    SetMotionResult(0);
    Code_AutoRun();
    ASSERT_EQ(MotionRecords().size(), 1u);
    EXPECT_EQ(MotionRecords()[0].instructionType, InstructionStopAuto);
}

TEST_F(LifecycleTest, CallsWithoutCallbacksRulesDataOrWindowAreSafe) {
    Code_Initialize(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    Code_Uninitialize();
    Code_StopRunning();
    Code_Skip(nullptr);
    Code_SetHWnd(nullptr);
    int start = 0;
    // Every text and start position may be null, even before any callback was registered.
    Code_ParsingFromBuffer(&start, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    Code_Parsing(nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(Code_CutterPath(), nullptr);
    // Without a result the getters hand out an empty list instead of null, so callers can loop
    // over it directly.
    EXPECT_TRUE(Code_CutterPath_Commonded()->empty());
    EXPECT_TRUE(Code_SelBlock(nullptr)->empty());
    Code_AutoRun();  // no motion callback
    EXPECT_EQ(Code_GetCurH(), 0);
    EXPECT_EQ(Code_GetCurD(), 0);
    Code_FreeIt(nullptr);
    Code_ResetProg();
    // No callback was registered in this test, so even the StopAuto of Code_AutoRun reaches
    // nobody.
    EXPECT_TRUE(MotionRecords().empty());
}

TEST_F(LifecycleTest, InitializeSetsTemplatesAndTheMdiBufferAndMayBeRepeated) {
    auto& library = lomdrak::Library();
    // Two full rounds, one per language, come before the Initialize whose results are checked.
    // Anything left over from a round would show in the values below.
    for (int round = 0; round < 2; ++round) {
        Initialize(round);
        Code_Uninitialize();
    }
    Initialize();
    const PathStyle cyan = library.pathStyle(1);
    EXPECT_EQ(cyan.colour.g, 1.0f);
    EXPECT_EQ(cyan.colour.b, 1.0f);
    EXPECT_EQ(cyan.width, 1.0f);
    EXPECT_EQ(cyan.kind, 0);
    const PathStyle purple = library.pathStyle(2);
    EXPECT_EQ(purple.colour.r, 0.8f);
    EXPECT_EQ(purple.width, 1.2f);
    EXPECT_EQ(purple.primitive, 3);
    EXPECT_EQ(purple.kind, 3);
    EXPECT_EQ(purple.count, 0);
    EXPECT_EQ(library.pathStyle(4).colour.r, 1.0f);
    EXPECT_EQ(library.pathStyle(4).colour.g, 1.0f);
    EXPECT_EQ(library.pathStyle(4).width, 1.5f);

    // Buffer number 1 is the MDI buffer. It holds the single line O0000 right after initialising,
    // before any parse.
    int mdi = 1;
    EXPECT_STREQ(Code_GetCodeStr(&mdi), L"O0000");
    EXPECT_EQ(Code_BufferLineCount(&mdi), 1);
    EXPECT_EQ(library.flag.load(), 1);
    EXPECT_EQ(library.motion.load(), &RecordMotion);
}

TEST_F(LifecycleTest, RunControlFlags) {
    auto& library = lomdrak::Library();
    bool on = true;
    Code_Skip(&on);
    EXPECT_TRUE(library.skipBlocks.load());
    on = false;
    Code_Skip(&on);
    EXPECT_FALSE(library.skipBlocks.load());

    Code_StopRunning();
    // The stop request stays set until a new parse clears it, so a stop does not carry over into
    // the next program.
    EXPECT_TRUE(library.abort.load());
    int start = 0;
    Code_ParsingFromBuffer(&start, L"", L"", L"", nullptr, nullptr, nullptr);
    EXPECT_FALSE(library.abort.load());  // the parse clears it
}

TEST_F(LifecycleTest, OldParseResultIsDeletedOnADisposalWorker) {
    auto& library = lomdrak::Library();
    // Taken before any worker exists, so the comparison at the end shows that each of them was
    // joined.
    const long threadsBefore = ThreadCount();
    std::atomic<int> deletions{0};
    std::thread::id first;
    std::thread::id second;
    // Puts the fake in place as the current result. The parse that follows replaces it and hands
    // it to a worker thread.
    library.setParseResult(MakeFake(deletions, first));
    int start = 0;
    Code_ParsingFromBuffer(&start, L"", L"", L"", nullptr, nullptr, nullptr);
    library.setParseResult(MakeFake(deletions, second));
    Code_ParsingFromBuffer(&start, L"", L"", L"", nullptr, nullptr, nullptr);  // joins the first worker
    // The first worker is joined by now, but the second may still be running or already done, so
    // the count is 1 or 2. For the same reason only the first id is read before Code_Uninitialize.
    EXPECT_GE(deletions.load(), 1);
    EXPECT_NE(first, std::this_thread::get_id());
    Code_Uninitialize();  // joins the second
    EXPECT_EQ(deletions.load(), 2);
    EXPECT_NE(second, std::this_thread::get_id());
    EXPECT_EQ(library.parseResult(), nullptr);
    EXPECT_EQ(ThreadCount(), threadsBefore);  // no disposal worker is left
}

TEST_F(LifecycleTest, UninitializeDeletesTheCurrentResultOnTheCallingThread) {
    auto& library = lomdrak::Library();
    std::atomic<int> deletions{0};
    std::thread::id deletedOn;
    library.setParseResult(MakeFake(deletions, deletedOn));
    // No parse takes place here, so no worker is involved: the current result is deleted directly,
    // before the call returns.
    Code_Uninitialize();
    EXPECT_EQ(deletions.load(), 1);
    EXPECT_EQ(deletedOn, std::this_thread::get_id());
    Code_Uninitialize();  // twice is harmless
    EXPECT_EQ(deletions.load(), 1);
}

TEST(DisposalAffinity, UsesTheOddNumberedProcessors) {
    EXPECT_EQ(lomdrak::DisposalAffinityMask(0), 1u);
    EXPECT_EQ(lomdrak::DisposalAffinityMask(1), 1u);
    EXPECT_EQ(lomdrak::DisposalAffinityMask(2), 2u);
    // Processors 1 and 3 give binary 1010, which is 10. With none or one processor there is no odd
    // number, so the mask falls back to processor 0. The mask has 32 bits, so 64 processors set
    // just the odd bits up to 31.
    EXPECT_EQ(lomdrak::DisposalAffinityMask(4), 10u);
    EXPECT_EQ(lomdrak::DisposalAffinityMask(64), 0xAAAAAAAAu);
}
