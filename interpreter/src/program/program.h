#pragma once
// One NC program (or subprogram) being interpreted: its blocks, the modal
// state they share (modal table, current S, F, T, D, H, remembered motion
// code), its local variables and work coordinates, and the two passes after
// parsing - tool-path building and replay.
#include "data/data_tables.h"
#include "dimension/decimal_point.h"
#include "instructions/transform.h"
#include "lomdrak/Lomdrak.h"
#include "program/parse_budget.h"
#include "rules/rule_tables.h"
#include "storage/parse_arena.h"

#include <array>
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <boost/pool/object_pool.hpp>

class CGCBlock;
class CGCInstruction;
struct BlockParseWords;
class ProgramLineSource;

// The modal kinds a program keeps a setting for (19 to 33).
inline constexpr short kFirstModalKind = 19;
inline constexpr short kLastModalKind = 33;
inline constexpr int kModalKindCount = kLastModalKind - kFirstModalKind + 1;

// Local variables #0 to #32 belong to the program.
inline constexpr int kLastLocalVariable = 32;

// How deeply subprogram calls and macro calls may nest, each counted on its
// own: a deeper call is refused with a program error, so that a program that
// calls itself cannot exhaust the stack.
inline constexpr int kMaxSubprogramNesting = 8;
inline constexpr int kMaxMacroNesting = 8;
// The most repetitions one subprogram or macro call may ask for.
inline constexpr int kMaxCallRepeat = 9999;

// The kind of call that made a program.
enum class ProgramCallKind { Subprogram, Macro };

class CGCProgram {
public:
    CGCProgram(const CGCProgram&) = delete;
    CGCProgram& operator=(const CGCProgram&) = delete;
    virtual ~CGCProgram();

    // --- the line loop ---
    virtual void AddBlock(CGCBlock* block);
    // The tool path of every block, one entry per block in the path list.
    // The list is rebuilt from scratch each time.
    virtual void BuildPath();
    // Parses lines from startLine on; current is the instruction later words
    // refer to (the last motion).
    virtual void RunLines(int startLine, ProgramLineSource& lines, CGCInstruction** current);

    // Nothing for a null text; otherwise the preamble block, then the lines
    // from startLine on.
    void ParseText(int startLine, const wchar_t* text, const VECTOR3D& start);
    // Reads the file (never creating it) and parses it from line 0; nothing
    // when it cannot be read.
    void ParseFile(std::wstring_view path, const VECTOR3D& start);
    // Reads and parses the subprogram file of the folder, named by the rule
    // letter of "GPH" and the number text, starting from current. False, with
    // an error text in errors, when the name is not "O" and digits, when the
    // call nests too deeply, or when the file does not exist; no file is made.
    bool LoadSubprogram(std::wstring_view numberText, CGCInstruction** current,
                        std::vector<std::wstring>* errors = nullptr);
    // Makes this program one call level below caller; LoadSubprogram refuses
    // to parse it when that passes the nesting limit of the kind.
    void SetCallDepth(const CGCProgram& caller, ProgramCallKind kind);
    // The program's own text cut into words; null when it has no lines.
    ProgramWordTable* TokenizeText();
    // Appends the path points of every block up to a subprogram end to one
    // element (the points of a called program seen from its caller).
    void AppendPathPoints(ToolPathElement& element);

    // --- blocks and path ---
    // A block from the program's pool.
    CGCBlock* NewBlock();
    // The feeds of the program's blocks, each run of one value kept once: a
    // block holds the number of its feed. The values stay where they are
    // while the program lives, so that reports can read them by address.
    int FeedNumber(double feed);
    const double* FeedAt(int number) const { return &feeds_[static_cast<std::size_t>(number)]; }
    // The block whose line is being parsed and the words of that line: the
    // blocks keep none of their own, as only one of a program parses at a
    // time.
    struct ParsingBlock {
        const CGCBlock* block = nullptr;
        BlockParseWords* words = nullptr;
    };
    ParsingBlock ParsingBlockNow() const { return parsing_; }
    void SetParsingBlock(ParsingBlock parsing) { parsing_ = parsing; }
    // The words of the line block is parsing; null when it is not parsing.
    BlockParseWords* ParseWordsOf(const CGCBlock* block) const {
        return parsing_.block == block ? parsing_.words : nullptr;
    }
    // Gives a block that was not added back to the pool.
    void ReleaseBlock(CGCBlock* block);
    const std::vector<CGCBlock*>& Blocks() const { return blocks_; }
    ToolPathList& PathList() { return pathList_; }
    ToolPathList& SecondPathList() { return secondPathList_; }
    // A block holding only a program error, after the blocks made so far:
    // the path build reports the error and stops there.
    void AddErrorBlock(int lineIndex, std::wstring text);
    // The line of this program's text the parse has reached.
    int LineReached() const { return lineReached_; }
    // Drops the path after a build that could not finish, reports text as the
    // program error of the block the build had reached, and leaves nothing
    // to replay until the next build.
    void AbandonPath(const std::wstring& text);
    // Frees every per-block array of the path list (not its elements) and
    // empties the list: the elements have moved to a caller's entry.
    void ReleasePathLists();
    // Highlights the path entry of one block (red, width 3), restoring the
    // previous highlight; an index outside the list highlights nothing.
    ToolPathList* SelectBlock(int index);
    int HighlightedBlock() const { return highlighted_; }

    // --- modal table ---
    void SetModal(short kind, CGCInstruction* setting);
    CGCInstruction* GetModal(short kind) const;
    short ModalValue(short kind) const;  // -1 without a setting
    bool IsModalActive(short kind) const;
    void SetModalValue(short kind, short value);
    // A copy of a setting for the transforms of new instructions to read:
    // the copy made before, as long as the setting has not changed since.
    std::shared_ptr<CGCInstruction> SettingSnapshot(const CGCInstruction& setting);
    // The reference-point transform of a new motion under this work zero:
    // the moves made while it stays the same share one.
    TransformHandle ReferencePointTransform(const CGCInstruction& workZero);
    // A setting no block owns (the modal macro call): the program owns it
    // and makes it the kind's entry; null clears the entry.
    void SetOwnedModal(short kind, std::unique_ptr<CGCInstruction> setting);
    // The tool offset of the current H (kind 19) or D (kind 21) number, 0
    // while the compensation is cancelled or the number is 0.
    double CompensationAmount(short kind) const;

    // --- variables (#0 to #32 local, higher numbers the macro table) ---
    std::optional<double> Variable(int n) const;
    std::optional<double> VariableByName(std::wstring_view name) const;
    std::wstring VariableText(int n) const;
    bool SetVariable(int n, double value);
    bool SetVariableByName(std::wstring_view name, double value);
    bool SetVariableText(int n, const std::wstring& text);
    bool SetVariableTextByName(std::wstring_view name, const std::wstring& text);
    std::wstring LocalVariableText(int n) const;
    // The number of a variable name ("#12", "P12"); nullopt for an empty name.
    static std::optional<int> VariableNumber(std::wstring_view name);

    // --- work coordinates ---
    VECTOR3D ActivePartZero() const;
    VECTOR3D PartZeroOf(int n);
    VECTOR3D SelectWorkCoordinates(int n);
    void ReapplyWorkZero();
    void ApplyWorkZero(const VECTOR3D& origin);
    void SetCoordinateChange(bool flag) { coordinateChange_ = flag; }
    bool CoordinateChange() const { return coordinateChange_; }

    // --- tables and rules ---
    // Takes the coordinate and offset tables and makes the dimension-value
    // rule from the parameter table.
    void SetDataTables(const lomdrak::DataTableSet& tables);
    lomdrak::CDataCoordSystem* CoordinateTable() const { return tables_.coordinates.get(); }
    lomdrak::CDataComp* OffsetTable() const { return tables_.offsets.get(); }
    const lomdrak::DataTableSet& DataTables() const { return tables_; }
    const CGCDecimalPoint* DecimalPoint() const { return decimalPoint_.get(); }
    const lomdrak::RuleTable& CodeRules() const { return *rules_.code; }
    const lomdrak::RuleTable& MacroRules() const { return *rules_.macro; }
    const lomdrak::RuleTables& Rules() const { return rules_; }

    // --- current values ---
    double SpindleSpeed() const { return spindleSpeed_; }
    void SetSpindleSpeed(double s) { spindleSpeed_ = s; }
    double FeedRate() const { return feed_; }
    void SetFeedRate(double f) { feed_ = f; }
    double CycleInitialLevel() const { return cycleInitialLevel_; }
    void SetCycleInitialLevel(double level) { cycleInitialLevel_ = level; }
    short HNumber() const { return hNumber_; }
    void SetHNumber(short h) { hNumber_ = h; }
    short DNumber() const { return dNumber_; }
    void SetDNumber(short d) { dNumber_ = d; }
    short ToolNumber() const { return toolNumber_; }
    void SetToolNumber(short t) { toolNumber_ = t; }
    const lomdrak::RuleEntry* MotionCode() const { return motionCode_; }
    void SetMotionCode(const lomdrak::RuleEntry* entry) { motionCode_ = entry; }
    const VECTOR3D& ReferenceReturnPoint() const { return referenceReturn_; }
    void SetReferenceReturnPoint(const VECTOR3D& p) { referenceReturn_ = p; }
    const std::wstring& Folder() const { return folder_; }
    const std::wstring& Name() const { return name_; }
    void SetName(std::wstring name) { name_ = std::move(name); }

    // --- the parse budget shared by a program and the programs it calls ---
    // A block for line index of this program's text: false, with the parse
    // stopped, when the line is parsed again and no repetitions are left.
    bool TakeLineFromBudget(int index);
    // The moves of a canned cycle of the block being parsed: they cost their
    // size, and count as repeated blocks when that block is a repetition.
    bool TakeCycleMovesFromBudget(std::size_t n);
    // One instruction of that kind, or a called program, of the block being
    // parsed.
    bool TakeInstructionFromBudget(short kind);
    bool TakeCalledProgramFromBudget() { return budget_->TakeSize(kCalledProgramSize); }
    // Path points of one element, while the path is built.
    bool TakePathPointsFromBudget(std::size_t n) { return budget_->TakePathPoints(n); }
    bool BlockBudgetExhausted() const { return budget_->Exhausted(); }
    bool PathBudgetExhausted() const { return budget_->PathExhausted(); }
    // Smaller budgets, for tests and fuzzing.
    void SetBlockLimit(long limit) { budget_->SetRepeatedBlockLimit(limit); }
    void SetSizeLimit(long limit) { budget_->SetSizeLimit(limit); }
    void SetPathPointLimit(long limit) { budget_->SetPathPointLimit(limit); }

protected:
    // A top-level program: its remembered motion code is the "G00" entry of
    // the rules, which it keeps for its whole life.
    CGCProgram(lomdrak::RuleTables rules, std::wstring folder, std::wstring name);
    // A subprogram of parent; with inherit it shares the parent's settings
    // of kinds 19 to 32.
    CGCProgram(const CGCProgram& parent, bool inherit);

    // The preamble block: absolute, plane 0, metric, feed per minute, work
    // coordinate system 1 and the start point. Returns the start-point
    // setting, the first current instruction.
    CGCInstruction* MakePreambleBlock(const VECTOR3D& start);
    // One WHILE body (see the line loop); false stops the whole parse.
    bool RunLoopBody(ProgramLineSource& lines, int& firstLine, CGCBlock* previous, CGCInstruction** current,
                     int loopNumber, CGCBlock*& last);
    // A block for line i, or null (with the parse stopped) when the block
    // budget is used up or the line holds a character the file reader could
    // not read (a NUL byte).
    CGCBlock* MakeLineBlock(ProgramLineSource& lines, int index);
    // A WHILE whose condition failed: index moves to the line of its END;
    // false (with the error on the WHILE block) when no END follows.
    static bool SkipLoop(const ProgramLineSource& lines, CGCBlock& whileBlock, int loopNumber, int& index);
    // The error of a loop that no END closes.
    static std::wstring MissingEndText(int loopNumber);
    // A jump block of a loop body after its jump: released, or kept when it
    // made instructions.
    void LeaveJumpBlock(CGCBlock* block, CGCInstruction** current);
    // After a block with a macro call (G65): the next motion starts where the
    // call's program ended.
    static void ContinueAfterMacroCall(const CGCBlock& block, CGCInstruction** current);
    // Lines that are stored as blocks but not parsed: block skip, "*", "(".
    static bool IsSkippedLine(const std::wstring& line);
    void FreePathList();

    // First, so that it is destroyed last: the instructions of the blocks
    // and of the called programs live in it. Shared with the called
    // programs.
    std::shared_ptr<ParseArena> arena_;
    ParsingBlock parsing_;
    std::deque<double> feeds_;
    boost::object_pool<CGCBlock, ArenaPoolAllocator> pool_;
    std::vector<CGCBlock*> blocks_;
    ToolPathList pathList_;
    ToolPathList secondPathList_;
    // Arrays of blocks whose build stopped on an error: their instructions
    // may still point at the elements, so they live as long as the path.
    std::vector<std::unique_ptr<ToolPathElementArray>> droppedArrays_;
    std::array<CGCInstruction*, kModalKindCount> modal_{};
    std::array<std::unique_ptr<CGCInstruction>, kModalKindCount> ownedModal_;
    std::vector<std::pair<D3DCOLORVALUEEX, float>> savedStyles_;
    // The last copy made of each setting (see SettingSnapshot).
    std::vector<std::pair<const CGCInstruction*, std::shared_ptr<CGCInstruction>>> snapshots_;
    // The reference-point transform new motions share (see
    // ReferencePointTransform).
    TransformHandle referencePoint_;
    std::unique_ptr<lomdrak::CVariables> locals_;
    VECTOR3D referenceReturn_;
    ProgramWordTable ownTable_;
    double spindleSpeed_ = 120.0;
    double feed_ = 0.0;
    double cycleInitialLevel_ = 0.0;
    lomdrak::DataTableSet tables_;
    lomdrak::RuleTables rules_;
    const lomdrak::RuleEntry* motionCode_ = nullptr;
    std::unique_ptr<CGCDecimalPoint> decimalPoint_;
    std::optional<std::wstring> text_;
    std::wstring folder_;
    std::wstring name_;
    int highlighted_ = -1;
    short hNumber_ = 0;
    short dNumber_ = 0;
    short toolNumber_ = 0;
    bool coordinateChange_ = false;
    std::shared_ptr<ParseBudget> budget_;
    // The first-pass record of the text being parsed (see ParseBudget).
    std::vector<bool>* linesSeen_ = nullptr;
    // The line being parsed is a repetition.
    bool repeatedLine_ = false;
    // A program made for a call: its path is built as part of its caller's.
    bool called_ = false;
    // The last path build could not finish: nothing is replayed.
    bool pathAbandoned_ = false;
    int lineReached_ = 0;
    // The subprogram and macro calls this program is nested in.
    int subprogramDepth_ = 0;
    int macroDepth_ = 0;
};

// The parse result: the program class that is instantiated.
class CGCProgramPath : public CGCProgram {
public:
    CGCProgramPath(lomdrak::RuleTables rules, std::wstring folder, std::wstring name);
    CGCProgramPath(const CGCProgram& parent, bool inherit);

    // Posts WM_CODE_AUTORUN_BEGIN and replays the blocks in order, stopping
    // after the first block that reports false and before the first block
    // with errors; the last block's result.
    bool Replay();
};
