#pragma once
// Word sets for cycle tests and a readable view of the sub-instructions a
// cycle makes.
#include "cycles/action.h"
#include "instructions/instruction.h"
#include "instructions/instruction_line.h"

#include <cmath>
#include <optional>
#include <ostream>
#include <vector>

namespace cycle_test {

// The words of a cycle block (actual values equal the programmed ones).
struct CycleWords {
    double x = 0.0;
    double y = 0.0;
    double z = -10.0;
    double r = 2.0;
    double q = 0.0;
    double p = 0.0;
    std::optional<double> k{};
};

inline CGCCoord MakeWords(const CycleWords& c) {
    CGCCoord words(9);
    const double values[9] = {c.x, c.y, c.z, 0.0, 0.0, c.k.value_or(0.0), c.r, c.p, c.q};
    for (int i = 0; i < 9; ++i) words.SetWord(i, std::make_unique<CGCDimWordMM>(values[i], short(1)));
    for (int i : {0, 1, 2, 6}) words.MarkGiven(i);
    if (c.k) words.MarkGiven(5);
    return words;
}

// Rounded to a micrometre's thousandth, so that sums compare exactly.
inline double Round(double v) { return std::round(v * 1e6) / 1e6 + 0.0; }

// One sub-instruction: a move (kind 1 or 2) from one point to another, or a
// dwell or spindle command with its value.
struct Sub {
    short kind = 0;
    VECTOR3D to;
    bool cyan = false;
    double value = 0.0;
    VECTOR3D from;

    bool operator==(const Sub& o) const {
        return kind == o.kind && cyan == o.cyan && Round(value) == Round(o.value) && Round(to.x) == Round(o.to.x) &&
               Round(to.y) == Round(o.to.y) && Round(to.z) == Round(o.to.z);
    }
};

inline std::ostream& operator<<(std::ostream& out, const Sub& s) {
    out << "{kind " << s.kind;
    if (s.kind == 1 || s.kind == 2) {
        out << " (" << s.from.x << "," << s.from.y << "," << s.from.z << ")->(" << s.to.x << "," << s.to.y << ","
            << s.to.z << ")" << (s.cyan ? " cyan" : "");
    } else {
        out << " value " << s.value;
    }
    return out << "}";
}

inline std::vector<Sub> View(const lomdrak::SubInstructionList& list) {
    std::vector<Sub> subs;
    for (const auto& instruction : list) {
        Sub s;
        s.kind = instruction->Kind();
        if (const auto* move = dynamic_cast<const CGCInstructionLine*>(instruction.get())) {
            s.from = move->StartSet().Actual3();
            s.to = move->EndPoint();
            s.cyan = move->Style().colour.b == 1.0f;
        } else {
            s.value = instruction->ProgrammedAt(0);
        }
        subs.push_back(s);
    }
    return subs;
}

// Shorthands for expectations: rapid and feed to a point, a cyan feed, a
// dwell, a spindle command.
inline Sub Rapid(double x, double y, double z) { return Sub{1, {x, y, z}, false, 0.0, {}}; }
inline Sub Feed(double x, double y, double z) { return Sub{2, {x, y, z}, false, 0.0, {}}; }
inline Sub Peck(double x, double y, double z) { return Sub{2, {x, y, z}, true, 0.0, {}}; }
inline Sub Command(short kind, double value = 0.0) { return Sub{kind, {}, false, value, {}}; }

}  // namespace cycle_test
