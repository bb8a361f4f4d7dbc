#pragma once
// The interpreter's four data tables of the active control, its name, and
// their files in the control's data folder:
//   <data folder>\<control>\offset.dat    tool offsets (table 0)
//   <data folder>\<control>\partzero.dat  work coordinate systems (table 1)
//   <data folder>\<control>\params.dat    decimal-point parameter (table 2,
//                                         named only, never read or written)
//   <data folder>\<control>\variables.txt macro variables (table 3)
#include <memory>
#include <string>

#include <lomdrak/Lomdrak.h>

#include "data/data_table.h"
#include "data/decimal_parameter.h"
#include "data/macro_variables.h"
#include "data/tool_offsets.h"
#include "data/work_coordinates.h"

namespace lomdrak {

// One control's set of tables. A parse holds its set for its whole life, so
// a switch meanwhile never pulls tables from under it. All four are null
// before the first switch and after shut-down.
struct DataTableSet {
    std::shared_ptr<CDataComp> offsets;
    std::shared_ptr<CDataCoordSystem> coordinates;
    std::shared_ptr<CParameter> parameter;
    std::shared_ptr<CVariables> variables;

    bool Exists() const { return offsets != nullptr; }
    // The table of a DataTableKind number, null for any other number or
    // without tables.
    std::shared_ptr<CData> ByNumber(unsigned number) const;
    // Writes the macro variables, and every other table that differs from
    // its file, as one set (a crash leaves the old files or the new ones).
    void SaveAll() const;
    // Writes the tables that differ from their files, as one set.
    void SaveChanged() const;
};

class DataTables {
public:
    // Saves the current set, then loads a new one from
    // dataFolder\systemName\... and keeps the name (at most 31 characters).
    void Switch(const std::wstring& dataFolder, const std::wstring& systemName);
    DataTableSet Current() const;
    // The name given to the last switch; empty before the first.
    std::wstring SystemName() const;
    // Writes every table to its file (switch, shut-down).
    void SaveAll() const;
    // Writes the tables that changed (after an edit, at the end of a parse).
    void SaveChanged() const;
    // Saves and drops the set (shut-down); the name stays.
    void Release();

private:
    mutable std::mutex mutex_;
    DataTableSet set_;
    std::wstring name_;
};

// The library's one instance.
DataTables& dataTables();

// The table of a number in the current set, or null.
std::shared_ptr<CData> SelectDataTable(unsigned number);
// Sets one cell of the current set (parameter input while a program is
// parsed); false when the table or the cell does not exist. The file follows
// at the end of the parse.
bool SetTableCell(unsigned number, int row, int column, double value);

// Where Code_GetDataStr finds the text of a running program's local variable
// (rows below 33 of the macro variable table): the program runner installs
// it; without one, and while no program is parsed, such rows read empty.
using LocalVariableTextSource = std::wstring (*)(int number);
void SetLocalVariableTextSource(LocalVariableTextSource source);
LocalVariableTextSource GetLocalVariableTextSource();

// Variables #0 to #32 belong to the running program, not to the table.
constexpr int kLocalVariableCount = 33;

}  // namespace lomdrak
