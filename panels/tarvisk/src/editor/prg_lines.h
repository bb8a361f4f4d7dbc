#pragma once
// The text of a program editor, kept as its lines: a line is the run of
// characters between two LFs (or the text's ends), stored without its LF and
// with every CR where it was found, so that the text comes back out exactly
// as it went in (CR LF and bare LF alike). A line's length and its columns
// count every character but CR. Edits touch one or two lines, so typing into
// a long program costs the length of a line, not of the program.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarvisk {

class PrgLines {
public:
    static constexpr wchar_t kCr = L'\r';
    static constexpr wchar_t kLf = L'\n';

    void Assign(std::wstring_view text);
    std::wstring Joined() const;
    bool Empty() const { return lines_.size() == 1 && lines_.front().empty(); }

    // The number of LFs plus one.
    int LineCount() const { return static_cast<int>(lines_.size()); }
    // The length of line n; -1 when n is -1, the text is empty, or the text
    // has fewer lines.
    int LineLength(int n) const;
    // Where line n starts in the whole text; the text's length past the end.
    std::size_t LineStart(int n) const;
    // Line n as stored (CRs included, LF left out); empty past the end.
    const std::wstring& Line(int n) const;

    // The edits at (line, column). A line outside the text changes nothing;
    // a column past the line's end counts as its end. Each answers whether
    // the text changed.
    // Removes the character at the cursor. At column 0 the CRs that then
    // stand at the cursor go as well; when the last character removed was a
    // CR and the line's LF stands at the cursor, the LF goes too, joining
    // the next line (so deleting at the end of a line joins the next one).
    // Nothing after the last character of the last line.
    bool DeleteAt(int line, int column);
    // Removes the character before the cursor; at column 0 the LF ending the
    // previous line (and a CR before it), joining the two lines.
    bool DeleteBefore(int line, int column);
    // At column 0 CR LF before the line; inside it CR LF at the cursor; at
    // its end a bare LF after the line's own ending. An empty text gets CR LF.
    void InsertBreak(int line, int column);
    // c at the cursor. A LF or a NUL is refused: a line break is InsertBreak,
    // and a NUL would end the text where it is handed on as a C string.
    bool InsertChar(int line, int column, wchar_t c);

private:
    bool Has(int line) const { return line >= 0 && line < LineCount(); }
    // The index in a stored line of the character at column (CRs skipped);
    // past the last counted character for a column at or past the end.
    static std::size_t IndexOfColumn(const std::wstring& text, int column);
    void JoinNext(int line);

    std::vector<std::wstring> lines_{1};
};

}  // namespace tarvisk
