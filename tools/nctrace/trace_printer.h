#pragma once
// The lines nctrace prints:
//   M <n> <line> <kind> <v1> ... <v12> <feed>   a motion report
//   E <program> <line> <n> <text>               a program error
//   P <block> <kind> <count> <x> <y> <z> ...    a tool-path element
// Numbers carry six decimals. Each function appends one line, with its line
// end, to out: a trace of a large program prints millions of lines, so they
// are formatted without streams or format strings.
#include <lomdrak/path_types.h>

#include <string>

void AppendMotionLine(std::string& out, int sequenceNumber, int lineIndex, short kind, const double values[12],
                      double feed);
void AppendErrorLine(std::string& out, const wchar_t* programName, int lineIndex, int sequenceNumber,
                     const wchar_t* text);
void AppendPathLine(std::string& out, int block, const ToolPathElement& element);
