#pragma once
// Data table 3: the macro variables, row = variable number. The same class
// holds a program's local variables #0 to #32 (made with a count).
//
// File variables.txt: one line per variable from row 0, "<value> <kind>"
// and CR LF; the value is "null" for a variable without value, otherwise the
// full double, written so that reading it back gives the same double.
#include <memory>
#include <string>
#include <vector>

#include "data/data_table.h"
#include "data/macro_variable.h"

namespace lomdrak {

class CVariables : public CData {
public:
    // The table form: rows come from variables.txt.
    CVariables() = default;
    // count local variables without value (a program's #0 to #32).
    explicit CVariables(int count);

    // The last variable of the standard layout: #0 none, #1-#32 local,
    // #33-#999 common, #1000 on system.
    static constexpr int kLastDefaultVariable = 5003;

    // Reads variables.txt, one variable per line, appended in order. A missing
    // file gives the standard layout, every variable without value.
    void Load(const std::wstring& path) override;
    bool Save() override;
    // The column must be 0. A row beyond the last variable reads 0 and is
    // never written.
    double GetValue(int row, int column) const override;
    bool SetValue(int row, int column, double value) override;
    // The kind name: "null", "Local", "Common" or "System".
    std::wstring GetTypeText(int row, int column) const override;
    // The display text, empty for a variable without value.
    std::wstring GetValueText(int row, int column) const override;
    int RowCount() const override { return Count(); }
    int ColumnCount() const override { return 1; }

    // By variable number, for the program's variable operations.
    int Count() const;
    bool Has(int row) const { return row >= 0 && row < Count(); }
    // CVariableBase::SetText of the row; false for a row outside the table.
    bool SetText(int row, const std::wstring& text);
    int GetKind(int row) const;
    bool IsVacant(int row) const;

protected:
    std::string FileBytes() const override;
    bool HasFileContent() const override;
    bool WriteBytes(const std::wstring& path, const std::string& bytes) override;

private:
    static std::unique_ptr<CVariableBase> MakeVariable(int kind);
    void LayOutDefaults();
    const CVariableBase* At(int row) const;
    CVariableBase* At(int row);

    std::vector<std::unique_ptr<CVariableBase>> variables_;
};

// The value text of a variables.txt line: "null" without value, otherwise
// the shortest text that reads back as the same double.
std::string VariableFileText(const CVariableBase& variable);

}  // namespace lomdrak
