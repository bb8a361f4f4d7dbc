#pragma once
// WordLayout: where each word of a tokenised program sits on the program
// screen. Words follow each other on a row with one average character of
// space between them; a word that would pass the right edge starts a new row,
// except a line's first word, which stays however long it is. Rows are one
// line height apart, so a wrapped program line takes several rows. Built once
// per program, never while painting.
#include <platform/wintypes.h>

#include <string>
#include <vector>

namespace panelframe {

// A program as lines of words (a copy of the controller's word table).
using ProgramWords = std::vector<std::vector<std::wstring>>;

// How the view measures text. The Qt form measures the view's font; tests
// give fixed numbers.
class WordMetrics {
public:
    virtual ~WordMetrics() = default;
    // Font height plus external leading.
    virtual int LineHeight() const = 0;
    virtual int AverageCharWidth() const = 0;
    virtual int TextWidth(const std::wstring& word) const = 0;
};

struct WordLayout {
    std::vector<RECT> rects;       // one per word, all lines in line order
    std::vector<int> wordCounts;   // words of each line
    std::vector<int> firstIndex;   // index of each line's first rectangle
    int lineCount = 0;

    // Rectangle of a word; an empty one outside the layout.
    RECT WordRect(int line, int word) const;
    // Top of the line's first word, bottom of its last; 0 for a line without words.
    int LineTop(int line) const;
    int LineBottom(int line) const;
    int LineHeight(int line) const { return LineBottom(line) - LineTop(line); }
    int WordCount(int line) const;
    void Clear() { *this = WordLayout{}; }
};

// Lays the program out for a client area whose right edge is at `right`.
// Sized from the program: any number of words per line.
WordLayout LayoutWords(const ProgramWords& program, const WordMetrics& metrics, int right);

}  // namespace panelframe
