#pragma once
// A program to evaluate macro texts against: the shipped rule files, the
// macro variables of a shipped control (#0 to #5003) and English error
// texts. Each test has its own program and its own copy of the variables.
#include "data/data_tables.h"
#include "lan_text.h"
#include "macro/macro_evaluator.h"
#include "program/program.h"
#include "rules/rule_table.h"
#include "rules/rule_tables.h"
#include "scratch_folder.h"

#include <platform/codec.h>
#include <platform/paths.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

class MacroTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setProgramFolderOverride(NCSIM_BIN_DIR);
        lomdrak::SetLanStringSource(1, std::filesystem::path(NCSIM_BIN_DIR).wstring());
        auto code = std::make_shared<lomdrak::RuleTable>();
        code->Load(L"coderule\\ostrel.cmt");
        auto macro = std::make_shared<lomdrak::RuleTable>();
        macro->Load(L"coderule\\ostrel_macro.cmt");
        UseRules(code, macro);
    }
    void TearDown() override {
        program_.reset();
        lomdrak::SetLanStringSource(0, L"");
        platform::setProgramFolderOverride({});
    }

    // A new program with these rules and a fresh copy of the variables.
    void UseRules(std::shared_ptr<const lomdrak::RuleTable> code, std::shared_ptr<const lomdrak::RuleTable> macro) {
        const std::filesystem::path copy = folder_ / "variables.txt";
        std::filesystem::copy_file(std::filesystem::path(NCSIM_BIN_DIR) / "ostrel" / "0imd" / "variables.txt", copy,
                                   std::filesystem::copy_options::overwrite_existing);
        lomdrak::DataTableSet tables;
        tables.variables = std::make_shared<lomdrak::CVariables>();
        tables.variables->Load(copy.wstring());
        program_ = std::make_unique<CGCProgramPath>(lomdrak::RuleTables{code, macro}, folder_.wide(), L"O0001");
        program_->SetDataTables(tables);
        errors_.clear();
    }

    double Evaluate(const std::wstring& text) { return Evaluator().Evaluate(text); }
    lomdrak::MacroEvaluator Evaluator() { return lomdrak::MacroEvaluator(*program_, errors_); }

    void Set(int n, double value) { ASSERT_TRUE(program_->SetVariable(n, value)); }
    double Get(int n) const { return program_->Variable(n).value_or(-12345.0); }

    static std::wstring Text(const wchar_t* key) { return lomdrak::LoadLanString(key); }
    static std::wstring Invalid(const std::wstring& text) {
        return Text(L"DLL_ALARM_ERROR") + text + Text(L"DLL_ALARM_ERROR_INVALIDINS");
    }
    static std::wstring Syntax(const std::wstring& word) {
        return Text(L"DLL_ALARM_ERROR_MACRO_SYNTXERR") + word + Text(L"DLL_ALARM_ERROR_MACRO_IDRNOTFOUND");
    }

    ScratchFolder folder_;
    std::unique_ptr<CGCProgramPath> program_;
    lomdrak::ErrorList errors_;
};

// Texts and messages in test output.
inline std::string Narrow(const std::wstring& text) { return platform::wideToUtf8(text); }
