#pragma once
// Small shared pieces of the program page: buffers, program names, the run
// state.
#include <controllor/con.h>

#include <QString>

#include <climits>

namespace ostrel::program {

inline ProgramWordTable* Buffer(int buffer)
{
    return conSysGetCode(&buffer);
}

inline QString ProgramName(int number)
{
    return QString::asprintf("O%04d", number);
}

// The directory shows this many program names a row.
constexpr int kProgramsPerRow = 6;

// A program name the page builds ("O%04d") is at most this long.
constexpr int kMaxProgramName = 5;

inline bool IsRunning()
{
    return conIsAutoRun() != 0 || conIsFeedHold() != 0;
}

inline bool IsValidProgramName(const QString& text)
{
    const std::wstring wide = text.toStdWString();
    return conSysIsValidPrgName(wide.c_str()) != 0;
}

// The value of the digits of a valid program name; a value past int's range
// stays out of range of every program name.
inline int ProgramNumber(const QString& name)
{
    bool ok = false;
    const int number = name.mid(1).toInt(&ok);
    return ok ? number : INT_MAX;
}

}  // namespace ostrel::program
