/*
 * Turns one line of NC text into instructions and carries them through the later passes. ParseLine
 * scans the characters, sends value words to ParseAddressWord and code words to ParseCodeWord, and
 * the latter reaches Dispatch, which can make instructions. Words met before an instruction exists
 * wait in the parse words, which the program holds while Parse runs; FinishScan gives leftovers to
 * the remembered motion code. Afterwards FinishInstructions computes, BeginPathBuild prepares each
 * path build, BuildPath draws and reports errors, and Replay reports the instructions.
 */
#include "block/block.h"

#include "block/dispatch_hooks.h"
#include "block/macro_hooks.h"
#include "block/word_extractor.h"
#include "block/word_value_text.h"
#include "buffers/text_patterns.h"
#include "dimension/decimal_point.h"
#include "instructions/instruction.h"
#include "instructions/instruction_line.h"
#include "instructions/transform_ref_point.h"
#include "lan_text.h"
#include "library.h"
#include "program/program.h"
#include "rules/rule_table.h"

#include <lomdrak/Lomdrak.h>

#include <algorithm>
#include <cwctype>
#include <iterator>
#include <optional>

namespace {

// Counts from element first onwards, so BuildPath charges an instruction with the elements it
// appended and not with those already in the entry. When nothing was appended, first equals the
// size and the count is 0.
std::size_t PointCount(const ToolPathElementArray& entry, std::size_t first) {
    std::size_t count = 0;
    for (std::size_t i = first; i < entry.size(); ++i) count += entry[i]->points.size();
    return count;
}

// Expects an upper-case letter. N is absent because ParseLine takes it earlier; a letter in
// neither this set nor the code letters, such as O, is stepped over. Keywords come in by their
// first letter too, so IF, WHILE and END are handled as address words.
bool IsAddressLetter(wchar_t c) {
    switch (c) {
        case L'A': case L'B': case L'C': case L'E': case L'I': case L'J': case L'K': case L'L': case L'P':
        case L'Q': case L'R': case L'U': case L'V': case L'W': case L'X': case L'Y': case L'Z':
            return true;
        default:
            return false;
    }
}

// Words with these letters go through the dispatch instead of being stored as values. GOTO also
// arrives here, by its G.
bool IsCodeLetter(wchar_t c) {
    switch (c) {
        case L'D': case L'F': case L'G': case L'H': case L'M': case L'S': case L'T':
            return true;
        default:
            return false;
    }
}

// "#" followed by digits only.
bool IsVariableText(std::wstring_view text) {
    // A lone "#" is refused, and so is anything after the digits: "#12" passes, "#1+2" does not.
    if (text.size() < 2 || text[0] != L'#') return false;
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (!std::iswdigit(text[i])) return false;
    }
    return true;
}

// The leading decimal digits of text as a variable number (capped, so that
// an absurd number reads no variable rather than overflowing).
int LeadingNumber(std::wstring_view text) {
    long n = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9') break;
        // The test comes before the multiplication, so the largest result is 9999999, which fits
        // an int. "12345678" stops growing at 1234567, and text without a leading digit gives 0.
        if (n < 1000000) n = n * 10 + (c - L'0');
    }
    return static_cast<int>(n);
}

// Whether a word (by its letter's slot) is the first axis of the
// instruction's plane, the radius in polar coordinates.
bool IsPolarRadiusWord(int slot, const CGCInstruction& instruction) {
    // The slot is compared first so that words other than the axes are not passed to the plane
    // mapping.
    return slot <= kSlotAxis2 && MapSlotToPlane(slot, instruction.Plane()) == kSlotAxis0;
}

// A plain word whose number no double holds (hundreds of digits) would read
// as 0: an error naming the word (shortened), true when it is one.
bool RefusedTooLargeNumber(const lomdrak::ExtractedWord& word, CGCBlock& block) {
    // Words whose value is an expression pass here, since their number is not known until it is
    // evaluated.
    if (word.kind != lomdrak::WordKind::Plain || !IsTooLargeNumber(word.value)) return false;
    constexpr std::size_t kShown = 20;
    // A text of 20 characters or fewer is shown whole; one of 300 shows its first 20 and "...".
    const std::wstring shown =
        word.text.size() > kShown ? std::wstring(word.text.substr(0, kShown)) + L"..." : std::wstring(word.text);
    block.AddError(lomdrak::LoadLanString(L"DLL_ALARM_ERROR_NUMBER_TOOLARGE") + shown);
    return true;
}

}  // namespace

// The block copies the plane and the absolute mode as they stand when it is made; later modal
// changes reach it through SetPlane and SetAbsolute. A negative plane value becomes 0, and without
// a program the block starts in plane 0 and incremental.
CGCBlock::CGCBlock(CGCProgram* program) : program_(program) {
    if (program_ != nullptr) {
        const short plane = program_->ModalValue(InstructionPlaneSelection);
        plane_ = plane < 0 ? 0 : plane;
        absolute_ = program_->ModalValue(InstructionAbsoluteIncremental) == 1;
    }
}

CGCBlock::~CGCBlock() = default;

// Reading through a const block returns a shared empty list, so asking for errors does not create
// the rare parts. The non-const overload does create them, even when it is used just to read.
const std::vector<std::wstring>& CGCBlock::Errors() const {
    static const std::vector<std::wstring> none;
    return rare_ != nullptr ? rare_->errors : none;
}

CGCBlock::RareParts& CGCBlock::Rare() {
    if (rare_ == nullptr) rare_ = std::make_unique<RareParts>();
    return *rare_;
}

int CGCBlock::Parse(std::wstring& line, CGCInstruction** current) {
    if (program_ == nullptr) return kBlockNothing;
    // The words live on this stack frame and the program keeps a pointer to them. They are
    // declared before scope so that scope is destroyed first and the outer parse is back in force
    // before they go, whichever return is taken.
    BlockParseWords words;
    // Parses nest only through called programs; the words of an outer
    // parse are in force again when this one ends.
    struct Scope {
        CGCProgram& program;
        CGCProgram::ParsingBlock outer;
        ~Scope() { program.SetParsingBlock(outer); }
    } scope{*program_, program_->ParsingBlockNow()};
    program_->SetParsingBlock({this, &words});
    return ParseLine(line, current);
}

const double* CGCBlock::Feed() const {
    static constexpr double kNoFeed = 0.0;
    // A feed number of 0 or more comes from SetFeed, which needs a program, so program_ is not
    // null on that path. The constant is static because its address is handed out.
    return feedNumber_ >= 0 ? program_->FeedAt(feedNumber_) : &kNoFeed;
}

void CGCBlock::SetFeed(double feed) {
    if (program_ != nullptr) feedNumber_ = program_->FeedNumber(feed);
}

BlockParseWords* CGCBlock::ParseWords() const {
    return program_ != nullptr ? program_->ParseWordsOf(this) : nullptr;
}

int CGCBlock::ParseLine(std::wstring& line, CGCInstruction** current) {
    CGCInstruction* blockInstruction = nullptr;
    // Saved before any code word is dispatched, since a motion replaces *current. Each dispatch of
    // the line then gets the same instruction from before the block.
    CGCInstruction* currentAtStart = current != nullptr ? *current : nullptr;
    int result = kBlockNothing;
    for (int i = 0; i < static_cast<int>(line.size()); ++i) {
        const wchar_t c = line[static_cast<std::size_t>(i)];
        if (c == L';') break;
        if (c == L'(') {
            // A comment ends at its ")"; the words after it are read. One
            // left open runs to the end of the line.
            const std::size_t close = line.find(L')', static_cast<std::size_t>(i));
            if (close == std::wstring::npos) break;
            i = static_cast<int>(close);
            continue;
        }
        if (c == L'N' || c == L'n') {
            int position = i;
            // The call moves position along the N word, and the text after it becomes the start of
            // a macro statement. In "N10 #1=5", with position left at index 2, textStart_ is 3 and
            // the statement is " #1=5".
            sequenceNumber_ = lomdrak::FindNWord(line, position);
            i = position;
            textStart_ = position + 1;
            continue;
        }
        if (c == L'=') {
            // The whole statement is passed on, not just the part after "=", because the scan has
            // already stepped over the variable in front of it. The start is clamped to the line's
            // length since substr throws beyond it.
            const std::wstring_view statement =
                std::wstring_view(line).substr(std::min<std::size_t>(static_cast<std::size_t>(textStart_), line.size()));
            if (lomdrak::MacroExecuteAssignments(statement, *program_, Errors()) == kBlockStatementError) {
                return kBlockStatementError;
            }
            break;
        }
        const wchar_t upper = static_cast<wchar_t>(std::towupper(c));
        int r;
        if (IsAddressLetter(upper)) {
            // The capital is written back because ExtractWord reads the letter from the line
            // itself.
            line[static_cast<std::size_t>(i)] = upper;
            r = ParseAddressWord(line, i, &blockInstruction);
        } else if (IsCodeLetter(upper)) {
            line[static_cast<std::size_t>(i)] = upper;
            r = ParseCodeWord(line, i, &blockInstruction, current, currentAtStart);
        } else {
            continue;
        }
        // A positive result is a jump target or a loop number. It ends the scan at once, so
        // FinishScan is skipped and the rest of the line is not read.
        if (r > 0) {
            CheckValues();
            return r;
        }
        // The end of the program stays the block's result whatever follows
        // it in the line.
        if (result != kBlockProgramEnd) result = r;
    }
    // This comes before CheckValues so that a motion repeated from the modal code is already there
    // when the values are checked.
    FinishScan(line, &blockInstruction, current, currentAtStart);
    CheckValues();
    return result;
}

void CGCBlock::FinishScan(std::wstring& line, CGCInstruction** blockInstruction, CGCInstruction** current,
                          CGCInstruction* currentAtStart) {
    if (!ParseWords()->pending.empty()) {
        // Words without a code of their own repeat the modal motion. Such a
        // move may still have no axis word (the P of "M99 P2"): it is held
        // where it is below, as a written G01 without axes is.
        const lomdrak::RuleEntry* motion = program_->MotionCode();
        if (motion != nullptr && (motion->group == 1 || motion->group == 9)) {
            // Placing the position at the end of the line leaves no text for the dispatch to read;
            // the values come from the pending words.
            int position = static_cast<int>(line.size());
            DispatchEntry(line, motion->codename, *motion, position, blockInstruction, current, currentAtStart, true);
        }
        // What no instruction took is dropped, also when there is no motion code to repeat.
        ParseWords()->pending.clear();
    }
    CGCInstruction* move = *blockInstruction;
    if (move == nullptr || !IsStraightMoveKind(move->Kind())) return;
    const CGCCoord& words = move->Words();
    if (words.ReadWord(0) == nullptr || words.ReadWord(1) == nullptr || words.ReadWord(2) == nullptr || !words.NoAxisGiven()) {
        return;
    }
    if (auto* straight = dynamic_cast<CGCInstructionLine*>(move)) {
        // A straight move without axis words keeps the tool where it is.
        for (int i = 0; i < 3; ++i) straight->SetWordValue(i, 0.0, false);
        straight->SetHoldPosition(true);
        return;
    }
    for (int i = 0; i < 3; ++i) move->SetWordValue(i, 0.0, absolute_);
}

int CGCBlock::ParseAddressWord(std::wstring& line, int& position, CGCInstruction** blockInstruction) {
    const lomdrak::ExtractedWord word =
        lomdrak::ExtractWord(line, static_cast<std::size_t>(position), program_->MacroRules());
    // Left on the word's last character, because the loop in ParseLine adds one before it reads
    // on.
    position = static_cast<int>(word.end) - 1;
    if (RefusedTooLargeNumber(word, *this)) return kBlockStatementError;
    const std::wstring letter(word.text.substr(0, 1));

    if (word.kind == lomdrak::WordKind::Keyword) {
        statementKind_ = word.statementKind;
        switch (word.statementKind) {
            case kStatementIf:
                return lomdrak::MacroExecuteIf(line, *program_, Errors());
            case kStatementWhile: {
                int loopNumber = 0;
                // A result below 1 marks the loop as skipped. The loop number is returned in both
                // cases; the statement kind tells them apart.
                if (lomdrak::MacroParseWhile(line, loopNumber, *program_, Errors()) < 1) {
                    statementKind_ = kStatementWhileSkipped;
                }
                return loopNumber;
            }
            case kStatementEnd: {
                int number = 0;
                return lomdrak::MacroParseEnd(line, number, *program_, Errors());
            }
            case kStatementNone:
                Errors().push_back(lomdrak::LoadLanString(L"DLL_ALARM_ERROR") + std::wstring(word.text) +
                                  lomdrak::LoadLanString(L"DLL_ALARM_ERROR_INVALIDINS"));
                return kBlockStatementError;
            default:
                return kBlockNothing;
        }
    }

    // Declared outside the branch because value may be a view into it until the word has been
    // stored.
    std::wstring computed;
    std::wstring_view value = word.value;
    const lomdrak::RuleEntry* entry;
    if (word.kind == lomdrak::WordKind::Expression) {
        const double number = lomdrak::MacroEvaluate(word.value, *program_, Errors());
        bool keepPoint = false;
        if (IsVariableText(word.value)) {
            // A bare variable hands on whether its text had a decimal point: with #1 held as "5.",
            // X#1 asks for the point to be kept. A value such as "#1+2" does not, as it is no
            // single variable.
            keepPoint = program_->VariableText(LeadingNumber(word.value.substr(1))).find(L'.') != std::wstring::npos;
        }
        computed = lomdrak::ExactNumberText(number, keepPoint);
        value = computed;
        // A macro call's argument names its variable through the macro
        // rules whether its value is written out or computed.
        entry = macroArguments_ ? &program_->MacroRules().Find(letter) : &program_->CodeRules().Find(letter);
    } else {
        entry = macroArguments_ ? &program_->MacroRules().Find(letter) : &program_->CodeRules().Find(letter);
    }
    // A letter the dialect does not know, or one it marks as unused, sets
    // nothing.
    if (entry->IsEmpty() || entry->globalname < 0) return kBlockNothing;
    const int slot = entry->globalname;
    if (*blockInstruction != nullptr) {
        if (IsPolarRadiusWord(slot, **blockInstruction)) MovePolarCentre(**blockInstruction);
        (*blockInstruction)->SetWordFromText(slot, value, absolute_);
        // Words written for the line's motion are also recorded, so that WithdrawMotion can hand
        // them to a later code. WordValueText copies the characters, since value may view a local
        // string.
        if (*blockInstruction == ParseWords()->motionInstruction) {
            ParseWords()->motion.push_back({slot, WordValueText(value)});
        }
        return kBlockNothing;
    }
    // Kept by letter: the plane is known only when the instruction is made
    // (a plane code may still follow in the block).
    ParseWords()->pending.push_back({slot, WordValueText(value)});
    return kBlockNothing;
}

int CGCBlock::ParseCodeWord(std::wstring& line, int& position, CGCInstruction** blockInstruction,
                            CGCInstruction** current, CGCInstruction* currentAtStart) {
    const lomdrak::ExtractedWord word =
        lomdrak::ExtractWord(line, static_cast<std::size_t>(position), program_->MacroRules());
    position = static_cast<int>(word.end) - 1;
    if (RefusedTooLargeNumber(word, *this)) return kBlockStatementError;
    switch (word.kind) {
        case lomdrak::WordKind::Plain:
            return Dispatch(line, std::wstring(word.text), position, blockInstruction, current, currentAtStart);
        case lomdrak::WordKind::Expression: {
            // A code number taken from a variable: G#1 with #1 = 1 is G1.
            const int n = LeadingNumber(word.value.substr(1));
            std::wstring code(word.text.substr(0, 1));
            // A variable without a value leaves the bare letter, so that an unset #1 does not turn
            // G#1 into G0.
            if (const std::optional<double> v = program_->Variable(n); v && !program_->VariableText(n).empty()) {
                code += lomdrak::ExactNumberText(*v);
            }
            return Dispatch(line, code, position, blockInstruction, current, currentAtStart);
        }
        case lomdrak::WordKind::Keyword:
            statementKind_ = word.statementKind;
            if (word.statementKind == kStatementGoto) return RunGotoStatement(line);
            if (word.statementKind == kStatementNone) {
                Errors().push_back(lomdrak::LoadLanString(L"DLL_ALARM_ERROR_MACRO_SYNTXERR") + std::wstring(word.text) +
                                  lomdrak::LoadLanString(L"DLL_ALARM_ERROR_MACRO_IDRNOTFOUND"));
                return kBlockStatementError;
            }
            return kBlockNothing;
    }
    return kBlockNothing;
}

// Works on the statement from textStart_, not from the word the scan stands on. "N10 GOTO 20
// (back)" is cut before the bracket, its last keyword is GOTO with operand 20, and 20 is returned
// as the jump target.
int CGCBlock::RunGotoStatement(const std::wstring& line) {
    std::wstring_view statement = line;
    statement = statement.substr(std::min<std::size_t>(static_cast<std::size_t>(textStart_), statement.size()));
    // A comment after the target is no part of the statement.
    statement = statement.substr(0, statement.find_first_of(L"(;"));
    const std::optional<lomdrak::KeywordOperand> parts = lomdrak::LastKeywordOperand(statement);
    if (!parts) return kBlockNothing;
    const std::wstring& keyword = parts->keyword;
    if (keyword != L"GOTO" && keyword != L"GO") {
        Errors().push_back(lomdrak::LoadLanString(L"DLL_ALARM_ERROR_MACRO_SYNTXERR") + keyword +
                          lomdrak::LoadLanString(L"DLL_ALARM_ERROR_MACRO_IDRNOTFOUND"));
        return kBlockStatementError;
    }
    if (parts->operand.empty()) {
        Errors().push_back(keyword + L" " + lomdrak::LoadLanString(L"DLL_ALARM_ERROR_MACRO_SQNNOTFOUND"));
        return kBlockStatementError;
    }
    // The evaluation reports failure by adding to the error list, which may already hold errors of
    // earlier words. Comparing the counts tells a new error from an old one.
    const std::size_t errorsBefore = Errors().size();
    const int target = lomdrak::TruncateToInt(lomdrak::MacroEvaluate(parts->operand, *program_, Errors()));
    if (Errors().size() != errorsBefore) return kBlockStatementError;
    // A target below 1 names no line, and would read as another block result
    // (-1000 ends the program).
    if (target < 1) {
        Errors().push_back(keyword + L" " + lomdrak::LoadLanString(L"DLL_ALARM_ERROR_MACRO_SQNNOTFOUND"));
        return kBlockStatementError;
    }
    return target;
}

void CGCBlock::FinishInstructions() {
    for (auto& instruction : instructions_) {
        const short kind = instruction->Kind();
        // The range test relies on the order of the instruction kinds: all from rapid traverse to
        // canned cycle must stay together. BuildPath, BuildPathUntilSubEnd and
        // NextMotionInstruction use the same range, so a new kind placed inside it takes part in
        // all four.
        if ((kind >= InstructionRapidTraverse && kind <= InstructionCannedCycle) || kind == InstructionChangeTool ||
            kind == InstructionOpenSub || kind == InstructionParameterSetting) {
            instruction->Compute();
        }
    }
}

void CGCBlock::BeginPathBuild() {
    for (auto& instruction : instructions_) {
        if (IsStraightMoveKind(instruction->Kind())) {
            if (auto* move = dynamic_cast<CGCInstructionLine*>(instruction.get())) move->BeginPathBuild();
        }
    }
}

void CGCBlock::AddBudgetError() {
    std::wstring text = lomdrak::LoadLanString(L"DLL_ALARM_ERROR_BLOCK_LIMIT");
    // Compared by text, because AddInstruction can ask for this error again with each instruction
    // past the budget and BuildPath may ask once more.
    if (std::find(Errors().begin(), Errors().end(), text) == Errors().end()) Errors().push_back(std::move(text));
}

void CGCBlock::BuildPath(ToolPathElementArray& entry) {
    for (auto& instruction : instructions_) {
        const short kind = instruction->Kind();
        const bool motion = (kind >= InstructionRapidTraverse && kind <= InstructionCannedCycle) ||
                            kind == InstructionChangeTool;
        if (!motion && kind != InstructionOpenSub) continue;
        // Remembered before the instruction adds its elements: if the entry held two and a motion
        // adds one with 5 points, 5 are taken from the budget.
        const std::size_t first = entry.size();
        instruction->AddToToolPath(entry);
        // A call's points were counted while its program's path was built.
        if (motion && program_ != nullptr) program_->TakePathPointsFromBudget(PointCount(entry, first));
        // Checked after each instruction, so the one that spends the budget keeps its path and the
        // following ones are left out. The break still leads to the error report below.
        if (program_ != nullptr && program_->PathBudgetExhausted()) {
            AddBudgetError();
            break;
        }
    }
    // Loaded once, so that the null test and the calls below use the same pointer.
    ErrorCallback error = lomdrak::Library().error.load();
    if (error == nullptr || !HasErrors()) return;
    const std::wstring name = program_ != nullptr ? program_->Name() : std::wstring{};
    for (const std::wstring& text : rare_->errors) {
        // The callback gets pointers to fresh copies for each text; a value it writes there
        // changes neither the block nor the next call.
        int lineIndex = lineIndex_;
        int sequence = sequenceNumber_;
        error(name.c_str(), &lineIndex, &sequence, text.c_str());
    }
}

// A subprogram call in the block is passed over, so its motions are not followed here.
// Instructions after the subprogram end add nothing.
void CGCBlock::BuildPathUntilSubEnd(ToolPathElement& element) {
    for (auto& instruction : instructions_) {
        const short kind = instruction->Kind();
        if ((kind >= InstructionRapidTraverse && kind <= InstructionCannedCycle) || kind == InstructionChangeTool) {
            instruction->AppendToElement(element);
        }
        if (kind == InstructionCloseSub) break;
    }
}

bool CGCBlock::Replay() {
    // A block without instructions answers true. A false answer does not stop the loop, and the
    // next instruction's answer replaces it.
    bool result = true;
    for (auto& instruction : instructions_) {
        const short kind = instruction->Kind();
        if (IsMotionKind(kind) || kind == InstructionCannedCycle) {
            result = instruction->Replay();
        } else if (kind == InstructionOpenSub) {
            result = instruction->Replay();
        } else {
            result = instruction->Execute(kind, lineIndex_, Feed());
        }
    }
    return result;
}

short CGCBlock::ModalValue(short kind) const {
    return program_ != nullptr ? program_->ModalValue(kind) : 0;
}

void CGCBlock::SetModalValue(short kind, short value) {
    if (program_ != nullptr) program_->SetModalValue(kind, value);
}

CGCInstruction* CGCBlock::AddInstruction(std::unique_ptr<CGCInstruction> instruction) {
    // An instruction past the budget is still stored, because the caller gets a pointer to it
    // back. Its kind has to be read before the move on the next line.
    if (program_ != nullptr && !program_->TakeInstructionFromBudget(instruction->Kind())) AddBudgetError();
    instructions_.push_back(std::move(instruction));
    return instructions_.back().get();
}

void CGCBlock::ApplyPendingWords(CGCInstruction& instruction) {
    // The instruction maps each letter to its own plane's slot.
    if (ParseWords() == nullptr) return;
    PendingWords& pending = ParseWords()->pending;
    for (const PendingWord& word : pending) {
        instruction.SetWordFromText(word.slot, word.value, absolute_);
        if (IsPolarRadiusWord(word.slot, instruction)) MovePolarCentre(instruction);
    }
    // The words are recorded for a possible withdrawal if this is the line's motion.
    // SetMotionInstruction must therefore have been called before this method, or WithdrawMotion
    // has nothing to give back.
    if (&instruction == ParseWords()->motionInstruction) {
        ParseWords()->motion.insert(ParseWords()->motion.end(), std::make_move_iterator(pending.begin()),
                                   std::make_move_iterator(pending.end()));
    }
    pending.clear();
}

// Lets a later code of the line take over the motion's words. In "G00 X10 G01", withdrawing the
// first motion makes X10 pending again, and ApplyPendingWords can then give it to the second. The
// result is null outside a parse.
CGCInstruction* CGCBlock::WithdrawMotion() {
    if (ParseWords() == nullptr) return nullptr;
    CGCInstruction* motion = ParseWords()->motionInstruction;
    if (motion == nullptr) return nullptr;
    ParseWords()->motionInstruction = nullptr;
    for (auto it = instructions_.begin(); it != instructions_.end(); ++it) {
        if (it->get() != motion) continue;
        // Ownership moves to the withdrawn list before the emptied place is erased; otherwise the
        // erase would destroy an instruction others may point to.
        Rare().withdrawn.push_back(std::move(*it));
        instructions_.erase(it);
        break;
    }
    PendingWords& pending = ParseWords()->pending;
    // Put in front of words already waiting, so that they are applied first and a repeated letter
    // is set last by the waiting one.
    pending.insert(pending.begin(), std::make_move_iterator(ParseWords()->motion.begin()),
                   std::make_move_iterator(ParseWords()->motion.end()));
    ParseWords()->motion.clear();
    return motion;
}

// The order of the table is the order of the list. Polar has no defining instruction of its own
// here and uses the work zero. The transforms get snapshots of the settings, not the modal
// instructions themselves, and a kind that yields no transform is left out.
TransformList CGCBlock::BuildTransforms() const {
    TransformList transforms;
    if (program_ == nullptr) return transforms;
    const CGCInstruction* workZero = program_->GetModal(InstructionPartZero);
    const std::pair<short, const CGCInstruction*> modal[] = {
        {InstructionPolar, workZero},
        {InstructionMirror, program_->GetModal(InstructionMirror)},
        {InstructionScale, program_->GetModal(InstructionScale)},
        {InstructionRotation, program_->GetModal(InstructionRotation)},
    };
    for (const auto& [kind, defining] : modal) {
        if (!program_->IsModalActive(kind)) continue;
        auto snapshot = defining != nullptr ? program_->SettingSnapshot(*defining) : nullptr;
        if (auto transform = lomdrak::MakeModalTransform(kind, std::move(snapshot))) {
            transforms.push_back(std::move(transform));
        }
    }
    // The reference point needs no active flag: it is added whenever a work zero exists.
    if (workZero != nullptr) transforms.push_back(program_->ReferencePointTransform(*workZero));
    return transforms;
}

// For an incremental radius in polar mode, the end of the previous instruction becomes the new
// centre. Nothing happens in absolute mode, with polar off or without a previous instruction.
void CGCBlock::MovePolarCentre(CGCInstruction& instruction) {
    if (program_ == nullptr || absolute_ || program_->ModalValue(InstructionPolar) != 1) return;
    const CGCInstruction* previous = instruction.Previous();
    if (previous == nullptr) return;
    // The work zero holds machine axes; the two axes of the instruction's
    // plane move to the current position.
    const VECTOR3D centre = previous->EndPointXYZ();
    if (CGCInstruction* workZero = program_->GetModal(InstructionPartZero)) {
        // With an end point of (10, 5, 2) and a plane whose slots map to axes 0 and 1, the work
        // zero gets 10 and 5 and its third axis stays. The work zero is the program's, so later
        // blocks see the change.
        for (int slot = 0; slot < 2; ++slot) {
            const int axis = MapSlotToPlane(slot, instruction.Plane());
            workZero->SetProgrammedAt(axis, centre[axis]);
            workZero->SetActualAt(axis, centre[axis]);
        }
    }
    // The instruction's own reference point is set as well, here on all three axes, because
    // changing the work zero alone would not update it.
    if (CGCTransform* transform = instruction.OwnTransform(instruction.FindTransform(CGCTransform::kReferencePoint))) {
        if (CGCInstruction* defining = transform->MutableDefining()) {
            for (int i = 0; i < 3; ++i) defining->SetWordValue(i, centre[i], true);
        }
    }
}

// The search begins with the given block itself, so a caller wanting what follows passes its
// Next(). Null gives null.
CGCInstruction* NextMotionInstruction(CGCBlock* block) {
    for (; block != nullptr; block = block->Next()) {
        const auto& instructions = block->Instructions();
        // Read from the back, so a block with several motions yields its last one. A call without
        // a motion does not end the search; it goes on with the instruction before it, then with
        // the next block.
        for (auto it = instructions.rbegin(); it != instructions.rend(); ++it) {
            const short kind = (*it)->Kind();
            if (kind >= InstructionRapidTraverse && kind <= InstructionCannedCycle) return it->get();
            if (kind == InstructionOpenSub) {
                if (CGCInstruction* motion = lomdrak::FirstMotionOfCall(**it)) return motion;
            }
        }
    }
    return nullptr;
}
