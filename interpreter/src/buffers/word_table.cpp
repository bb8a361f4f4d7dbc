// Tokenizing program text into a ProgramWordTable.
#include <lomdrak/Lomdrak.h>

#include <platform/log.h>

#include <chrono>
#include <optional>
#include <string>

namespace {

constexpr size_t kLetterPartLimit = 256;  // longer comments and keywords are cut
constexpr size_t kReservedLines = 1000;

// The word being assembled: letters first, then the number part.
struct WordCell {
    std::wstring letters;
    std::wstring number;
    bool keyword = false;  // a second letter followed the first: GOTO, IF, SIN ...
    bool macro = false;    // the word began with "#"

    void AddLetter(wchar_t c) {
        if (letters.size() < kLetterPartLimit) letters += c;
    }
};

class WordScanner {
public:
    explicit WordScanner(std::vector<std::wstring>& words) : words_(words) {}

    void Scan(std::wstring_view line) {
        for (wchar_t c : line) {
            if (comment_) {
                cell_->AddLetter(c);
                if (c == L')') {
                    Close();
                    comment_ = false;
                }
                continue;
            }
            ScanCharacter(c);
        }
        Close();  // an unfinished comment becomes a word without its ")"
        comment_ = false;
    }

private:
    void Close() {
        if (!cell_) return;
        std::wstring word = cell_->letters + cell_->number;
        if (!word.empty()) words_.push_back(std::move(word));
        cell_.reset();
    }

    WordCell& Open() {
        cell_.emplace();
        return *cell_;
    }

    void ScanCharacter(wchar_t c) {
        if ((c >= L'0' && c <= L'9') || c == L'.' || c == L'#') {
            if (cell_ && cell_->keyword) {
                Close();
                Open().number += c;
            } else if (cell_) {
                cell_->number += c;
            } else {
                WordCell& cell = Open();
                cell.number += c;
                cell.macro = c == L'#';
            }
        } else if (c >= L'a' && c <= L'z') {
            Letter(c, static_cast<wchar_t>(c - L'a' + L'A'));
        } else if ((c >= L'A' && c <= L'Z') || c == L'@') {
            Letter(c, c);
        } else if (c == L'(') {
            comment_ = true;
            Close();
            Open().AddLetter(c);
        } else if (c == L' ' || c == L'*' || c == L'+' || c == L',' || c == L'/' || c == L'=' || c == L'['
                   || c == L']') {
            Close();
            if (c != L' ') words_.emplace_back(1, c);
        } else if (c == L'-') {
            if (cell_ && (cell_->keyword || cell_->macro)) {
                Close();
                words_.emplace_back(L"-");
            } else if (cell_) {
                cell_->number += c;
            } else {
                Open().number += c;
            }
        } else if (c == L';') {
            Close();
            words_.emplace_back(L";");
        }
        // Everything else (control characters, other punctuation, non-ASCII)
        // is ignored.
    }

    // typed: the letter as typed, opening: the letter that opens a new word.
    void Letter(wchar_t typed, wchar_t opening) {
        if (cell_ && cell_->number.empty()) {
            cell_->AddLetter(typed);
            cell_->keyword = true;
            return;
        }
        Close();
        Open().AddLetter(opening);
    }

    std::vector<std::wstring>& words_;
    std::optional<WordCell> cell_;
    bool comment_ = false;
};

const std::wstring kEmptyWord;

}  // namespace

void ProgramWordTable::ScanWords(std::wstring_view line, std::vector<std::wstring>& words, bool addEndOfBlock) {
    WordScanner(words).Scan(line);
    if (addEndOfBlock) words.emplace_back(L";");
}

ProgramWordTable* ProgramWordTable::Tokenize(const wchar_t* text) {
    if (text == nullptr || *text == L'\0') return nullptr;
    const auto started = std::chrono::steady_clock::now();
    lines_.clear();
    lines_.reserve(kReservedLines);
    const std::wstring_view all(text);
    size_t start = 0;
    for (;;) {
        // Find the line end: CR LF, LF, or a CR followed by anything but CR
        // or LF; a CR before another CR or at the very end stays in the line.
        size_t end = start;
        size_t next = std::wstring_view::npos;
        for (; end < all.size(); ++end) {
            if (all[end] == L'\n') {
                next = end + 1;
                break;
            }
            if (all[end] == L'\r' && end + 1 < all.size() && all[end + 1] != L'\r') {
                next = all[end + 1] == L'\n' ? end + 2 : end + 1;
                break;
            }
        }
        const std::wstring_view lineText = all.substr(start, end - start);
        Line words;
        if (!lineText.empty() && lineText.front() == L'%') {
            // The end-of-tape mark is kept as a word of its own, so that the
            // program screens show it and a saved program keeps it.
            words.emplace_back(L"%");
        } else {
            ScanWords(lineText, words, true);
        }
        lines_.push_back(std::move(words));
        if (next == std::wstring_view::npos) break;
        start = next;
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
    if (platform::debugLogEnabled()) platform::debugLog("code analysis:" + std::to_string(elapsed.count()));
    return lines_.empty() ? nullptr : this;
}

const std::wstring& ProgramWordTable::WordAt(int line, int column) const {
    const std::wstring* word = Word(line, column);
    return word != nullptr ? *word : kEmptyWord;
}

void ProgramWordTable::InsertHeaderLine(const std::wstring& header) {
    lines_.insert(lines_.begin(), Line{header, L";"});
}
