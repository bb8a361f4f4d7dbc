#pragma once
// A parse environment for one test: the shipped rule files, data tables in
// a folder of the test's own, and the recording callbacks; programs are
// parsed into parse results of the test's own.
#include "block/block.h"
#include "data/data_tables.h"
#include "instructions/instruction.h"
#include "lan_text.h"
#include "library.h"
#include "program/program.h"
#include "rules/rule_tables.h"
#include "scratch_folder.h"

#include <platform/paths.h>
#include <testing/recording_interp_callbacks.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        recording_interp::ResetInterpreterRecords();
        platform::setProgramFolderOverride(NCSIM_BIN_DIR);
        lomdrak::SetLanStringSource(1, std::filesystem::path(NCSIM_BIN_DIR).wstring());
        lomdrak::SwitchRuleTables(L"coderule\\ostrel.cmt", L"coderule\\ostrel_macro.cmt");
        // The macro variables of a shipped control, so that system variables exist.
        std::filesystem::create_directories(folder_ / "test");
        std::filesystem::copy_file(std::filesystem::path(NCSIM_BIN_DIR) / "ostrel" / "0imd" / "variables.txt",
                                   folder_ / "test" / "variables.txt");
        lomdrak::dataTables().Switch(folder_.wide(), L"test");
        auto& library = lomdrak::Library();
        library.motion = &recording_interp::RecordMotion;
        library.error = &recording_interp::RecordError;
        library.offset = &recording_interp::RecordOffset;
        library.abort = false;
        library.skipBlocks = false;
    }
    void TearDown() override {
        auto& library = lomdrak::Library();
        library.motion = nullptr;
        library.error = nullptr;
        library.offset = nullptr;
        library.abort = false;
        library.skipBlocks = false;
        lomdrak::dataTables().Release();
        lomdrak::ReleaseRuleTables();
        platform::setProgramFolderOverride({});
    }

    // A top-level program of the test folder, named O0001, with its tables.
    std::unique_ptr<CGCProgramPath> NewProgram() const {
        auto program = std::make_unique<CGCProgramPath>(lomdrak::CurrentRuleTables(), folder_.wide(), L"O0001");
        program->SetDataTables(lomdrak::dataTables().Current());
        return program;
    }
    std::unique_ptr<CGCProgramPath> Parse(const std::wstring& text, int startLine = 0,
                                          const VECTOR3D& start = VECTOR3D{}) const {
        auto program = NewProgram();
        program->ParseText(startLine, text.c_str(), start);
        return program;
    }
    // Path build and replay, as the automatic run does them.
    static void BuildAndReplay(CGCProgramPath& program) {
        program.BuildPath();
        program.Replay();
    }
    // The motion reports of one kind.
    static std::vector<recording_interp::MotionRecord> Reports(short kind) {
        std::vector<recording_interp::MotionRecord> result;
        for (const auto& record : recording_interp::MotionRecords()) {
            if (record.instructionType == kind) result.push_back(record);
        }
        return result;
    }
    // The line indices of the program's blocks, in block order.
    static std::vector<int> BlockLines(const CGCProgram& program) {
        std::vector<int> lines;
        for (const CGCBlock* block : program.Blocks()) lines.push_back(block->LineIndex());
        return lines;
    }
    static std::wstring Text(const wchar_t* key) { return lomdrak::LoadLanString(key); }

    ScratchFolder folder_;
};
