/*
 * Holds a program in two forms, its text and a table of words, and keeps them usable through
 * edits. Loading fills the text and tokenizes it into the table. Edits change the table alone, set
 * the edited mark and save, after which GetText builds the text anew from the words.
 */
#include "program_buffer.h"

#include "program_file.h"

#include <climits>
#include <cwchar>

namespace lomdrak {

void ProgramBuffer::Clear() {
    text_.reset();
    table_.Clear();
}

void ProgramBuffer::CreateFromFile(std::wstring_view path, const std::optional<std::wstring>& header,
                                   bool keepPath) {
    text_.reset();
    // Comes before the read, which is given the folder set here.
    if (keepPath) SetPath(path);
    text_ = ReadProgramFile(path, header, folder_);
    table_.Clear();
    if (text_) table_.Tokenize(text_->c_str());
    // The header line goes into the table alone; text_ keeps what was read.
    if (header && table_.WordAt(0, 0).rfind(L"O", 0) != 0) table_.InsertHeaderLine(*header);
}

void ProgramBuffer::SetText(const wchar_t* text, std::wstring_view trailer) {
    text_.reset();
    if (text != nullptr) text_ = std::wstring(text);
    table_.Clear();
    if (text_) table_.Tokenize(text_->c_str());
    trailer_.assign(trailer);
}

// The pointer refers to text_ and is valid until the text is next replaced, which in an edited
// buffer happens on every call.
const wchar_t* ProgramBuffer::GetText() {
    if (edited_) {
        std::wstring rebuilt;
        for (const auto& line : table_.Lines()) {
            for (const auto& word : line) rebuilt += word;
            rebuilt += L'\n';
        }
        rebuilt += trailer_;
        text_ = std::move(rebuilt);
    }
    return text_ ? text_->c_str() : nullptr;
}

void ProgramBuffer::SetPath(std::wstring_view path) {
    // Native paths use '/', Windows-form ones '\'.
    const size_t separator = path.find_last_of(L"\\/");
    // "prog/O1.nc" gives folder "prog" and name "O1.nc".
    if (separator == std::wstring_view::npos) return;
    folder_.assign(path.substr(0, separator));
    name_.assign(path.substr(separator + 1));
}

void ProgramBuffer::SaveIfEdited() {
    if (!edited_ || folder_.empty() || name_.empty()) return;  // no file to write to
    WriteProgramFile(folder_ + L"\\" + name_, table_);  // a failed save is not reported
}

int ProgramBuffer::GetNNumber(int line) const {
    if (table_.WordCount(line) == 0) return 0;
    const std::wstring& first = table_.WordAt(line, 0);
    if (first.empty() || first[0] != L'N') return 0;
    // Reading stops at the first non-digit. "N120" gives 120, and a bare "N" gives 0, the same as
    // a line without a number.
    const long value = std::wcstol(first.c_str() + 1, nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

bool ProgramBuffer::IsProgramNumberWord(int line, int column) const {
    return line == 0 && column == 0 && table_.WordAt(0, 0).rfind(L"O", 0) == 0;
}

// Line and column are passed on by reference, so the table can move the caller's cursor.
void ProgramBuffer::InsertText(std::wstring_view text, int& line, int& column) {
    edited_ = true;
    table_.InsertAtCursor(text, line, column);
    SaveIfEdited();
}

void ProgramBuffer::ReplaceWord(std::wstring_view text, int line, int column) {
    edited_ = true;
    // The edited mark is already set here, so even a refused replacement makes GetText rebuild the
    // text, though nothing is saved.
    if (IsProgramNumberWord(line, column)) return;
    table_.ReplaceAtCursor(text, line, column);
    SaveIfEdited();
}

void ProgramBuffer::DeleteWord(int& line, int& column) {
    edited_ = true;
    if (IsProgramNumberWord(line, column)) return;
    table_.DeleteAtCursor(line, column);
    SaveIfEdited();
}

}  // namespace lomdrak
