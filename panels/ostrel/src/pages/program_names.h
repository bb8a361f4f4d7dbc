#pragma once
// Small shared pieces of the program page: buffers, program names, the run
// state.
#include <panelframe/program_texts.h>

#include <controllor/con.h>

#include <QString>

namespace ostrel::program {

inline ProgramWordTable* Buffer(int buffer)
{
    return conSysGetCode(&buffer);
}

using panelframe::IsValidProgramName;
using panelframe::ProgramName;
using panelframe::ProgramNumber;

// The directory shows this many program names a row.
constexpr int kProgramsPerRow = 6;

// A program name the page builds ("O%04d") is at most this long.
constexpr int kMaxProgramName = 5;

inline bool IsRunning()
{
    return conIsAutoRun() != 0 || conIsFeedHold() != 0;
}

}  // namespace ostrel::program
