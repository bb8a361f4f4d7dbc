#pragma once
// The lines nctrace prints:
//   M <n> <line> <kind> <v1> ... <v12> <feed>   a motion report
//   E <program> <line> <n> <text>               a program error
//   P <block> <kind> <count> <x> <y> <z> ...    a tool-path element
// Numbers carry six decimals.
#include <lomdrak/path_types.h>

#include <cstdio>
#include <string>

std::string MotionLine(int sequenceNumber, int lineIndex, short kind, const double values[12], double feed);
std::string ErrorLine(const wchar_t* programName, int lineIndex, int sequenceNumber, const wchar_t* text);
std::string PathLine(int block, const ToolPathElement& element);
