/*
 * Places the words of a program as rectangles, breaking long lines at a right limit, and answers
 * queries about the result. LayoutWords walks the program once and appends each rectangle to one
 * flat array, while firstIndex and wordCounts map a line and word to a place in it. The queries
 * rely on the range check in WordCount, so a line outside the program looks like an empty one.
 */
#include <panelframe/word_layout.h>

namespace panelframe {

int WordLayout::WordCount(int line) const {
    return line >= 0 && line < lineCount ? wordCounts[static_cast<size_t>(line)] : 0;
}

RECT WordLayout::WordRect(int line, int word) const {
    if (word < 0 || word >= WordCount(line)) return RECT{};
    return rects[static_cast<size_t>(firstIndex[static_cast<size_t>(line)] + word)];
}

// An empty or unknown line gives 0, which is also the top of the first line; WordCount tells the
// two apart.
int WordLayout::LineTop(int line) const { return WordCount(line) > 0 ? WordRect(line, 0).top : 0; }

int WordLayout::LineBottom(int line) const {
    const int words = WordCount(line);
    return words > 0 ? WordRect(line, words - 1).bottom : 0;
}

WordLayout LayoutWords(const ProgramWords& program, const WordMetrics& metrics, int right) {
    WordLayout layout;
    layout.lineCount = static_cast<int>(program.size());
    layout.wordCounts.reserve(program.size());
    layout.firstIndex.reserve(program.size());
    size_t words = 0;
    for (const auto& line : program) words += line.size();
    layout.rects.reserve(words);

    const int lineHeight = metrics.LineHeight();
    const int average = metrics.AverageCharWidth();
    int wrappedRows = 0;
    for (size_t l = 0; l < program.size(); ++l) {
        const auto& line = program[l];
        int x = 0;
        // Rows added by earlier wraps push later lines down: after one wrap, line index 2 starts
        // at row 3.
        int y = (static_cast<int>(l) + wrappedRows) * lineHeight;
        layout.wordCounts.push_back(static_cast<int>(line.size()));
        layout.firstIndex.push_back(static_cast<int>(layout.rects.size()));
        for (size_t i = 0; i < line.size(); ++i) {
            const int estimate = average * static_cast<int>(line[i].size());
            // The test uses the estimated width, not the measured one. With average 8, right 100
            // and x 72, a word of 4 characters gives 32 + 72 = 104 and wraps. The first word stays
            // on its row however long it is.
            if (i > 0 && estimate + x > right) {
                y += lineHeight;
                ++wrappedRows;
                x = 0;
            }
            const int width = metrics.TextWidth(line[i]);
            layout.rects.push_back(RECT{x, y, x + width, y + lineHeight});
            x += width + average;
        }
    }
    return layout;
}

}  // namespace panelframe
