/*
 * Builds NC program texts in memory from nothing but the counts passed in, so equal arguments give
 * equal text. A shared formatter appends one newline-ended line at a time. The contour and
 * straight programs come from one generator and differ only in its arc interval, while the macro
 * and canned-cycle programs are written directly.
 */
#include "interp_programs.h"

#include <cmath>
#include <cstdio>

namespace interp_bench {

namespace {

void AppendLine(std::string& text, const char* format, auto... values) {
    char line[160];
    const int n = std::snprintf(line, sizeof line, format, values...);
    text.append(line, static_cast<std::size_t>(n));
    text += '\n';
}

}  // namespace

namespace {

// arcEvery 0: no arcs.
std::string Zigzag(int blocks, int arcEvery) {
    std::string text;
    text.reserve(static_cast<std::size_t>(blocks) * 32);
    int n = 10;
    AppendLine(text, "N%d G90 G17 G21 G94 F600", n);
    n += 10;
    AppendLine(text, "N%d G00 X0 Y0 Z5", n);
    n += 10;
    AppendLine(text, "N%d G01 Z-1", n);
    n += 10;
    // A zigzag along X; with arcs, an arc of radius 3 turns the direction at
    // every arcEvery-th block, else the direction never turns.
    double x = 0.0;
    double y = 0.0;
    double step = 1.25;
    // Three header lines and the closing M30 make the total equal blocks; below 4 the result still
    // has four lines.
    for (int i = 3; i < blocks - 1; ++i) {
        if (arcEvery > 0 && i % arcEvery == 0) {
            const double ny = y + 4.0;
            // The 4 mm chord fits a radius of 3. With arcEvery 10, X reaches 8.75 at i = 10, then
            // nine feeds back take it to -2.5.
            AppendLine(text, "N%d G%02d X%.3f Y%.3f R3.", n, step > 0 ? 3 : 2, x, ny);
            y = ny;
            step = -step;
        } else {
            x += step;
            y += 0.001 * static_cast<double>(i % 7);
            AppendLine(text, "N%d G01 X%.3f Y%.3f", n, x, y);
        }
        // Numbers stay within five digits, so long programs repeat them.
        n = n >= 99990 ? 10 : n + 10;
    }
    AppendLine(text, "N%d M30", n);
    return text;
}

}  // namespace

std::string ContourProgram(int blocks) { return Zigzag(blocks, 10); }

std::string StraightProgram(int blocks) { return Zigzag(blocks, 0); }

std::string MacroLoopProgram(int outer, int inner) {
    std::string text;
    AppendLine(text, "G90 G00 X0 Y0 Z5");
    AppendLine(text, "G01 Z-1 F500");
    AppendLine(text, "#1=0");
    AppendLine(text, "WHILE [#1 LT %d] DO1", outer);
    AppendLine(text, "#2=0");
    AppendLine(text, "WHILE [#2 LT %d] DO2", inner);
    AppendLine(text, "#3=#1*10+#2*0.5");
    // With #1=1 and #2=2 this gives X11, Y3.5 (sine of 30 degrees) and F402.
    AppendLine(text, "G01 X#3 Y[SIN[#2*15]*5+#1] F[400+#2]");
    AppendLine(text, "#2=#2+1");
    AppendLine(text, "END2");
    AppendLine(text, "#1=#1+1");
    AppendLine(text, "END1");
    AppendLine(text, "M30");
    return text;
}

std::string CannedCycleProgram(int holes) {
    static const char* const kCycles[] = {
        "G81 Z-5 R2 F100",       "G83 Z-20 R2 Q3 F80",  "G73 Z-10 R2 Q2 F90",
        "G82 Z-6 R2 P200 F100",  "G85 Z-8 R2 F60",      "G84 Z-12 R5 F150",
    };
    std::string text;
    AppendLine(text, "G90 G17 G21 G54 G00 X0 Y0 Z50");
    AppendLine(text, "S1000 M03");
    const int perCycle = 25;
    for (int i = 0; i < holes; ++i) {
        const double x = 10.0 * (i % perCycle);
        const double y = 10.0 * (i / perCycle);
        if (i % perCycle == 0) {
            AppendLine(text, "G99 %s X%.1f Y%.1f", kCycles[(i / perCycle) % 6], x, y);
        } else {
            // The cycle is modal, so a bare position drills again. Hole 25 starts the next row at
            // X0 Y10 with G83.
            AppendLine(text, "X%.1f Y%.1f", x, y);
        }
    }
    AppendLine(text, "G80 G00 Z50");
    AppendLine(text, "M30");
    return text;
}

}  // namespace interp_bench
