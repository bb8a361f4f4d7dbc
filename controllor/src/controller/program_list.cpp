/*
 * Keeps program numbers in memory with a current index, and loads and stores them as text, one
 * number per line. The last opened number sits after a space on the first line written. At, the
 * stepping methods and the searches that return a position share the current index, so a lookup
 * through them also moves where the next step starts. Removals adjust that index; reading and
 * sorting leave it as it is.
 */
#include "controller/program_list.h"

#include <platform/paths.h>

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

namespace {

// Lines are read in pieces of at most this many characters; the rest of a
// longer line is read as a line of its own.
constexpr std::size_t kLinePiece = 15;

// The integer at the start of text after blanks, as a C runtime reads it;
// nothing when there is none or it does not fit.
std::optional<std::int32_t> LeadingInteger(std::string_view text)
{
    // from_chars skips no blanks and accepts no plus sign, so both are stripped first.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end == text.data())
        return std::nullopt;
    return value;
}

std::vector<std::string_view> Pieces(std::string_view bytes)
{
    std::vector<std::string_view> pieces;
    while (!bytes.empty()) {
        const std::size_t lineEnd = bytes.find('\n');
        // A line of 20 characters gives pieces of 15 and 5. Without a newline lineEnd is npos, and
        // the other two limits decide.
        const std::size_t length = std::min({lineEnd, kLinePiece, bytes.size()});
        std::string_view piece = bytes.substr(0, length);
        bytes.remove_prefix(length);
        // The newline goes with the piece that reaches it, so a line of exactly 15 characters
        // leaves no empty piece behind, and a blank line still moves the loop on.
        if (!bytes.empty() && bytes.front() == '\n' && length == lineEnd)
            bytes.remove_prefix(1);
        if (!piece.empty() && piece.back() == '\r')
            piece.remove_suffix(1);
        pieces.push_back(piece);
    }
    return pieces;
}

}  // namespace

int CProgramList::Read(const std::filesystem::path& file)
{
    numbers_.clear();
    lastOpened_ = 0;
    const std::optional<std::string> bytes = platform::readFileBytes(file);
    if (!bytes)
        return 0;
    for (std::string_view piece : Pieces(*bytes)) {
        // "12 34" yields 12 for the list and 34 as last opened; if several pieces hold such a
        // second number, the last one wins.
        const std::size_t space = piece.find(' ');
        if (space != std::string_view::npos) {
            const auto last = LeadingInteger(piece.substr(space + 1));
            if (last && *last > 0)
                lastOpened_ = *last;
        }
        const auto number = LeadingInteger(piece);
        if (number && *number > 0)
            numbers_.push_back(*number);
    }
    return Size();
}

bool CProgramList::Write(const std::filesystem::path& file) const
{
    std::string text;
    for (std::size_t i = 0; i < numbers_.size(); ++i) {
        text += std::to_string(numbers_[i]);
        // Numbers 3 and 7 with 7 last opened are written as "3 7" and "7". An empty list writes an
        // empty file, without the last opened number.
        if (i == 0)
            text += ' ' + std::to_string(lastOpened_);
        text += '\n';
    }
    return platform::replaceFileAtomically(file, text);
}

void CProgramList::PushBack(std::int32_t number)
{
    numbers_.push_back(number);
    Sort();
}

void CProgramList::Sort()
{
    std::sort(numbers_.begin(), numbers_.end());
}

std::optional<std::int32_t> CProgramList::At(int index)
{
    if (numbers_.empty())
        return std::nullopt;
    // Tested before the range check, which would reject this negative index.
    if (index == kNextIndex)
        return Next();
    if (index < 0 || index >= Size())
        return std::nullopt;
    current_ = index;
    return numbers_[static_cast<std::size_t>(current_)];
}

std::int32_t CProgramList::Next()
{
    if (numbers_.empty())
        return -1;
    // The initial index of -1 steps to 0, the first entry.
    current_ = current_ + 1 >= Size() ? 0 : current_ + 1;
    return numbers_[static_cast<std::size_t>(current_)];
}

std::int32_t CProgramList::Prev()
{
    if (numbers_.empty())
        return -1;
    // The index can lie past the end after a shorter file was read; that case also wraps to the
    // last entry.
    current_ = current_ - 1 < 0 || current_ - 1 >= Size() ? Size() - 1 : current_ - 1;
    return numbers_[static_cast<std::size_t>(current_)];
}

bool CProgramList::FindStepping(std::int32_t number)
{
    for (int i = 0; i < Size(); ++i) {
        // At moves the current index along: it ends on the match, or on the last entry when there
        // is none.
        if (At(i) == number)
            return true;
    }
    return false;
}

int CProgramList::FindIndex(std::int32_t number)
{
    const auto found = std::find(numbers_.begin(), numbers_.end(), number);
    if (found == numbers_.end())
        return -1;
    current_ = static_cast<std::int32_t>(found - numbers_.begin());
    return current_;
}

bool CProgramList::Contains(std::int32_t number) const
{
    return std::find(numbers_.begin(), numbers_.end(), number) != numbers_.end();
}

bool CProgramList::Remove(std::int32_t number)
{
    const auto found = std::find(numbers_.begin(), numbers_.end(), number);
    if (found == numbers_.end())
        return false;
    const auto position = static_cast<std::int32_t>(found - numbers_.begin());
    numbers_.erase(found);
    // With index 3, removing position 1 gives 2, still the same number; removing position 3 itself
    // selects the entry before it.
    if (current_ >= position && current_ > 0)
        --current_;
    if (lastOpened_ == number)
        lastOpened_ = 0;
    return true;
}

bool CProgramList::RemoveAt(int index)
{
    if (index < 0 || index >= Size())
        return false;
    numbers_.erase(numbers_.begin() + index);
    // Removing the only entry brings the index back to -1.
    if (current_ >= Size())
        current_ = Size() - 1;
    return true;
}
