#pragma once
// The program number and repeat count of a subprogram call, cut from the
// text of its P word (with "L" and the L word appended when the block has
// one).
#include <string>

namespace lomdrak {

// "1234" -> "1234", 1; "12" -> "0012", 1; "31234" -> "1234", 3;
// "5L3" -> "0005", 3; "O123" -> "0123", 1. The text becomes the four-digit
// program number; the answer is the repeat count.
int FormatProgramNumber(std::wstring& text);

}  // namespace lomdrak
