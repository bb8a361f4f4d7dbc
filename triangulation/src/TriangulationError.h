#pragma once
// Internal consistency failures of the triangulation. They are raised as a
// formatted text naming the source file and line of the failed check, and
// caught only at the export, which turns them into its error result.
#include <cstdio>
#include <string>

class TTriangulationError {
public:
    TTriangulationError(const char* file, int line)
    {
        char text[1024];
        std::snprintf(text, sizeof text, "exception happens at file %s on line %d\n", file, line);
        text_ = text;
    }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

[[noreturn]] inline void RaiseTriangulationError(const char* file, int line)
{
    throw TTriangulationError(file, line);
}

// Raises the internal error at the place of the check when the condition fails.
#define TRI_CHECK(condition) \
    do { \
        if (!(condition)) RaiseTriangulationError(__FILE__, __LINE__); \
    } while (false)

// Raised by the crossing sweep when the input has edges that overlap along a
// line (a hole joined by a doubled bridge, a spike, a repeated stretch of the
// ring). Such input is triangulated again on sweep positions put into general
// position; it is no failure.
class TDegenerateInput {};
