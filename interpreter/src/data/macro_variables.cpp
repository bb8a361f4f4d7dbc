/*
 * Keeps the variables in a vector whose index is the variable number, and turns it into lines of
 * text and back. Load fills the vector, then notes the bytes a save would produce, so that later
 * changes can be told from the file's state. The row methods lock mutex_ and look up through At,
 * which does not lock. Count and FileBytes lock for themselves and are called here only while the
 * mutex is free.
 */
#include "data/macro_variables.h"

#include <filesystem>

#include <charconv>
#include <cstdlib>

#include "file_utils.h"
#include "text_utils.h"

namespace lomdrak {

namespace {

// The first blank-separated field of a line and the integer after it, as a
// "%s %d" scan reads them; a missing integer gives kind 0.
void SplitLine(std::string_view line, std::string& text, int& kind) {
    // LF is not listed because Load has already split on it; CR is, so a stray one does not stick
    // to the value.
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; };
    std::size_t i = 0;
    while (i < line.size() && isBlank(line[i])) ++i;
    std::size_t start = i;
    while (i < line.size() && !isBlank(line[i])) ++i;
    text.assign(line.substr(start, i - start));
    while (i < line.size() && isBlank(line[i])) ++i;
    kind = 0;
    // strtol needs a terminated string, which a string_view does not promise, hence the copy.
    const std::string rest(line.substr(i));
    char* end = nullptr;
    const long value = std::strtol(rest.c_str(), &end, 10);
    // A number outside 0 to 3 leaves kind 0, so "12.5 7" gives the text 12.5 and no kind.
    if (end != rest.c_str() && value >= CVariableBase::kNone && value <= CVariableBase::kSystem) {
        kind = static_cast<int>(value);
    }
}

}  // namespace

std::string VariableFileText(const CVariableBase& variable) {
    // Tested first because a vacant variable also holds the number 0 and would otherwise be
    // written as a real zero.
    if (variable.IsVacant()) return "null";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, variable.GetValue());
    // to_chars adds no terminator, so the end comes from result.ptr. The shortest form writes 2.0
    // as "2" and 0.1 as "0.1".
    return std::string(buffer, result.ptr);
}

CVariables::CVariables(int count) {
    // Every row is local here, row 0 included, unlike the standard layout, where row 0 has no
    // kind.
    for (int i = 0; i < count; ++i) variables_.push_back(MakeVariable(CVariableBase::kLocal));
}

std::unique_ptr<CVariableBase> CVariables::MakeVariable(int kind) {
    switch (kind) {
    case CVariableBase::kLocal: return std::make_unique<CVariableLocal>();
    case CVariableBase::kCommon: return std::make_unique<CVariableCommon>();
    case CVariableBase::kSystem: return std::make_unique<CVariableSystem>();
    default: return std::make_unique<CVariableBase>(CVariableBase::kNone);
    }
}

void CVariables::Load(const std::wstring& path) {
    SetFilePath(path);
    const auto content = ReadWholeFile(path);
    if (!content) {
        // A control folder without the file (a new data folder) starts with
        // the standard layout, so that assignments work; nothing is written
        // until a variable changes.
        std::error_code ec;
        // A file that exists but could not be read leaves the table as it was, rather than laying
        // defaults over it.
        if (!std::filesystem::exists(NativeFilePath(path), ec)) {
            LayOutDefaults();
            NoteFileContent(FileBytes());
        }
        return;
    }
    {
        // The block ends the lock before FileBytes below, which takes the same mutex.
        std::lock_guard lock(mutex_);
        std::string_view rest(*content);
        while (!rest.empty()) {
            const std::size_t lf = rest.find('\n');
            // Without a further LF the rest is the last line and still counts. A final LF adds no
            // row, but a blank line in between does, which keeps later rows at their numbers.
            const std::string_view line = rest.substr(0, lf);
            rest = lf == std::string_view::npos ? std::string_view() : rest.substr(lf + 1);
            std::string text;
            int kind = 0;
            SplitLine(line, text, kind);
            auto variable = MakeVariable(kind);
            // The text "null" is ignored by the setter, so the new variable simply stays vacant.
            variable->SetTextNarrow(text);
            variables_.push_back(std::move(variable));
        }
    }
    // Reading turned CR LF into LF; compare against what a save would write.
    NoteFileContent(FileBytes());
}

void CVariables::LayOutDefaults() {
    std::lock_guard lock(mutex_);
    variables_.clear();
    // The bound is included, so 5004 variables are made, from 0 to 5003.
    for (int number = 0; number <= kLastDefaultVariable; ++number) {
        const int kind = number == 0     ? CVariableBase::kNone
                         : number <= 32  ? CVariableBase::kLocal
                         : number < 1000 ? CVariableBase::kCommon
                                         : CVariableBase::kSystem;
        variables_.push_back(MakeVariable(kind));
    }
}

bool CVariables::Save() { return WriteFile(); }

bool CVariables::HasFileContent() const {
    // A table without variables has nothing to keep; writing an empty file
    // would only stop the control's default file from being copied in.
    return Count() > 0;
}

std::string CVariables::FileBytes() const {
    std::lock_guard lock(mutex_);
    std::string text;
    // Only an estimate to save reallocations: "null 1" with its LF takes 7 bytes, and longer
    // values let the string grow.
    text.reserve(variables_.size() * 10);
    for (const auto& variable : variables_) {
        text += VariableFileText(*variable);
        text += ' ';
        text += std::to_string(variable->GetKind());
        text += '\n';
    }
    return text;
}

bool CVariables::WriteBytes(const std::wstring& path, const std::string& bytes) {
    // Written as text: each LF becomes CR LF.
    return WriteTextFile(ToNarrow(path), bytes);
}

// The caller must hold mutex_ for as long as it uses the pointer, because LayOutDefaults destroys
// the variables it replaces.
const CVariableBase* CVariables::At(int row) const {
    if (row < 0 || static_cast<std::size_t>(row) >= variables_.size()) return nullptr;
    return variables_[static_cast<std::size_t>(row)].get();
}

CVariableBase* CVariables::At(int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= variables_.size()) return nullptr;
    return variables_[static_cast<std::size_t>(row)].get();
}

int CVariables::Count() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(variables_.size());
}

double CVariables::GetValue(int row, int column) const {
    if (column != 0) return 0.0;
    std::lock_guard lock(mutex_);
    const CVariableBase* v = At(row);
    // A vacant variable and a missing row both read 0; IsVacant and Has tell them apart from a
    // stored zero.
    return v ? v->GetValue() : 0.0;
}

bool CVariables::SetValue(int row, int column, double value) {
    if (column != 0) return false;
    std::lock_guard lock(mutex_);
    CVariableBase* v = At(row);
    if (!v) return false;
    v->SetValue(value);
    return true;
}

std::wstring CVariables::GetTypeText(int row, int column) const {
    if (column != 0) return {};
    std::lock_guard lock(mutex_);
    const CVariableBase* v = At(row);
    return v ? std::wstring(v->GetKindName()) : std::wstring();
}

std::wstring CVariables::GetValueText(int row, int column) const {
    if (column != 0) return {};
    std::lock_guard lock(mutex_);
    const CVariableBase* v = At(row);
    // GetText returns a reference, so the copy is made here while the lock still protects the
    // text.
    return v ? v->GetText() : std::wstring();
}

bool CVariables::SetText(int row, const std::wstring& text) {
    std::lock_guard lock(mutex_);
    CVariableBase* v = At(row);
    if (!v) return false;
    // The setter's result is dropped: true means that the row exists, even when the text was
    // "null" and changed nothing.
    v->SetText(text);
    return true;
}

int CVariables::GetKind(int row) const {
    std::lock_guard lock(mutex_);
    const CVariableBase* v = At(row);
    return v ? v->GetKind() : CVariableBase::kNone;
}

bool CVariables::IsVacant(int row) const {
    std::lock_guard lock(mutex_);
    const CVariableBase* v = At(row);
    // A row outside the table counts as vacant.
    return v ? v->IsVacant() : true;
}

}  // namespace lomdrak
