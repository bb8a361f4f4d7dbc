// Property: without compensation, the last report of every block that moves
// is the block's programmed end point, for random programs of straight moves
// and arcs (radius and centre forms, helical, all three planes).
#include "program_test_fixture.h"

#include <cmath>
#include <numbers>
#include <random>
#include <sstream>

namespace {

struct Move {
    int line;     // line index of the block
    VECTOR3D end; // machine X, Y, Z
};

// Plane coordinates (first axis, second axis, normal) to machine X, Y, Z.
VECTOR3D ToMachine(const VECTOR3D& p, int plane) {
    if (plane == 1) return {p.x, p.z, p.y};
    if (plane == 2) return {p.z, p.y, p.x};
    return p;
}

std::wstring Word(wchar_t letter, double value) {
    std::wostringstream text;
    text.precision(4);
    text << std::fixed << letter << value;
    return text.str();
}

// The value a word's text gives back.
double Rounded(double value) {
    return std::stod(std::to_string(std::round(value * 10000.0) / 10000.0));
}

class CircularReportProperty : public ProgramTest {};

TEST_F(CircularReportProperty, TheLastReportOfEveryBlockIsItsEndPoint) {
    std::mt19937 random(20240611);
    std::uniform_real_distribution<double> coordinate(-50.0, 50.0);
    std::uniform_real_distribution<double> angle(0.0, 2.0 * std::numbers::pi);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const wchar_t* const planeCodes[] = {L"G17", L"G18", L"G19"};
    // The letters of the first, second and normal axis and of the first and
    // second centre offset in each plane.
    const wchar_t axisLetters[3][3] = {{L'X', L'Y', L'Z'}, {L'X', L'Z', L'Y'}, {L'Z', L'Y', L'X'}};
    const wchar_t offsetLetters[3][2] = {{L'I', L'J'}, {L'I', L'K'}, {L'K', L'J'}};

    int arcs = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        recording_interp::ResetInterpreterRecords();
        const int plane = static_cast<int>(random() % 3);
        std::wstring text = std::wstring(planeCodes[plane]) + L" G90 F500\n";
        std::vector<Move> moves;
        VECTOR3D at;  // plane coordinates
        for (int i = 0; i < 12; ++i) {
            VECTOR3D end(Rounded(coordinate(random)), Rounded(coordinate(random)), Rounded(coordinate(random) / 5));
            const auto& letters = axisLetters[plane];
            std::wstring block;
            const unsigned kind = random() % 4;
            if (kind < 2) {
                block = (kind == 0 ? L"G00 " : L"G01 ") + Word(letters[0], end.x) + L" " + Word(letters[1], end.y) +
                        L" " + Word(letters[2], end.z);
            } else if (kind == 2) {
                // The centre form: an end point on the circle about a random centre.
                const VECTOR3D centre(Rounded(at.x + coordinate(random) / 2), Rounded(at.y + coordinate(random) / 2),
                                      0.0);
                const double radius = std::hypot(at.x - centre.x, at.y - centre.y);
                if (radius < 0.5) continue;
                const double a = angle(random);
                end.x = Rounded(centre.x + radius * std::cos(a));
                end.y = Rounded(centre.y + radius * std::sin(a));
                block = (random() % 2 ? L"G02 " : L"G03 ") + Word(letters[0], end.x) + L" " +
                        Word(letters[1], end.y) + L" " + Word(letters[2], end.z) + L" " +
                        Word(offsetLetters[plane][0], centre.x - at.x) + L" " +
                        Word(offsetLetters[plane][1], centre.y - at.y);
            } else {
                // The radius form: a radius that reaches, either way round.
                const double chord = std::hypot(end.x - at.x, end.y - at.y);
                if (chord < 0.5) continue;
                double radius = Rounded(chord / 2 + 0.01 + unit(random) * 30);
                if (random() % 2) radius = -radius;
                block = (random() % 2 ? L"G02 " : L"G03 ") + Word(letters[0], end.x) + L" " +
                        Word(letters[1], end.y) + L" " + Word(letters[2], end.z) + L" " + Word(L'R', radius);
            }
            if (kind >= 2) ++arcs;
            text += block + L"\n";
            moves.push_back({static_cast<int>(moves.size()) + 1, ToMachine(end, plane)});
            at = end;
        }
        SCOPED_TRACE(std::string(text.begin(), text.end()));

        auto program = Parse(text);
        BuildAndReplay(*program);
        for (const CGCBlock* block : program->Blocks()) ASSERT_FALSE(block->HasErrors());
        const auto records = recording_interp::MotionRecords();
        for (const Move& move : moves) {
            const recording_interp::MotionRecord* last = nullptr;
            for (const auto& record : records) {
                if (record.lineIndex == move.line && record.instructionType >= 1 && record.instructionType <= 4) {
                    last = &record;
                }
            }
            ASSERT_NE(last, nullptr) << "line " << move.line;
            EXPECT_NEAR(last->values[3], move.end.x, 1e-9) << "line " << move.line;
            EXPECT_NEAR(last->values[4], move.end.y, 1e-9) << "line " << move.line;
            EXPECT_NEAR(last->values[5], move.end.z, 1e-9) << "line " << move.line;
        }
    }
    EXPECT_GT(arcs, 100);
}

}  // namespace
