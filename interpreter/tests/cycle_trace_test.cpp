// Every canned cycle of the dialect run end to end through the exports, as
// the controller runs a program: the holes it drills, its depth moves,
// returns to R (G99) and to the initial level (G98), pecks, incremental
// repeats and the cancel code.
#include <lomdrak/Lomdrak.h>

#include "block/dispatch_hooks.h"
#include "cycles/cycle_scripts.h"
#include "instructions/instruction.h"

#include "cycle_test_support.h"
#include "scratch_folder.h"

#include <platform/paths.h>
#include <testing/recording_interp_callbacks.h>

#include <gtest/gtest.h>

#include <array>
#include <cwchar>
#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace cycle_test;
using namespace recording_interp;

namespace {

constexpr double kInitial = 50.0;
constexpr double kR = 2.0;
constexpr double kZ = -10.0;
constexpr double kSpeed = 800.0;

// The reports of one hole: x, y, the level the tool comes from, and the
// level the cycle returns to (kR under G99, kInitial under G98).
using HoleTrace = std::function<std::vector<Sub>(double x, double y, double from, double back)>;

std::vector<Sub> Join(std::vector<Sub> a, const std::vector<Sub>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Up to the initial level when the cycle returns there; it is at R already.
std::vector<Sub> OnUnderG98(double x, double y, double back) {
    return back == kInitial ? std::vector<Sub>{Rapid(x, y, kInitial)} : std::vector<Sub>{};
}

const Sub kSpindleCW = Command(InstructionSpindleCW, kSpeed);
const Sub kSpindleCCW = Command(InstructionSpindleCCW, kSpeed);
const Sub kSpindleStop = Command(InstructionSpindleStop);

struct CycleCase {
    const char* code;
    const char* words;  // besides X Y Z R F
    double r;
    HoleTrace hole;
};

const CycleCase kCycles[] = {
    {"G81", "", kR,
     [](double x, double y, double from, double back) {
         return std::vector<Sub>{Rapid(x, y, from), Rapid(x, y, kR), Feed(x, y, kZ), Rapid(x, y, back)};
     }},
    {"G82", "P1000", kR,
     [](double x, double y, double from, double back) {
         return std::vector<Sub>{Rapid(x, y, from), Rapid(x, y, kR), Feed(x, y, kZ), Command(InstructionDwell, 1.0),
                                 Rapid(x, y, back)};
     }},
    {"G73", "Q4", kR,
     [](double x, double y, double from, double back) {
         // Pecks of 4 that back off by 1: each advances 3.
         return std::vector<Sub>{Rapid(x, y, from), Rapid(x, y, kR),  Feed(x, y, -2),  Rapid(x, y, -1),
                                 Feed(x, y, -5),    Rapid(x, y, -4),  Feed(x, y, -8),  Rapid(x, y, -7),
                                 Feed(x, y, kZ),    Rapid(x, y, back)};
     }},
    {"G83", "Q5", kR,
     [](double x, double y, double from, double back) {
         // Pecks of 5 back to R, down again to 1 above the last bottom; the
         // last peck takes the remaining 2.
         return std::vector<Sub>{Rapid(x, y, from), Rapid(x, y, kR), Feed(x, y, -3), Rapid(x, y, kR),
                                 Rapid(x, y, -2),   Feed(x, y, -8),  Rapid(x, y, kR), Rapid(x, y, -7),
                                 Feed(x, y, kZ),    Rapid(x, y, back)};
     }},
    {"G74", "P500", kR,
     [](double x, double y, double from, double back) {
         return Join({Rapid(x, y, from), Rapid(x, y, kR), Feed(x, y, kZ), Command(InstructionDwell, 0.5), kSpindleCW,
                      Rapid(x, y, kR), kSpindleCCW},
                     OnUnderG98(x, y, back));
     }},
    {"G84", "P500", kR,
     [](double x, double y, double from, double back) {
         return Join({Rapid(x, y, from), Rapid(x, y, kR), Feed(x, y, kZ), Command(InstructionDwell, 0.5),
                      kSpindleCCW, Rapid(x, y, kR), kSpindleCW},
                     OnUnderG98(x, y, back));
     }},
    {"G76", "Q1.5 P300", kR,
     [](double x, double y, double from, double back) {
         return std::vector<Sub>{Rapid(x, y, from),       Rapid(x, y, kR),         Feed(x, y, kZ),
                                 Command(InstructionDwell, 0.3), kSpindleStop,     Rapid(x, y + 1.5, kZ),
                                 Rapid(x, y + 1.5, back), Rapid(x, y, back),       kSpindleCW};
     }},
    {"G85", "", kR,
     [](double x, double y, double from, double back) {
         return Join({Rapid(x, y, from), Rapid(x, y, kR), Feed(x, y, kZ), Rapid(x, y, kR)}, OnUnderG98(x, y, back));
     }},
    {"G86", "", kR,
     [](double x, double y, double from, double back) {
         return std::vector<Sub>{Rapid(x, y, from), Rapid(x, y, kR), Feed(x, y, kZ), kSpindleStop, Rapid(x, y, back),
                                 kSpindleCW};
     }},
    {"G87", "Q2 P400", -30.0,
     [](double x, double y, double from, double) {
         // Down through the bore off centre, cut upwards from R to Z, and out
         // to the initial level whatever the return code.
         return std::vector<Sub>{Rapid(x, y, from),     kSpindleStop,          Rapid(x, y + 2, from),
                                 Rapid(x, y + 2, -30),  Rapid(x, y, -30),      kSpindleCW,
                                 Feed(x, y, kZ),        Command(InstructionDwell, 0.4), kSpindleStop,
                                 Rapid(x, y + 2, kZ),   Rapid(x, y + 2, kInitial), Rapid(x, y, kInitial),
                                 kSpindleCW};
     }},
    {"G88", "P200", kR,
     [](double x, double y, double from, double back) {
         return std::vector<Sub>{Rapid(x, y, from), Rapid(x, y, kR), Feed(x, y, kZ), Command(InstructionDwell, 0.2),
                                 kSpindleStop,      Rapid(x, y, back), kSpindleCW};
     }},
    {"G89", "P200", kR,
     [](double x, double y, double from, double back) {
         return Join({Rapid(x, y, from), Rapid(x, y, kR), Feed(x, y, kZ), Command(InstructionDwell, 0.2),
                      Rapid(x, y, kR)},
                     OnUnderG98(x, y, back));
     }},
};

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

class CycleTrace : public ::testing::Test {
protected:
    void SetUp() override {
        ResetInterpreterRecords();
        platform::setProgramFolderOverride(NCSIM_BIN_DIR);
        lomdrak::LoadCycleScripts();
        short flag = 1;
        int language = 1;
        Code_Initialize(&flag, &RecordMotion, &RecordError, &RecordAxisPosition, &RecordOffset, &language);
        Code_SwitchRule(L"coderule\\ostrel.cmt", L"coderule\\ostrel_macro.cmt");
        Code_SwitchData(folder_.wide().c_str(), L"test");
        // A factory that makes nothing would leave every hole below undrilled.
        ASSERT_NE(lomdrak::MakeCannedCycle({}, nullptr, nullptr, -1, L"G81"), nullptr)
            << "the block dispatch makes no canned cycle for G81";
    }
    void TearDown() override {
        Code_Uninitialize();
        platform::setProgramFolderOverride({});
    }

    // Parses, builds the path and replays, as an automatic run does; the
    // moves, dwells and spindle commands reported, by line.
    std::map<int, std::vector<Sub>> Run(const std::wstring& text) {
        int start = 0;
        double x = 0.0, y = 0.0, z = 0.0;
        Code_ParsingFromBuffer(&start, text.c_str(), folder_.wide().c_str(), L"O0001", &x, &y, &z);
        Code_CutterPath();
        Code_AutoRun();
        std::map<int, std::vector<Sub>> lines;
        for (const MotionRecord& r : MotionRecords()) {
            const short k = r.instructionType;
            const bool move = k == InstructionRapidTraverse || k == InstructionLineInterpolation;
            if (!move && k != InstructionDwell && k != InstructionSpindleCW && k != InstructionSpindleCCW &&
                k != InstructionSpindleStop) {
                continue;
            }
            Sub s{k, {}, false, 0.0, {}};
            if (move) {
                s.to = {r.values[3], r.values[4], r.values[5]};
            } else {
                s.value = r.values[0];
            }
            lines[r.lineIndex].push_back(s);
        }
        return lines;
    }

    ScratchFolder folder_;
};

constexpr const char* kProgram =
    "G17 G21 G90 G54\n"
    "G00 X0 Y0 Z50\n"
    "M03 S800\n"
    "G99 {code} X10 Y10 Z-10 R{r} {words} F100\n"  // 3: back to R
    "X20\n"                                         // 4: the cycle again, from R
    "G98 Y20\n"                                     // 5: back to the initial level
    "G91 X10 K2\n"                                  // 6: two holes 10 apart, incrementally
    "G80\n"                                         // 7: cancelled
    "X5\n"                                          // 8: a plain rapid
    "M30\n";

std::wstring ProgramFor(const CycleCase& c) {
    std::string text = kProgram;
    const auto put = [&text](const std::string& field, const std::string& value) {
        text.replace(text.find(field), field.size(), value);
    };
    put("{code}", c.code);
    put("{r}", c.r == kR ? "2" : "-30");
    put("{words}", c.words);
    return Wide(text);
}

}  // namespace

TEST_F(CycleTrace, EveryCycleDrillsReturnsRepeatsAndCancels) {
    for (const CycleCase& c : kCycles) {
        SCOPED_TRACE(c.code);
        ResetInterpreterRecords();
        const auto lines = Run(ProgramFor(c));
        EXPECT_TRUE(ErrorRecords().empty());

        std::map<int, std::vector<Sub>> expected;
        double level = kInitial;
        const auto hole = [&](int line, double x, double y, double back) {
            expected[line] = Join(expected[line], c.hole(x, y, level, back));
            // The next hole starts from the level of the last move.
            for (auto it = expected[line].rbegin(); it != expected[line].rend(); ++it) {
                if (it->kind == InstructionRapidTraverse || it->kind == InstructionLineInterpolation) {
                    level = it->to.z;
                    break;
                }
            }
        };
        hole(3, 10, 10, kR);
        hole(4, 20, 10, kR);
        hole(5, 20, 20, kInitial);
        hole(6, 30, 20, kInitial);
        hole(6, 40, 20, kInitial);
        expected[8] = {Rapid(45, 20, kInitial)};

        for (int line = 3; line <= 8; ++line) {
            const auto found = lines.find(line);
            EXPECT_EQ(found != lines.end() ? found->second : std::vector<Sub>{}, expected[line]) << "line " << line;
        }
    }
}

TEST_F(CycleTrace, CycleMovesReportTheFeedAndTheCycleWords) {
    Run(L"G00 X0 Y0 Z50\nS650 M03\nG81 X10 Y10 Z-10 R2 F120\nG84 Z-5 P700\nM30");
    std::vector<MotionRecord> feeds;
    std::vector<MotionRecord> spindle;
    for (const MotionRecord& r : MotionRecords()) {
        if (r.lineIndex < 2) continue;
        if (r.instructionType == InstructionLineInterpolation) feeds.push_back(r);
        const short k = r.instructionType;
        if (k == InstructionSpindleCW || k == InstructionSpindleCCW) spindle.push_back(r);
    }
    ASSERT_EQ(feeds.size(), 2u);
    EXPECT_EQ(feeds[0].feed, 120.0);
    const std::array<double, 12> drill = {10, 10, -10, 10, 10, -10, 0, 0, 0, 2, 0, 0};
    EXPECT_EQ(feeds[0].values, drill);
    // The second cycle keeps X, Y and R and takes its own Z and P.
    const std::array<double, 12> tap = {10, 10, -5, 10, 10, -5, 0, 0, 0, 2, 700, 0};
    EXPECT_EQ(feeds[1].values, tap);
    ASSERT_EQ(spindle.size(), 2u);
    for (const MotionRecord& r : spindle) {
        EXPECT_EQ(r.values[0], 650.0);  // the programmed S
        EXPECT_EQ(r.values[3], 650.0);
        EXPECT_EQ(r.nNumber, 0);
    }
}

TEST_F(CycleTrace, CycleErrorsReachTheErrorCallback) {
    const struct {
        const wchar_t* block;
        const wchar_t* text;
    } cases[] = {
        {L"G73 X10 Z-10 R2 Q1 F100", L"Q value is too small!"},
        {L"G83 X10 Z-10 R2 Q0.0001 F100", L"Q value is too small!"},
        {L"G81 X10 Z-10 R2 K10000 F100", L"The repeat count of the canned cycle is above 9999: K10000"},
        // Tens of thousands of pecks per hole, repeated: stopped, not drawn.
        {L"G91 G83 X1 Z-9000 R0 Q1 K9999 F100",
         L"The canned cycle makes too many moves (is Q too small or K too large?); the most it may make: 50000"},
    };
    for (const auto& c : cases) {
        ResetInterpreterRecords();
        const auto lines = Run(std::wstring(L"G00 X0 Y0 Z50\n") + c.block + L"\nM30");
        const auto errors = ErrorRecords();
        ASSERT_EQ(errors.size(), 1u) << std::string(c.block, c.block + std::wcslen(c.block));
        EXPECT_EQ(errors[0].text, c.text);
        EXPECT_EQ(errors[0].lineIndex, 1);
    }
}
