#pragma once
// One NC block: one line of the program. The block cuts its line into words,
// turns code words into instructions (the dispatch), keeps the words that
// belong to a motion until the motion exists, runs macro statements and
// collects its error texts. Later passes let its instructions compute, add
// their tool path and replay.
#include "instructions/transform.h"
#include "lomdrak/path_types.h"
#include "storage/owning_list.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <boost/container/small_vector.hpp>

class CGCInstruction;
class CGCProgram;

namespace lomdrak {
struct RuleEntry;
}

// The instructions of one block: most blocks make one, which is kept inside
// the block.
using BlockInstructionList = OwningList<CGCInstruction>;

// Block results of CGCBlock::Parse besides jump targets and loop numbers.
inline constexpr int kBlockNothing = 0;
inline constexpr int kBlockStatementError = -2;
inline constexpr int kBlockIfFalse = -3;
inline constexpr int kBlockIfThenDone = -4;
inline constexpr int kBlockProgramEnd = -1000;

// Statement kinds of a block.
inline constexpr short kStatementNone = -1;
inline constexpr short kStatementIf = 0;
inline constexpr short kStatementWhile = 1;
inline constexpr short kStatementEnd = 2;
inline constexpr short kStatementGoto = 3;
inline constexpr short kStatementWhileSkipped = 4;
inline constexpr short kStatementOtherKeyword = 100;

// The value text of a word, kept inside it when short (as almost all are):
// a block's words then cost no allocation.
class WordValueText {
public:
    explicit WordValueText(std::wstring_view text) : text_(text.begin(), text.end()) {}
    operator std::wstring_view() const { return {text_.data(), text_.size()}; }

private:
    boost::container::small_vector<wchar_t, 20> text_;
};

// A word met before the block's instruction exists.
struct PendingWord {
    int slot = 0;  // the letter's word number, not yet mapped to a plane
    WordValueText value;
};

// The words of the line being parsed: those waiting for the block's
// instruction and those written for its motion. They are needed only while
// the line is parsed, so a block does not keep them.
// A block rarely has more than a few: kept on the stack.
using PendingWords = boost::container::small_vector<PendingWord, 4>;
struct BlockParseWords {
    PendingWords pending;
    PendingWords motion;
    // The motion a motion or cycle code of the line made.
    CGCInstruction* motionInstruction = nullptr;
};

class CGCBlock {
public:
    explicit CGCBlock(CGCProgram* program);
    CGCBlock(const CGCBlock&) = delete;
    CGCBlock& operator=(const CGCBlock&) = delete;
    ~CGCBlock();

    void SetLineIndex(int index) { lineIndex_ = index; }
    int LineIndex() const { return lineIndex_; }
    void SetSequenceNumber(int n) { sequenceNumber_ = n; }
    int SequenceNumber() const { return sequenceNumber_; }
    void SetNext(CGCBlock* block) { next_ = block; }
    CGCBlock* Next() const { return next_; }
    CGCProgram* Program() const { return program_; }

    // Parses the line (lower-case letters of words are raised in place);
    // current is the program's current instruction, which the block replaces
    // when it makes a motion. The block result.
    int Parse(std::wstring& line, CGCInstruction** current);
    // Lets the instructions that need it compute themselves.
    void FinishInstructions();
    // Before every path build: moves put back the corners the compute pass
    // gave them.
    void BeginPathBuild();
    // The path pass into the block's entry; then the error texts go to the
    // ErrorCallback.
    void BuildPath(ToolPathElementArray& entry);
    // The end points of the motions up to a subprogram end, into one element.
    void BuildPathUntilSubEnd(ToolPathElement& element);
    // The replay pass: every instruction reports; the last one's answer.
    bool Replay();

    short StatementKind() const { return statementKind_; }
    void SetStatementKind(short kind) { statementKind_ = kind; }
    bool SubprogramEnd() const { return subprogramEnd_; }
    void SetSubprogramEnd(bool mark) { subprogramEnd_ = mark; }
    // The feed of the block's motions, as the reports read it.
    const double* Feed() const;
    void SetFeed(double feed);
    int TextStart() const { return textStart_; }

    bool HasErrors() const { return rare_ != nullptr && !rare_->errors.empty(); }
    const std::vector<std::wstring>& Errors() const;
    std::vector<std::wstring>& Errors() { return Rare().errors; }
    void AddError(std::wstring text) { Errors().push_back(std::move(text)); }
    // The program error of a spent parse budget, once per block.
    void AddBudgetError();

    // --- for the dispatch ---
    short ModalValue(short kind) const;  // 0 without a program
    void SetModalValue(short kind, short value);
    CGCInstruction* AddInstruction(std::unique_ptr<CGCInstruction> instruction);
    const BlockInstructionList& Instructions() const { return instructions_; }
    bool HasPendingWords() const {
        const BlockParseWords* words = ParseWords();
        return words != nullptr && !words->pending.empty();
    }
    void ApplyPendingWords(CGCInstruction& instruction);
    void DropPendingWords() {
        if (BlockParseWords* words = ParseWords()) words->pending.clear();
    }
    // The motion a motion or cycle code of the line being parsed made; its words are
    // kept as written, so that a later code of the group can take them over.
    void SetMotionInstruction(CGCInstruction* motion) {
        if (BlockParseWords* words = ParseWords()) words->motionInstruction = motion;
    }
    // Takes the block's motion out of its instructions (it stays alive, no
    // longer computed, drawn or replayed: later instructions of the block
    // may point to it) and makes the words written for it pending again.
    // The motion, or null when the block made none.
    CGCInstruction* WithdrawMotion();
    // The transforms in force: polar, mirror, scaling, rotation, then the
    // reference point of the current work zero.
    TransformList BuildTransforms() const;
    void MovePolarCentre(CGCInstruction& instruction);
    short Plane() const { return plane_; }
    void SetPlane(short plane) { plane_ = plane; }
    bool Absolute() const { return absolute_; }
    void SetAbsolute(bool absolute) { absolute_ = absolute; }
    bool MacroArgumentMode() const { return macroArguments_; }
    void SetMacroArgumentMode(bool on) { macroArguments_ = on; }

    // One code word: its effect (an instruction, a modal change or a current
    // value). -1000 for the end of the program, 0 otherwise.
    int Dispatch(std::wstring& line, const std::wstring& word, int& position, CGCInstruction** blockInstruction,
                 CGCInstruction** current, CGCInstruction* currentAtStart);
    // A word of a motion made from the remembered motion code after the scan.
    int DispatchEntry(std::wstring& line, const std::wstring& word, const lomdrak::RuleEntry& entry, int& position,
                      CGCInstruction** blockInstruction, CGCInstruction** current, CGCInstruction* currentAtStart,
                      bool repeat);

private:
    // The words of the line being parsed, which the program holds while
    // this block's Parse runs (null otherwise).
    BlockParseWords* ParseWords() const;
    int ParseLine(std::wstring& line, CGCInstruction** current);
    int ParseAddressWord(std::wstring& line, int& position, CGCInstruction** blockInstruction);
    int ParseCodeWord(std::wstring& line, int& position, CGCInstruction** blockInstruction,
                      CGCInstruction** current, CGCInstruction* currentAtStart);
    int RunGotoStatement(const std::wstring& line);
    // After the scan: values the machine would refuse are errors of the
    // block. A feed move (linear, circular, canned cycle) needs a feed above
    // 0 (an F given before, not 0, not negative); a dwell, also a cycle's P,
    // cannot be negative.
    void CheckValues();
    void FinishScan(std::wstring& line, CGCInstruction** blockInstruction, CGCInstruction** current,
                    CGCInstruction* currentAtStart);

    int lineIndex_ = 0;
    int sequenceNumber_ = 0;
    int textStart_ = 0;
    // The program keeps the feed values; -1 for none set (a feed of 0).
    int feedNumber_ = -1;
    short plane_ = 0;
    short statementKind_ = kStatementNone;
    bool absolute_ = false;
    bool subprogramEnd_ = false;
    bool macroArguments_ = false;
    CGCBlock* next_ = nullptr;
    CGCProgram* program_;
    BlockInstructionList instructions_;
    // What few blocks have: error texts and withdrawn motions. Made when
    // first needed, so that the blocks of a long program stay small.
    struct RareParts {
        std::vector<std::unique_ptr<CGCInstruction>> withdrawn;
        std::vector<std::wstring> errors;
    };
    RareParts& Rare();
    std::unique_ptr<RareParts> rare_;
};

// The next motion from block on along the next-block links (a call's motion
// seen through its called program); null at the end of the chain.
CGCInstruction* NextMotionInstruction(CGCBlock* block);
