#pragma once
// The lines of one program text while it is parsed, with the N labels of the
// lines for jumps and the END search of loops.
#include <atomic>
#include <string_view>
#include <utility>
#include <vector>

class ProgramLineSource {
public:
    // Cuts text at LF (a CR stays in its line), removes leading blanks of each
    // line and records each line's N label. Collecting stops as soon as the
    // abort flag is set. A text ending in LF gives a last, empty line; an
    // empty text gives one empty line. The lines are views into text, which
    // must outlive the source.
    ProgramLineSource(std::wstring_view text, const std::atomic<bool>* abort);

    int LineCount() const { return static_cast<int>(lines_.size()); }
    // The line at an index; an empty line for an index out of range.
    std::wstring_view Line(int index) const;
    // The line index recorded for label n (the last line carrying it; every
    // line without an N word carries 0), -1 when none.
    int FindLabel(int n) const;
    // The first line from index on whose text holds "END" followed by n
    // (blanks between them allowed), -1 when none.
    int FindEnd(int n, int from) const;

private:
    std::vector<std::wstring_view> lines_;
    // (label, line index) of every line in line order; sorted by label on
    // the first lookup, as most programs never jump.
    mutable std::vector<std::pair<int, int>> labels_;
    mutable bool labelsSorted_ = false;
};
