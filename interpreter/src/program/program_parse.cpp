// Reading a program: the preamble block and the texts of programs and
// subprograms.
#include "block/block.h"
#include "buffers/program_file.h"
#include "dimension/dim_word.h"
#include "file_utils.h"
#include "instructions/instruction_global.h"
#include "instructions/instruction_work_zero.h"
#include "lan_text.h"
#include "library.h"
#include "program/line_source.h"
#include "program/program.h"

#include <filesystem>
#include <system_error>

void CGCProgram::ParseText(int startLine, const wchar_t* text, const VECTOR3D& start) {
    if (text == nullptr) return;
    const ParseArenaScope arena(*arena_);
    ProgramLineSource lines(text, &lomdrak::Library().abort);
    blocks_.reserve(static_cast<size_t>(lines.LineCount()) + 1);
    linesSeen_ = budget_->LinesOf(std::wstring());
    CGCInstruction* current = MakePreambleBlock(start);
    RunLines(startLine, lines, &current);
}

void CGCProgram::ParseFile(std::wstring_view path, const VECTOR3D& start) {
    // Never creates the file: an empty program folder allows no creation.
    text_ = lomdrak::ReadProgramFile(path, std::nullopt, {});
    if (!text_) return;
    ParseText(0, text_->c_str(), start);
}

bool CGCProgram::LoadSubprogram(std::wstring_view numberText, CGCInstruction** current,
                                std::vector<std::wstring>* errors) {
    const std::wstring prefix = rules_.code->CodeNameOf(L"GPH");
    const std::wstring name = prefix + std::wstring(numberText);
    name_ = name;
    const auto refuse = [&](const wchar_t* key) {
        if (errors != nullptr) errors->push_back(lomdrak::LoadLanString(key) + name);
        return false;
    };
    // Only a program name ("O" and digits) becomes part of the path, so that
    // no call can reach a file outside the program folder.
    if (name.find(L'.') != std::wstring::npos || !lomdrak::IsProgramFileName(name)) {
        return refuse(L"DLL_ALARM_ERROR_CALL_NAME");
    }
    if (subprogramDepth_ > kMaxSubprogramNesting || macroDepth_ > kMaxMacroNesting) {
        return refuse(L"DLL_ALARM_ERROR_CALL_TOODEEP");
    }
    // A missing subprogram is the program's error; no file is made for it.
    // Without a program folder there is nowhere to look.
    const std::wstring path = folder_ + L"\\" + name + L".cnc";
    std::error_code ec;
    if (folder_.empty() || !std::filesystem::is_regular_file(lomdrak::NativeFilePath(path), ec)) {
        return refuse(L"DLL_ALARM_ERROR_SUBPROGRAM_NOTFOUND");
    }
    // The program itself costs its size; its lines count as repeated blocks
    // from its second call on.
    if (!TakeCalledProgramFromBudget()) {
        if (errors != nullptr) errors->push_back(lomdrak::LoadLanString(L"DLL_ALARM_ERROR_BLOCK_LIMIT"));
        return false;
    }
    linesSeen_ = budget_->LinesOf(path);
    text_ = lomdrak::ReadProgramFile(path, std::nullopt, {});
    if (!text_) return true;
    // The parse of a subprogram stops only with the library's abort flag.
    const ParseArenaScope arena(*arena_);
    ProgramLineSource lines(*text_, nullptr);
    blocks_.reserve(static_cast<size_t>(lines.LineCount()));
    RunLines(0, lines, current);
    return true;
}

ProgramWordTable* CGCProgram::TokenizeText() {
    if (!text_ || text_->empty()) {
        ownTable_.Clear();
        return nullptr;
    }
    return ownTable_.Tokenize(text_->c_str());
}

CGCInstruction* CGCProgram::MakePreambleBlock(const VECTOR3D& start) {
    CGCBlock* block = NewBlock();
    const auto addSetting = [&](short kind, short value) -> CGCInstruction& {
        auto setting = std::make_unique<CGCInstructionGlobal>(TransformList{}, nullptr, block, kind, value);
        CGCInstruction& instruction = *block->AddInstruction(std::move(setting));
        SetModal(kind, &instruction);
        return instruction;
    };
    addSetting(InstructionAbsoluteIncremental, 1);
    addSetting(InstructionPlaneSelection, 0);
    addSetting(InstructionInputUnit, 1);
    addSetting(InstructionFeedUnit, 1);
    auto workZero = std::make_unique<CGCInstructionGlobalWPZeor>(TransformList{}, nullptr, block,
                                                                 InstructionChangeWCS, 1);
    SetModal(InstructionPartZero, block->AddInstruction(std::move(workZero)));
    SelectWorkCoordinates(1);
    coordinateChange_ = true;
    CGCInstruction& startPoint = addSetting(InstructionStartPoint, 1);
    block->SetLineIndex(0);
    // The start position is where the first motion starts from; it is no
    // programmed coordinate.
    for (int slot = 0; slot < 3; ++slot) {
        startPoint.AttachWord(slot, std::make_unique<CGCDimWordMM>(start[slot], 1), false);
    }
    startPoint.ClearProgrammedAxes();
    AddBlock(block);
    return &startPoint;
}
