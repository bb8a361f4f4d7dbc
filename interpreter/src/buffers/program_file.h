#pragma once
// Reading and writing NC program files. Files are written as UTF-8 with CR LF
// line ends; they are read as UTF-16LE when they begin with its byte-order
// mark, else as UTF-8, or GB18030 when not valid UTF-8.
#include <lomdrak/Lomdrak.h>

#include <optional>
#include <string>
#include <string_view>

namespace lomdrak {

// The program text of the file (CR LF and a lone CR read as LF, a NUL as
// U+FFFD, which the program run reports as an error of its line). A non-empty text that does
// not begin with "O" gets header and a line feed in front when a header is
// given. A missing or empty file is created - holding the header, which is
// then the answer - but only when it lies directly in programFolder and its
// name is a program name ("O" and digits, with an optional extension);
// otherwise, and without a header, the answer is none.
std::optional<std::wstring> ReadProgramFile(std::wstring_view path, const std::optional<std::wstring>& header,
                                            std::wstring_view programFolder);

// Replaces the file with the table's words: nothing between words, each ";"
// a line break, except in the last line, where it is left out. 0 when
// written; nonzero (also for a table without lines) otherwise.
int WriteProgramFile(std::wstring_view path, const ProgramWordTable& table);

// True for a file name made of "O" and digits, with an optional extension.
bool IsProgramFileName(std::wstring_view name);

}  // namespace lomdrak
