#include "program/line_source.h"

#include "buffers/text_patterns.h"

ProgramLineSource::ProgramLineSource(std::wstring_view text, const std::atomic<bool>* abort) {
    size_t position = 0;
    bool usedUp = false;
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
        labels_[lomdrak::FindNWord(line, unused)] = static_cast<int>(lines_.size());
        lines_.emplace_back(line);
    }
}

const std::wstring& ProgramLineSource::Line(int index) const {
    static const std::wstring kEmpty;
    if (index < 0 || index >= LineCount()) return kEmpty;
    return lines_[static_cast<size_t>(index)];
}

int ProgramLineSource::FindLabel(int n) const {
    const auto it = labels_.find(n);
    return it == labels_.end() ? -1 : it->second;
}

int ProgramLineSource::FindEnd(int n, int from) const {
    const std::wstring mark = L"END" + std::to_wstring(n);
    for (int i = from < 0 ? 0 : from; i < LineCount(); ++i) {
        if (lines_[static_cast<size_t>(i)].find(mark) != std::wstring::npos) return i;
    }
    return -1;
}
