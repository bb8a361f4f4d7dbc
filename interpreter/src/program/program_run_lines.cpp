// The line loop: blocks are made and parsed line by line; block skip,
// comment lines, jumps, WHILE loops, the end of the program and the end of a
// subprogram act on where parsing goes next.
#include "block/block.h"
#include "instructions/instruction.h"
#include "instructions/instruction_sub_macro.h"
#include "lan_text.h"
#include "library.h"
#include "program/line_source.h"
#include "program/program.h"

#include <lomdrak/Lomdrak.h>

bool CGCProgram::IsSkippedLine(const std::wstring& line) {
    if (line.empty()) return false;
    if (line[0] == L'/' && lomdrak::Library().skipBlocks.load()) return true;
    return line[0] == L'*' || line[0] == L'(';
}

void CGCProgram::ContinueAfterMacroCall(const CGCBlock& block, CGCInstruction** current) {
    // The tool is where the called macro left it.
    if (current == nullptr) return;
    if (CGCInstruction* end = lomdrak::MacroCallEnd(block)) *current = end;
}

namespace {

// What the program file reader makes of a NUL byte and of bytes it cannot
// decode.
constexpr wchar_t kUnreadableCharacter = 0xFFFD;

}  // namespace

CGCBlock* CGCProgram::MakeLineBlock(ProgramLineSource& lines, int index) {
    lineReached_ = index;
    const bool allowed = TakeLineFromBudget(index);
    CGCBlock* block = NewBlock();
    block->SetLineIndex(index);
    if (!allowed) {
        // The program keeps looping: it ends here with an error, so that the
        // parse result cannot grow without bound.
        block->AddBudgetError();
        AddBlock(block);
        return nullptr;
    }
    // A NUL (read as U+FFFD) or a character the reader could not decode:
    // the line is not what was written, so the program stops here with an
    // error rather than run part of it.
    if (lines.Line(index).find(kUnreadableCharacter) != std::wstring_view::npos) {
        block->AddError(lomdrak::LoadLanString(L"DLL_ALARM_ERROR_UNREADABLE_LINE"));
        AddBlock(block);
        return nullptr;
    }
    return block;
}

void CGCProgram::RunLines(int startLine, ProgramLineSource& lines, CGCInstruction** current) {
    const int count = lines.LineCount();
    const int first = startLine < 0 ? 0 : startLine;
    lomdrak::SendProgressMessage(WM_CODE_PARSE_BEGIN, static_cast<WPARAM>(count > first ? count - first : 0));
    if (count > first) blocks_.reserve(blocks_.size() + static_cast<size_t>(count - first));
    const std::atomic<bool>& abort = lomdrak::Library().abort;

    CGCBlock* previous = blocks_.empty() ? nullptr : blocks_.back();
    if (current != nullptr && *current != nullptr && (*current)->Owner() != nullptr) previous = (*current)->Owner();

    // One buffer for every line: its room is reused from line to line.
    std::wstring line;
    for (int i = first; i < count; ++i) {
        if (abort.load() || BlockBudgetExhausted()) return;
        CGCBlock* block = MakeLineBlock(lines, i);
        if (block == nullptr) return;
        line.assign(lines.Line(i));
        if (IsSkippedLine(line)) {
            AddBlock(block);
            continue;
        }
        const int result = block->Parse(line, current);
        block->FinishInstructions();
        ContinueAfterMacroCall(*block, current);
        AddBlock(block);
        lomdrak::SendProgressMessage(WM_CODE_PARSE_LINE, static_cast<WPARAM>(i));

        CGCBlock* last = block;
        if (result < 1) {
            if (result == kBlockStatementError || result == kBlockIfFalse) continue;
            if (result == kBlockProgramEnd) return;
        } else {
            switch (block->StatementKind()) {
                case kStatementWhile: {
                    int next = i + 1;
                    if (!RunLoopBody(lines, next, block, current, result, last)) return;
                    i = next;
                    break;
                }
                case kStatementWhileSkipped:
                    if (!SkipLoop(lines, *block, result, i)) return;
                    break;
                case kStatementIf:
                case kStatementGoto:
                    if (const int target = lines.FindLabel(result); target >= 0) {
                        i = target - 1;
                        continue;
                    }
                    break;
                default:
                    break;
            }
        }
        if (block->SubprogramEnd()) return;
        if (previous != nullptr) previous->SetNext(block);
        previous = last;
    }
}

std::wstring CGCProgram::MissingEndText(int loopNumber) {
    return lomdrak::LoadLanString(L"DLL_ALARM_ERROR_MACRO_WHILENOEND") + std::to_wstring(loopNumber);
}

bool CGCProgram::SkipLoop(const ProgramLineSource& lines, CGCBlock& whileBlock, int loopNumber, int& index) {
    const int end = lines.FindEnd(loopNumber, index);
    if (end < 0) {
        whileBlock.AddError(MissingEndText(loopNumber));
        return false;
    }
    index = end;
    return true;
}

void CGCProgram::LeaveJumpBlock(CGCBlock* block, CGCInstruction** current) {
    // A block that only jumps leaves nothing behind. One that also made
    // instructions (a move written before the GOTO) stays, as at the top
    // level: the moves after it start where it ended, and a setting it made
    // stays in force.
    if (block->Instructions().empty()) {
        ReleaseBlock(block);
        return;
    }
    block->FinishInstructions();
    ContinueAfterMacroCall(*block, current);
    AddBlock(block);
}

bool CGCProgram::RunLoopBody(ProgramLineSource& lines, int& firstLine, CGCBlock* previous, CGCInstruction** current,
                             int loopNumber, CGCBlock*& last) {
    const std::atomic<bool>& abort = lomdrak::Library().abort;
    const int count = lines.LineCount();
    CGCBlock* const loopStart = previous;
    int lastEnd = 0;
    int i = firstLine;
    last = previous;
    for (;;) {
        if (abort.load()) return true;
        if (BlockBudgetExhausted()) return false;
        if (i >= count) {
            // The text ended inside the loop body: the loop has no END.
            loopStart->AddError(MissingEndText(loopNumber));
            return false;
        }
        CGCBlock* block = MakeLineBlock(lines, i);
        if (block == nullptr) return false;
        std::wstring line(lines.Line(i));
        if (IsSkippedLine(line)) {
            AddBlock(block);
            ++i;
            continue;
        }
        const int result = block->Parse(line, current);
        const short statement = block->StatementKind();
        if (statement == kStatementIf || statement == kStatementGoto) {
            if (result == kBlockIfFalse) {
                LeaveJumpBlock(block, current);
                ++i;
                continue;
            }
            if (result > 0) {
                const int end = lines.FindEnd(loopNumber, i);
                const int target = lines.FindLabel(result);
                if (target >= 0 && target < end) {
                    LeaveJumpBlock(block, current);
                    i = target;
                    continue;
                }
                if (target >= 0 && target > end) {
                    LeaveJumpBlock(block, current);
                    firstLine = target - 1;
                    return true;
                }
            }
        }
        if (result == kBlockStatementError) {
            firstLine = lastEnd;
            AddBlock(block);
            return false;
        }
        block->FinishInstructions();
        ContinueAfterMacroCall(*block, current);
        AddBlock(block);
        // The end of the program or of a subprogram ends the parse here too;
        // a loop that no END follows is an error even so.
        if (result == kBlockProgramEnd || block->SubprogramEnd()) {
            if (lines.FindEnd(loopNumber, i) < 0) loopStart->AddError(MissingEndText(loopNumber));
            return false;
        }

        CGCBlock* bodyLast = block;
        if (statement == kStatementWhile) {
            if (i >= firstLine) {
                int next = i + 1;
                if (!RunLoopBody(lines, next, block, current, result, bodyLast)) return false;
                i = next;
            }
        } else if (statement == kStatementWhileSkipped) {
            if (i < firstLine) {
                firstLine = lastEnd;
                return true;
            }
            if (!SkipLoop(lines, *block, result, i)) return false;
        }
        if (statement == kStatementEnd) {
            if (result != loopNumber) {
                block->AddError(L"WHILE without matching number for END");
                return false;
            }
            lastEnd = i;
            i = firstLine - 1;
        } else {
            ++i;
        }
        if (previous != nullptr) previous->SetNext(block);
        previous = bodyLast;
        last = previous;
    }
}
