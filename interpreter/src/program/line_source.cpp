/*
 * Splits a program text into line views once, then answers jump and loop searches by line index.
 * The constructor fills the lines and the label list side by side, so a label's index is valid for
 * Line. FindLabel uses a sorted list, while FindEnd scans the line texts from a given index.
 */
#include "program/line_source.h"

#include "buffers/text_patterns.h"
#include "macro/macro_text.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <string>

ProgramLineSource::ProgramLineSource(std::wstring_view text, const std::atomic<bool>* abort) {
    size_t position = 0;
    bool usedUp = false;
    // A null abort never stops the collecting; a flag already set on entry leaves no lines at all.
    while (!usedUp && (abort == nullptr || !abort->load())) {
        const size_t lineFeed = text.find(L'\n', position);
        std::wstring_view line;
        if (lineFeed == std::wstring_view::npos) {
            line = text.substr(position);
            usedUp = true;
        } else {
            line = text.substr(position, lineFeed - position);
            position = lineFeed + 1;
        }
        const size_t first = line.find_first_not_of(L' ');
        line = first == std::wstring_view::npos ? std::wstring_view{} : line.substr(first);
        int unused = 0;
        // The index is taken before the line is appended, when the size still equals the index the
        // line will get.
        labels_.emplace_back(lomdrak::FindNWord(line, unused), static_cast<int>(lines_.size()));
        lines_.push_back(line);
    }
}

std::wstring_view ProgramLineSource::Line(int index) const {
    if (index < 0 || index >= LineCount()) return {};
    return lines_[static_cast<size_t>(index)];
}

int ProgramLineSource::FindLabel(int n) const {
    // This const method sorts shared data on its first call, so that call must not overlap another
    // lookup on a second thread.
    if (!labelsSorted_) {
        std::sort(labels_.begin(), labels_.end());
        labelsSorted_ = true;
    }
    // The last line of the label: the entry before the first of a higher label.
    const auto after = std::upper_bound(labels_.begin(), labels_.end(), std::make_pair(n, INT_MAX));
    // With entries (10,0), (10,4), (20,2), label 10 finds (20,2) as after and answers 4; label 15
    // finds the same entry, but the one before it carries 10, so the answer is -1.
    if (after == labels_.begin() || std::prev(after)->first != n) return -1;
    return std::prev(after)->second;
}

int ProgramLineSource::FindEnd(int n, int from) const {
    // "END 1" is the same mark as "END1": blanks may stand before the number.
    const std::wstring number = std::to_wstring(n);
    for (int i = from < 0 ? 0 : from; i < LineCount(); ++i) {
        const std::wstring_view line = lines_[static_cast<size_t>(i)];
        for (size_t at = line.find(L"END"); at != std::wstring_view::npos; at = line.find(L"END", at + 1)) {
            // Three is the length of END, so the position never passes the end of the line and
            // substr cannot throw.
            const size_t digits = lomdrak::macro_text::SkipBlanks(line, at + 3);
            if (line.substr(digits, number.size()) == number) return i;
        }
    }
    return -1;
}
