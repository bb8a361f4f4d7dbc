/*
 * Derives an insert's profile offsets from its width, its corner angle and the tool width.
 */
#include "root_or_zero.h"

#include <controllor/tool_info.h>

#include <cmath>
#include <numbers>

double TOOL_INFO::GetInsertAngle() const { return T_INSERT_R / 180.0 * std::numbers::pi; }

InsertProfile CalcInsertProfile(const TOOL_INFO& record) {
    constexpr double pi = std::numbers::pi;
    constexpr double epsilon = 2.220446049250313e-16;
    const double width = record.T_INSERT_WIDTH;
    const double toolWidth = record.T_W;
    const double angle = record.GetInsertAngle();

    const double d = angle - pi / 2;
    // Clearance angle in degrees.
    double clearance = 80.0;
    // Above 90 degrees the clearance is 60, at 45 it is 90, at 90 it is 35, and otherwise 80.
    if (angle > pi / 2)
        clearance = 60.0;
    else if (std::fabs(angle - pi / 2 * 0.5) < epsilon)
        clearance = 90.0;
    else if (std::fabs(angle - pi / 2) < epsilon)
        clearance = 35.0;
    // The three angles add up to 180 degrees: an 80 degree insert has clearance 80, leaving t at
    // 20. With width 10, o1 is -1.74, o4 9.85, o6 3.42 and o3 9.40.
    const double t = pi - clearance * pi / 180.0 - angle;

    InsertProfile p;
    double u = 0.0;
    if (d > 0) {
        p.o2 = -std::sin(d) * width;
        u = p.o2;
    } else if (d < 0) {
        p.o1 = std::sin(d) * width;
        u = p.o1;
    }
    p.o4 = RootOrZero(width * width - u * u);
    p.o5 = std::tan(t) * (toolWidth - std::fabs(u));
    p.o6 = std::sin(t) * width;
    p.o3 = RootOrZero(width * width - p.o6 * p.o6);
    return p;
}
