// The canned-cycle instruction: how it takes its words, computes its moves
// from the script of its code, draws them and reports them on replay.
#include "block/block.h"
#include "cycles/cycle_scripts.h"
#include "cycles/instruction_cc.h"
#include "lan_text.h"
#include "library.h"
#include "storage/path_elements.h"

#include "cycle_test_support.h"
#include "scratch_folder.h"

#include <platform/paths.h>
#include <testing/recording_interp_callbacks.h>

#include <lomdrak/Lomdrak.h>

#include <gtest/gtest.h>

#include <array>
#include <cwchar>
#include <fstream>

using namespace cycle_test;
using namespace recording_interp;

namespace {

// Each test works in a program folder of its own: SetUp fills a scratch folder with two scripts,
// loads them into the shared script table and routes motion reports to the recorder. Make then
// builds a cycle without a block, and Compute has to run before the moves can be read, replayed or
// drawn.
class CycleInstruction : public ::testing::Test {
protected:
    void SetUp() override {
        ResetInterpreterRecords();
        lomdrak::Library().motion = &RecordMotion;
        platform::setProgramFolderOverride(folder_.path());
        // The second action holds both returns, and its step types run against the return flag:
        // flag 0 takes the type=1 step to the initial level, flag 1 takes the type=0 step to R.
        Write("G81.txt",
              "action={subact={name=positioning}subact={name=move2r}subact={name=machiningHoleQOffset}"
              "subact={name=dwell}subact={name=ms_cw}}"
              "action={info={type=8}subact={name=return2initP,type=1}subact={name=return2R,type=0}}");
        // The brace of the action is not closed, so loading refuses this script;
        // CodesWithoutAUsableScript depends on that.
        Write("G82.txt", "action={subact={name=move2r}");
        lomdrak::CycleScriptTable().Load(L"CodeRule");
    }
    // The script table, the motion callback and the folder override outlive the fixture, so each
    // is put back; otherwise later tests would still see them.
    void TearDown() override {
        lomdrak::CycleScriptTable().Clear();
        lomdrak::Library().motion = nullptr;
        platform::setProgramFolderOverride({});
    }
    void Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(folder_ / "CodeRule");
        std::ofstream(folder_ / "CodeRule" / name, std::ios::binary) << text;
    }
    // A cycle after a move that ended at (0, 0, 50), with the words of c.
    std::unique_ptr<CGCInstructionCC> Make(const CycleWords& c, short returnLevel = -1,
                                           const std::wstring& code = L"G81") {
        auto cycle = std::make_unique<CGCInstructionCC>(TransformList{}, &previous_, nullptr, returnLevel, code);
        CGCCoord words = MakeWords(c);
        for (int i = 0; i < CGCInstructionCC::kSlotCount; ++i) {
            cycle->AttachWord(i, words.Word(i)->Clone(), words.Given(i));
        }
        return cycle;
    }

    ScratchFolder folder_;
    // The cycles are handed a pointer to this instruction, so it lives in the fixture. Its end
    // point is where the first move starts, hence the Z 50 of the first rapid.
    CGCInstruction previous_{CGCCoord(VECTOR3D(0.0, 0.0, 50.0)), InstructionRapidTraverse};
};

}  // namespace

TEST_F(CycleInstruction, IncrementalWordsAccumulateInThePlaneOnly) {
    auto cycle = Make({.x = 5, .y = 7, .z = -3, .r = 4});
    // X 5 with an increment of 10 gives 15 and Y 7 with -2 gives 5, while the bare increments 10
    // and -2 are kept as the steps.
    cycle->SetWordValue(0, 10.0, false);
    cycle->SetWordValue(1, -2.0, false);
    cycle->SetWordValue(2, -8.0, false);   // depth below R, not added to the old Z
    cycle->SetWordValue(6, -45.0, false);  // R as programmed
    cycle->SetWordValue(5, 3.0, false);    // K is the count itself
    EXPECT_EQ(cycle->ProgrammedAt(0), 15.0);
    EXPECT_EQ(cycle->ProgrammedAt(1), 5.0);
    EXPECT_EQ(cycle->ProgrammedAt(2), -8.0);
    EXPECT_EQ(cycle->ProgrammedAt(6), -45.0);
    EXPECT_FALSE(cycle->Word(6)->Absolute());
    EXPECT_EQ(cycle->ProgrammedAt(5), 3.0);
    EXPECT_EQ(cycle->ActualAt(5), 3.0);
    EXPECT_TRUE(cycle->Given(5));
    EXPECT_EQ(cycle->XStep(), 10.0);
    EXPECT_EQ(cycle->YStep(), -2.0);

    cycle->SetWordValue(0, 20.0, true);
    EXPECT_EQ(cycle->ProgrammedAt(0), 20.0);
    EXPECT_EQ(cycle->XStep(), 10.0);  // only incremental values set the step
}

TEST_F(CycleInstruction, InchWordsConvertTheirIncrementsAndSteps) {
    auto cycle = Make({.x = 25.4});
    cycle->AttachWord(0, std::make_unique<CGCDimWordInch>(25.4), false);
    // The word starts at 25.4 mm and the incremental 2 is taken as inches: 25.4 + 50.8 = 76.2. The
    // step is converted as well, to 50.8.
    cycle->SetWordValue(0, 2.0, false);
    EXPECT_DOUBLE_EQ(cycle->ProgrammedAt(0), 3 * 25.4);
    EXPECT_DOUBLE_EQ(cycle->XStep(), 2 * 25.4);
}

TEST_F(CycleInstruction, ComputesItsScriptAndReportsEveryStep) {
    auto cycle = Make({.x = 10, .y = 5, .z = -10, .r = 2, .q = 3, .p = 1500});
    // Positioning keeps the previous depth of 50 and moves in the plane only. The hole is fed in
    // one move although Q is 3, and P 1500 becomes a dwell of 1.5.
    cycle->Compute();
    // Without a program the initial level is 0 and the spindle speed 120.
    const std::vector<Sub> expected = {Rapid(10, 5, 50), Rapid(10, 5, 2), Feed(10, 5, -10),
                                       Command(InstructionDwell, 1.5), Command(InstructionSpindleCW, 120),
                                       Rapid(10, 5, 0)};
    EXPECT_EQ(View(cycle->SubInstructions()), expected);
    EXPECT_EQ(cycle->ReturnFlag(), 0);
    EXPECT_EQ(cycle->EndPoint().z, 0.0);  // where the next instruction starts

    ASSERT_TRUE(cycle->Replay());
    const auto records = MotionRecords();
    ASSERT_EQ(records.size(), expected.size());
    const MotionRecord& feed = records[2];
    EXPECT_EQ(feed.instructionType, InstructionLineInterpolation);
    EXPECT_EQ(feed.nNumber, 0);
    // The values are the hole bottom twice, three zeros, then R 2, P 1500 and Q 3. P is reported
    // as programmed, whereas the dwell record holds the scaled 1.5.
    const std::array<double, 12> feedValues = {10, 5, -10, 10, 5, -10, 0, 0, 0, 2, 1500, 3};
    EXPECT_EQ(feed.values, feedValues);
    EXPECT_EQ(records[3].instructionType, InstructionDwell);
    EXPECT_EQ(records[3].values[0], 1.5);
    EXPECT_EQ(records[4].instructionType, InstructionSpindleCW);
    EXPECT_EQ(records[4].values[0], 120.0);
    EXPECT_EQ(records[4].values[3], 120.0);
}

TEST_F(CycleInstruction, ReplayStopsAtTheFirstRefusedReport) {
    auto cycle = Make({});
    cycle->Compute();
    // When the callback answers 0, Replay gives up at once: one record is left, where the six
    // steps of the script would make six.
    SetMotionResult(0);
    EXPECT_FALSE(cycle->Replay());
    EXPECT_EQ(MotionRecords().size(), 1u);
}

TEST_F(CycleInstruction, ReturnLevelPicksTheReturnWithoutAProgram) {
    // Return level 1 becomes flag 1, so the cycle ends with return2R at R 2. With the default of
    // -1 the flag comes out as 0 and the cycle ends at the initial level.
    auto cycle = Make({}, 1);
    cycle->Compute();
    EXPECT_EQ(cycle->ReturnFlag(), 1);
    EXPECT_EQ(View(cycle->SubInstructions()).back(), Rapid(0, 0, 2));
}

TEST_F(CycleInstruction, DrawsOneGreenElementPerMove) {
    auto cycle = Make({.x = 10});
    cycle->Compute();
    ToolPathElementArray entry;
    cycle->AddToToolPath(entry);
    ASSERT_EQ(entry.size(), 4u);  // dwell and spindle draw nothing
    EXPECT_EQ(entry[0]->points.front().z, 50.0);
    EXPECT_EQ(entry[0]->points.back().x, 10.0);
    for (ToolPathElement* element : entry) {
        EXPECT_EQ(element->style.colour.g, 1.0f);
        EXPECT_EQ(element->style.width, 1.5f);
        EXPECT_EQ(element->style.count, 2);
        DeletePathElement(element);
    }
    ToolPathElement element;
    element.points.push_back({1, 2, 3});
    element.style.count = 1;
    cycle->AppendToElement(element);
    EXPECT_EQ(element.points.size(), 1u);
    EXPECT_EQ(element.style.kind, -1);
    EXPECT_EQ(element.style.width, 1.5f);
}

TEST_F(CycleInstruction, DrawsInTheCyclePlane) {
    // In the ZX plane slot 1 is Z and slot 2 (the depth) is Y.
    auto cycle = Make({.x = 10, .y = 4});
    cycle->SetPlane(1);
    cycle->Compute();
    ToolPathElementArray entry;
    cycle->AddToToolPath(entry);
    ASSERT_FALSE(entry.empty());
    // Element 2 is the feed, after the two rapids: its depth of -10 lands in Y and the 4 from slot
    // 1 in Z.
    EXPECT_EQ(entry[2]->points.back().y, -10.0);
    EXPECT_EQ(entry[2]->points.back().z, 4.0);
    for (ToolPathElement* element : entry) DeletePathElement(element);
}

TEST_F(CycleInstruction, CodesWithoutAUsableScript) {
    // G89 has no file in the scratch folder and the empty code names none, which is no error; G82
    // was refused at load, so its block gets one. No case makes a move, and Replay still succeeds.
    const struct {
        const wchar_t* code;
        std::size_t errors;
    } cases[] = {{L"G89", 0}, {L"", 0}, {L"G82", 1}};
    for (const auto& c : cases) {
        CGCBlock block(nullptr);
        auto cycle = std::make_unique<CGCInstructionCC>(TransformList{}, &previous_, &block, -1, c.code);
        cycle->Compute();
        EXPECT_TRUE(cycle->SubInstructions().empty());
        EXPECT_EQ(block.Errors().size(), c.errors);
        EXPECT_TRUE(cycle->Replay());
    }
    EXPECT_TRUE(MotionRecords().empty());
}

TEST(CycleLanguageTexts, ExistInBothLanguages) {
    for (const int language : {0, 1}) {
        lomdrak::SetLanStringSource(language, std::filesystem::path(NCSIM_BIN_DIR).wstring());
        for (const wchar_t* key :
             {L"DLL_ALARM_ERROR_CYCLE_REPEAT", L"DLL_ALARM_ERROR_CYCLE_SCRIPT", L"DLL_ALARM_ERROR_CYCLE_MOVES"}) {
            EXPECT_FALSE(lomdrak::LoadLanString(key).empty())
                << language << " " << std::string(key, key + std::wcslen(key));
        }
    }
    // The language source is shared by the whole test program, so it is set back for the tests
    // that follow.
    lomdrak::SetLanStringSource(0, L"");
}
