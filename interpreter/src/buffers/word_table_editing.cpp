// Editing a ProgramWordTable at a cursor: the program editor's insert, alter
// and delete keys. Typed text is cut into words by the scanner; ";" in it
// ends a block.
#include <lomdrak/Lomdrak.h>

#include <string>

namespace {

using Line = ProgramWordTable::Line;

constexpr size_t kEditTextLimit = 1023;
const std::wstring kEndOfBlock = L";";

Line Scan(std::wstring_view text, bool addEndOfBlock) {
    Line words;
    ProgramWordTable::ScanWords(text, words, addEndOfBlock);
    return words;
}

// A ")" without a "(" before it makes the text unusable.
bool HasUnopenedParenthesis(std::wstring_view text) {
    // Without any ( the second find gives npos, the largest value, so a lone ) is caught too. Only
    // the first ) is compared.
    const size_t close = text.find(L')');
    return close != std::wstring_view::npos && close < text.find(L'(');
}

// Length of the number that continues the word under the cursor: the text's
// leading digits with the decimal point, "#" and "-" the scanner keeps in a
// number; 0 when the text does not begin with a digit.
size_t LeadingNumberLength(std::wstring_view text) {
    // 12.5Y3 gives 4, while -5 gives 0 because the sign comes first.
    if (text.empty() || text[0] < L'0' || text[0] > L'9') return 0;
    size_t length = 0;
    while (length < text.size() && ((text[length] >= L'0' && text[length] <= L'9') || text[length] == L'.'
                                    || text[length] == L'#' || text[length] == L'-')) {
        ++length;
    }
    return length;
}

}  // namespace

// The cursor word decides the way. On the last word of a line the text goes into new lines after
// it or to the front of the next one; elsewhere it goes right behind the cursor word, and the line
// is split when the text holds a ";". The cursor follows the edit, but stays as given when the
// text is refused or the table was empty.
void ProgramWordTable::InsertAtCursor(std::wstring_view text, int& line, int& column) {
    if (text.empty() || HasUnopenedParenthesis(text)) return;
    text = text.substr(0, kEditTextLimit);
    if (lines_.empty()) {
        lines_.push_back(Scan(text, true));
        return;
    }
    if (Word(line, column) == nullptr) return;

    const auto at = [this](int index) { return lines_.begin() + index; };
    const bool lastLine = line == LineCount() - 1;
    const size_t firstSemicolon = text.find(L';');
    const bool hasSemicolon = firstSemicolon != std::wstring_view::npos;

    if (IsLastWordOfLine(line, column)) {
        if (text == kEndOfBlock) {
            lines_.insert(at(line + 1), Line{kEndOfBlock});
            ++line;
            column = 0;
        } else if (!hasSemicolon && lastLine) {
            // The last line has no next block to join, so the text becomes a block with its own
            // ";".
            lines_.insert(at(line + 1), Scan(text, true));
            ++line;
            column = 0;
        } else if (!hasSemicolon) {
            const Line words = Scan(text, false);
            Line& next = lines_[static_cast<size_t>(line + 1)];
            next.insert(next.begin(), words.begin(), words.end());
            ++line;
            column = WordCount(line) - 1;
        } else if (firstSemicolon == 0) {
            lines_.insert(at(line + 1), Line{kEndOfBlock});
            InsertBlocks(text.substr(1), !lastLine, line, column);
        } else if (firstSemicolon == text.size() - 1) {
            // The text's own ";" closes the block, so the scan must not add a second one.
            lines_.insert(at(line + 1), Scan(text, false));
            ++line;
            column = WordCount(line) - 1;
        } else {
            InsertBlocks(text, !lastLine, line, column);
        }
        return;
    }

    Line& current = lines_[static_cast<size_t>(line)];
    if (text == kEndOfBlock) {
        // With the cursor on X1, G0 X1 Y2 ; becomes G0 X1 ; and Y2 ;, the old ";" going along with
        // the tail. current must not be used after the insert into lines_, which can move the
        // lines.
        Line after(current.begin() + column + 1, current.end());
        current.erase(current.begin() + column + 1, current.end());
        current.push_back(kEndOfBlock);
        lines_.insert(at(line + 1), std::move(after));
        ++column;
        return;
    }
    // A number typed first continues the word under the cursor.
    if (const size_t digits = LeadingNumberLength(text); digits > 0) {
        current[static_cast<size_t>(column)] += text.substr(0, digits);
        // 25Y3 typed on X1 gives X125 and leaves Y3. The digits taken hold no ";", so hasSemicolon
        // still fits the shortened text, but firstSemicolon does not.
        text = text.substr(digits);
    }
    if (!hasSemicolon) {
        // Text that was only digits is empty by now: the scan yields just the ";" and nothing is
        // inserted.
        Line words = Scan(text, true);
        words.pop_back();  // the end-of-block word stays the line's own
        for (auto& word : words) {
            ++column;
            current.insert(current.begin() + column, std::move(word));
        }
        return;
    }
    if (text.front() != L';') {
        InsertBlocks(text, true, line, column);
        return;
    }
    // The block ends at the cursor: the typed blocks follow, and the words
    // after the cursor join the last typed (unfinished) block.
    Line after(current.begin() + column + 1, current.end());
    // Typing ;M3;S5 on X1 in G0 X1 Y2 ; gives G0 X1 ;, then M3 ;, then S5 Y2 ;.
    current.erase(current.begin() + column + 1, current.end());
    current.push_back(kEndOfBlock);
    ++line;
    // InsertBlockList needs this line to exist before the call; its ";" closes the last,
    // unfinished block.
    lines_.insert(at(line), Line{kEndOfBlock});
    InsertBlockList(text.substr(1), line, column);
    // Looked up only now, because line has advanced and the inserts may have moved the lines.
    Line& receiving = lines_[static_cast<size_t>(line)];
    if (!after.empty()) after.pop_back();  // the old end of block
    receiving.insert(receiving.end() - 1, after.begin(), after.end());
    column = WordCount(line) - 1;
}

// Typing Z5;M3 on X1 in G0 X1 Y2 ; gives G0 X1 Z5 ; and M3 Y2 ;, with the cursor on the ";" of the
// first. When the cursor is on a line's last word, joining may be true only if another line
// follows, since the unfinished rest is put into that line.
void ProgramWordTable::InsertBlocks(std::wstring_view text, bool joining, int& line, int& column) {
    const auto at = [this](int index) { return lines_.begin() + index; };
    // Decided once, because line moves on in the loop while the first group and the rest still
    // depend on where the cursor began.
    const bool split = !IsLastWordOfLine(line, column);
    if (split) {
        Line& current = lines_[static_cast<size_t>(line)];
        Line after(current.begin() + column + 1, current.end());
        current.erase(current.begin() + column + 1, current.end());
        current.push_back(kEndOfBlock);
        lines_.insert(at(line + 1), std::move(after));
    }
    int newColumn = column;
    bool first = true;
    Line group;
    for (auto& word : Scan(text, false)) {
        if (word != kEndOfBlock) {
            group.push_back(std::move(word));
            continue;
        }
        if (first && split) {
            Line& current = lines_[static_cast<size_t>(line)];
            current.insert(current.end() - 1, group.begin(), group.end());
        } else {
            ++line;
            group.push_back(kEndOfBlock);
            lines_.insert(at(line), std::move(group));
        }
        newColumn = WordCount(line) - 1;
        first = false;
        // The first group may have been copied and the others were moved from; neither leaves a
        // group that is known to be empty.
        group.clear();
    }
    if (!group.empty()) {
        // The tail cut off above still stands right after line, so the rest goes to its front and
        // the cursor stays on the last finished block.
        if (split) {
            Line& next = lines_[static_cast<size_t>(line + 1)];
            next.insert(next.begin(), group.begin(), group.end());
        } else if (joining) {
            ++line;
            Line& next = lines_[static_cast<size_t>(line)];
            next.insert(next.begin(), group.begin(), group.end());
        } else {
            ++line;
            group.push_back(kEndOfBlock);
            lines_.insert(at(line), std::move(group));
        }
        newColumn = WordCount(line) - 1;
    }
    column = newColumn;
}

// Line `line` receives what follows the last ";": every finished block goes in
// before it, in order, and the unfinished rest at its front.
void ProgramWordTable::InsertBlockList(std::wstring_view text, int& line, int& column) {
    Line group;
    for (auto& word : Scan(text, false)) {
        if (word != kEndOfBlock) {
            group.push_back(std::move(word));
            continue;
        }
        group.push_back(kEndOfBlock);
        // Each insert pushes the receiving line down by one and ++line follows it, so line ends on
        // the receiving line.
        lines_.insert(lines_.begin() + line, std::move(group));
        ++line;
        column = 0;
        group.clear();
    }
    Line& receiving = lines_[static_cast<size_t>(line)];
    receiving.insert(receiving.begin(), group.begin(), group.end());
}

// line and column are copies, so the caller's cursor does not move. Without a ";" in the text the
// word is swapped within its line; with one, the line is cut at the cursor and the typed blocks go
// into the gap.
void ProgramWordTable::ReplaceAtCursor(std::wstring_view text, int line, int column) {
    if (lines_.empty() || text.empty() || Word(line, column) == nullptr) return;
    text = text.substr(0, kEditTextLimit);
    const auto at = [this](int index) { return lines_.begin() + index; };
    const bool lastLine = line == LineCount() - 1;

    if (text.find(L';') == std::wstring_view::npos) {
        const Line words = Scan(text, false);
        Line& current = lines_[static_cast<size_t>(line)];
        const bool onEndOfBlock = current[static_cast<size_t>(column)] == kEndOfBlock;
        if (onEndOfBlock && lastLine) {
            // The program's final ";" is kept: M5 typed on the ";" of M30 ; gives M30 M5 ;.
            current.insert(current.begin() + column, words.begin(), words.end());
        } else if (onEndOfBlock && IsLastWordOfLine(line, column)) {
            // Replacing a block's end joins it with the next block.
            current.erase(current.begin() + column);
            current.insert(current.begin() + column, words.begin(), words.end());
            Line& next = lines_[static_cast<size_t>(line + 1)];
            // Adding words to current does not move the lines themselves, so next stays usable
            // until the erase.
            current.insert(current.end(), next.begin(), next.end());
            lines_.erase(at(line + 1));
        } else {
            current.erase(current.begin() + column);
            current.insert(current.begin() + column, words.begin(), words.end());
        }
        return;
    }

    // Cut line `line` at the cursor; the line `fill` receives the first block.
    if (column == 0) {
        Line& current = lines_[static_cast<size_t>(line)];
        current.erase(current.begin());
        if (current.empty()) lines_.erase(at(line));  // nothing of it is left
        // This empty line takes the first typed block; whatever is left of the old line now stands
        // behind it.
        lines_.insert(at(line), Line{});
    } else {
        Line& current = lines_[static_cast<size_t>(line)];
        Line after(current.begin() + column + 1, current.end());
        current.erase(current.begin() + column, current.end());
        current.push_back(kEndOfBlock);
        // For Z5;M3 typed on X1, G0 X1 Y2 ; is cut into G0 ; and Y2 ;, which end up as G0 Z5 ; and
        // M3 Y2 ;. A tail of just ";" gets no line, as it would be an empty block.
        if (after.size() > 1) lines_.insert(at(line + 1), std::move(after));
    }

    std::vector<std::wstring_view> parts;
    for (size_t start = 0;;) {
        const size_t end = text.find(L';', start);
        // Z5;M3; gives Z5, M3 and an empty last part. The text holds a ";" here, so there are at
        // least two parts and front and back differ.
        parts.push_back(text.substr(start, end == std::wstring_view::npos ? std::wstring_view::npos : end - start));
        if (end == std::wstring_view::npos) break;
        start = end + 1;
    }
    int last = line;
    {
        Line& fill = lines_[static_cast<size_t>(line)];
        // The scan adds a ";" of its own, so the one set by the cut has to go first.
        if (!fill.empty()) fill.pop_back();
        const Line words = Scan(parts.front(), true);
        fill.insert(fill.end(), words.begin(), words.end());
    }
    for (size_t i = 1; i + 1 < parts.size(); ++i) {
        ++last;
        lines_.insert(at(last), Scan(parts[i], true));
    }
    const std::wstring_view rest = parts.back();
    if (rest.empty()) return;
    if (last + 1 < LineCount()) {
        const Line words = Scan(rest, false);
        Line& next = lines_[static_cast<size_t>(last + 1)];
        next.insert(next.begin(), words.begin(), words.end());
    } else {
        lines_.push_back(Scan(rest, true));
    }
}

void ProgramWordTable::DeleteAtCursor(int& line, int& column) {
    if (lines_.empty() || Word(line, column) == nullptr) return;
    // Must be asked before the erase, which changes the line's length.
    const bool wasLastWord = IsLastWordOfLine(line, column);
    if (wasLastWord && line == LineCount() - 1) return;  // the program's final ";" stays

    Line& current = lines_[static_cast<size_t>(line)];
    current.erase(current.begin() + column);
    if (current.empty()) {
        lines_.erase(lines_.begin() + line);
    } else if (wasLastWord && line + 1 < LineCount()) {
        // Deleting a block's end joins it with the next block.
        Line& next = lines_[static_cast<size_t>(line + 1)];
        // Deleting the ";" of G0 X1 ; before Y2 ; gives G0 X1 Y2 ;, and the unchanged column 2 now
        // points at Y2.
        current.insert(current.end(), next.begin(), next.end());
        lines_.erase(lines_.begin() + line + 1);
    }
    // Keep the cursor on a word.
    if (line >= LineCount()) line = LineCount() - 1;
    if (column >= WordCount(line)) column = WordCount(line) - 1;
}
