/*
 * Splits a text at its LFs, edits it as separate lines and joins it again. At least one line is
 * kept even for an empty text, and the length arithmetic and the callers' clamping rely on that.
 * The edits turn a visible column into an index of the stored line, which may hold CRs, and then
 * change that line or merge it with its neighbour.
 */
#include "editor/prg_lines.h"

#include <algorithm>

namespace tarvisk {

void PrgLines::Assign(std::wstring_view text)
{
    lines_.clear();
    lines_.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), kLf)) + 1);
    std::size_t start = 0;
    for (std::size_t end = text.find(kLf); end != std::wstring_view::npos; end = text.find(kLf, start)) {
        lines_.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    // The rest after the last LF is a line even when empty: "a" followed by a LF gives "a" and "".
    lines_.emplace_back(text.substr(start));
}

std::wstring PrgLines::Joined() const
{
    std::wstring text;
    text.reserve(LineStart(LineCount()));
    for (std::size_t n = 0; n < lines_.size(); ++n) {
        if (n > 0) text += kLf;
        text += lines_[n];
    }
    return text;
}

int PrgLines::LineLength(int n) const
{
    if (!Has(n) || Empty()) return -1;
    const std::wstring& text = lines_[static_cast<std::size_t>(n)];
    return static_cast<int>(text.size() - static_cast<std::size_t>(std::count(text.begin(), text.end(), kCr)));
}

std::size_t PrgLines::LineStart(int n) const
{
    const std::size_t end = static_cast<std::size_t>(std::clamp(n, 0, LineCount()));
    std::size_t start = 0;
    // Each line counts one extra for its LF. For "ab" with a CR, then "c", the full sum is 4 + 2 =
    // 6, and taking off the LF that the last line lacks gives the text's length, 5.
    for (std::size_t k = 0; k < end; ++k) start += lines_[k].size() + 1;
    // Past the last line there is no LF to step over.
    return end == lines_.size() ? start - 1 : start;
}

const std::wstring& PrgLines::Line(int n) const
{
    static const std::wstring kNone;
    return Has(n) ? lines_[static_cast<std::size_t>(n)] : kNone;
}

std::size_t PrgLines::IndexOfColumn(const std::wstring& text, int column)
{
    // Most lines hold a CR at most at their end: before it, columns are
    // indexes.
    const std::size_t firstCr = text.find(kCr);
    const std::size_t wanted = static_cast<std::size_t>(std::max(column, 0));
    if (firstCr == std::wstring::npos) return std::min(wanted, text.size());
    if (wanted < firstCr) return wanted;
    int counted = 0;
    std::size_t afterLast = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == kCr) continue;
        if (counted == column) return i;
        ++counted;
        afterLast = i + 1;
    }
    // This lies before any trailing CRs, so a character typed at the end of a line goes in front
    // of its CR.
    return afterLast;
}

void PrgLines::JoinNext(int line)
{
    // The caller makes sure that a line follows; otherwise at + 1 would be the end iterator.
    const auto at = lines_.begin() + line;
    *at += *(at + 1);
    lines_.erase(at + 1);
}

bool PrgLines::DeleteAt(int line, int column)
{
    if (!Has(line)) return false;
    std::wstring& text = lines_[static_cast<std::size_t>(line)];
    const std::size_t i = IndexOfColumn(text, std::max(column, 0));
    const bool lastLine = line + 1 == LineCount();
    if (i >= text.size()) {
        // The line's LF stands at the cursor.
        if (lastLine) return false;
        JoinNext(line);
        return true;
    }
    wchar_t removed = text[i];
    text.erase(i, 1);
    if (column <= 0) {
        while (i < text.size() && text[i] == kCr) {
            text.erase(i, 1);
            removed = kCr;
        }
    }
    // In "ab" plus CR at column 2, the character removed is the CR itself. Nothing is left before
    // the LF, so the next line is joined and CR LF goes as one.
    if (removed == kCr && i == text.size() && !lastLine) JoinNext(line);
    return true;
}

bool PrgLines::DeleteBefore(int line, int column)
{
    if (!Has(line)) return false;
    if (column <= 0) {
        if (line == 0) return false;
        std::wstring& previous = lines_[static_cast<std::size_t>(line - 1)];
        // Left in place, this CR would end up in the middle of the joined line.
        if (!previous.empty() && previous.back() == kCr) previous.pop_back();
        JoinNext(line - 1);
        return true;
    }
    std::wstring& text = lines_[static_cast<std::size_t>(line)];
    const int length = LineLength(line);
    if (length <= 0) return false;
    text.erase(IndexOfColumn(text, std::min(column, length) - 1), 1);
    return true;
}

void PrgLines::InsertBreak(int line, int column)
{
    // Without this case, a column above 0 would give an empty text a bare LF, since its LineLength
    // is -1.
    if (Empty()) {
        lines_ = {std::wstring(1, kCr), std::wstring()};
        return;
    }
    if (!Has(line)) return;
    const auto at = lines_.begin() + line;
    if (column <= 0) {
        lines_.insert(at, std::wstring(1, kCr));
        return;
    }
    if (column >= LineLength(line)) {
        lines_.insert(at + 1, std::wstring());
        return;
    }
    // "abcd" plus CR, broken at column 2, becomes "ab" and "cd", each with a CR: the tail keeps
    // the old one and the head gets a new one.
    const std::size_t i = IndexOfColumn(*at, column);
    std::wstring tail = at->substr(i);
    at->erase(i);
    *at += kCr;
    lines_.insert(at + 1, std::move(tail));
}

bool PrgLines::InsertChar(int line, int column, wchar_t c)
{
    if (!Has(line) || c == kLf || c == L'\0') return false;
    std::wstring& text = lines_[static_cast<std::size_t>(line)];
    text.insert(IndexOfColumn(text, std::max(column, 0)), 1, c);
    return true;
}

}  // namespace tarvisk
