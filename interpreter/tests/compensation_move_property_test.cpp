// Property: for random closed contours of straight moves and arcs, with
// inside and outside corners, pockets (G41) and bosses (G42), the
// compensated path is one connected path, its pieces lie at the tool radius
// beside their own programmed elements, and no point of it comes closer than
// the tool radius to the programmed contour.
#include "arc_side_distance.h"
#include "compensation_move_support.h"

#include "instructions/instruction_circular.h"

#include <algorithm>
#include <numbers>
#include <random>
#include <sstream>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTolerance = 1e-6;

std::wstring Number(double value) {
    std::wostringstream text;
    text.precision(6);
    text << std::fixed << value;
    return text.str();
}

std::wstring Point(double x, double y) {
    return L"X" + Number(x) + L" Y" + Number(y);
}

// The programmed element of one block as the interpreter computed it.
struct Programmed {
    bool arc = false;
    bool counterClockwise = false;  // as programmed: G03
    VECTOR3D start;
    VECTOR3D end;
    CGraphicCircle circle{VECTOR3D(), VECTOR3D(), VECTOR3D(), VECTOR3D(), 0.0, 0.0, false, 0};
};

double SegmentDistance(const VECTOR3D& p, const VECTOR3D& a, const VECTOR3D& b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

double ArcDistance(const VECTOR3D& p, const CGraphicCircle& arc) {
    const double a0 = std::atan2(arc.start.y - arc.centre.y, arc.start.x - arc.centre.x);
    const double ap = std::atan2(p.y - arc.centre.y, p.x - arc.centre.x);
    // How far round from the start, in the arc's direction.
    double along = arc.sweep >= 0 ? ap - a0 : a0 - ap;
    while (along < 0) along += 2 * kPi;
    if (along <= std::fabs(arc.sweep)) return std::fabs(std::hypot(p.x - arc.centre.x, p.y - arc.centre.y) - std::fabs(arc.radius));
    return std::min(std::hypot(p.x - arc.start.x, p.y - arc.start.y), std::hypot(p.x - arc.end.x, p.y - arc.end.y));
}

double ContourDistance(const VECTOR3D& p, const std::vector<Programmed>& contour) {
    double best = 1e300;
    for (const Programmed& e : contour) {
        best = std::min(best, e.arc ? ArcDistance(p, e.circle) : SegmentDistance(p, e.start, e.end));
    }
    return best;
}

class CompensationMoveProperty : public CompensationMoveTest {};

TEST_F(CompensationMoveProperty, TheCompensatedPathKeepsTheToolRadiusFromTheContour) {
    std::mt19937 random(7001);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int contours = 0;
    int arcs = 0;
    while (contours < 60) {
        // Corners of a convex polygon about the origin.
        const int n = 4 + static_cast<int>(random() % 4);
        std::vector<double> gaps(static_cast<size_t>(n));
        double sum = 0;
        for (double& gap : gaps) sum += gap = 0.5 + unit(random);
        std::vector<VECTOR3D> corners;
        double angle = unit(random) * 2 * kPi;
        bool fair = true;
        for (double gap : gaps) {
            const double step = gap / sum * 2 * kPi;
            fair = fair && step > 35 * kPi / 180 && step < 130 * kPi / 180;
            corners.emplace_back(50 * std::cos(angle), 50 * std::sin(angle), 0.0);
            angle += step;
        }
        if (!fair) continue;
        // Each side but the first straight or an arc bulging out or in; the
        // tangent turn at no corner sharper than 150 degrees.
        std::vector<double> bulge(static_cast<size_t>(n), 0.0);  // signed arc angle, + outwards (counter-clockwise)
        for (int i = 1; i < n; ++i) {
            const unsigned kind = random() % 3;
            if (kind == 1) bulge[static_cast<size_t>(i)] = (20 + 100 * unit(random)) * kPi / 180;
            if (kind == 2) bulge[static_cast<size_t>(i)] = -(20 + 40 * unit(random)) * kPi / 180;
        }
        for (int i = 0; i < n && fair; ++i) {
            const VECTOR3D& prev = corners[static_cast<size_t>((i + n - 1) % n)];
            const VECTOR3D& at = corners[static_cast<size_t>(i)];
            const VECTOR3D& next = corners[static_cast<size_t>((i + 1) % n)];
            const double in = std::atan2(at.y - prev.y, at.x - prev.x) + bulge[static_cast<size_t>((i + n - 1) % n)] / 2;
            const double out = std::atan2(next.y - at.y, next.x - at.x) - bulge[static_cast<size_t>(i)] / 2;
            double turn = out - in;
            while (turn > kPi) turn -= 2 * kPi;
            while (turn < -kPi) turn += 2 * kPi;
            fair = std::fabs(turn) < 150 * kPi / 180;
        }
        if (!fair) continue;

        // Pockets with small tools, bosses with tools up to a quarter of their
        // size (the tool then meets the hollow arcs of a boss closely).
        const bool pocket = random() % 2 == 0;
        const double r = pocket ? 0.5 + 2.5 * unit(random) : 1 + 11 * unit(random);
        lomdrak::dataTables().Current().offsets->SetValue(1, lomdrak::CDataComp::kRadiusGeometry, r);
        const VECTOR3D v0 = corners[0];
        const VECTOR3D v1 = corners[1];
        const VECTOR3D middle((v0.x + v1.x) / 2, (v0.y + v1.y) / 2, 0.0);
        const double length = std::hypot(v1.x - v0.x, v1.y - v0.y);
        const VECTOR3D left(-(v1.y - v0.y) / length, (v1.x - v0.x) / length, 0.0);
        const double side = pocket ? 1.0 : -1.0;  // the tool's side: inside the pocket, outside the boss
        const VECTOR3D from(middle.x + side * 15 * left.x, middle.y + side * 15 * left.y, 0.0);  // beside the contour

        std::wstring text = L"G17 G90 F500\nG00 " + Point(from.x, from.y) + L"\n" + (pocket ? L"G41" : L"G42") +
                            L" G01 " + Point(middle.x, middle.y) + L" D1\nG01 " + Point(v1.x, v1.y) + L"\n";
        for (int i = 1; i < n; ++i) {
            const VECTOR3D& a = corners[static_cast<size_t>(i)];
            const VECTOR3D& b = corners[static_cast<size_t>((i + 1) % n)];
            const double theta = bulge[static_cast<size_t>(i)];
            if (theta == 0) {
                text += L"G01 " + Point(b.x, b.y) + L"\n";
            } else {
                ++arcs;
                const double radius = std::hypot(b.x - a.x, b.y - a.y) / (2 * std::sin(std::fabs(theta) / 2));
                text += (theta > 0 ? L"G03 " : L"G02 ") + Point(b.x, b.y) + L" R" + Number(radius) + L"\n";
            }
        }
        text += L"G01 " + Point(middle.x, middle.y) + L"\nG40 G01 " + Point(from.x, from.y) + L"\n";
        SCOPED_TRACE(std::string(text.begin(), text.end()) + " r " + std::to_string(r));
        ++contours;

        recording_interp::ResetInterpreterRecords();
        auto program = Parse(text);
        BuildAndReplay(*program);
        ASSERT_TRUE(recording_interp::ErrorRecords().empty());

        // Blocks: 0 preamble, 1 settings, 2 rapid, 3 start-up, 4 .. 4 + n the
        // contour (the first side in two halves), then the cancel move.
        const size_t first = 4;
        const size_t last = first + static_cast<size_t>(n);
        std::vector<Programmed> contour;
        for (size_t b = first; b <= last; ++b) {
            const CGCInstruction& motion = Motion(*program, b);
            Programmed e;
            e.start = motion.StartPoint();
            e.end = motion.EndPoint();
            if (const auto* arc = dynamic_cast<const CGCInstructionCircular*>(&motion)) {
                ASSERT_NE(arc->Arc(), nullptr);
                e.arc = true;
                e.circle = *arc->Arc();
            }
            const size_t side = b - first;
            const bool programmedArc = side >= 1 && side < static_cast<size_t>(n) && bulge[side] != 0;
            EXPECT_EQ(e.arc, programmedArc) << "block " << b;
            e.counterClockwise = programmedArc && bulge[side] > 0;
            contour.push_back(e);
        }

        const double toolSide = pocket ? r : -r;  // signed: + left
        for (size_t b = first - 1; b <= last + 1; ++b) {
            SCOPED_TRACE("block " + std::to_string(b));
            const auto& points = Points(*program, b);
            ASSERT_GE(points.size(), 2u);
            // One connected path.
            if (b >= first) ExpectNear(points.front(), Points(*program, b - 1).back().x, Points(*program, b - 1).back().y);
            // The approach and the way back are the program's own business.
            if (b < first || b > last) continue;
            // Nowhere closer than the tool radius.
            for (size_t i = 0; i < points.size(); ++i) {
                EXPECT_GT(ContourDistance(points[i], contour), r - kTolerance) << "point " << i;
                if (i + 1 < points.size() && !contour[b - first].arc) {
                    for (int k = 1; k < 10; ++k) {
                        const double t = k / 10.0;
                        const VECTOR3D p = points[i] + (points[i + 1] - points[i]) * t;
                        EXPECT_GT(ContourDistance(p, contour), r - kTolerance) << "between " << i;
                    }
                }
            }
            // Beside its own element.
            const Programmed& e = contour[b - first];
            if (!e.arc) {
                const double dx = e.end.x - e.start.x;
                const double dy = e.end.y - e.start.y;
                const double length2 = std::hypot(dx, dy);
                for (const VECTOR3D& p : points) {
                    EXPECT_NEAR((dx * (p.y - e.start.y) - dy * (p.x - e.start.x)) / length2, toolSide, kTolerance);
                }
            } else {
                // The same signed distance for arcs, along the programmed direction of travel.
                for (size_t i = 1; i + 1 < points.size(); ++i) {
                    EXPECT_NEAR(SignedArcDistance(points[i], e.circle.centre, std::fabs(e.circle.radius),
                                                  e.counterClockwise),
                                toolSide, kTolerance)
                        << "arc point " << i;
                }
            }
        }
    }
    EXPECT_GT(arcs, 60);
}

}  // namespace
