// The data-table exports: switching the control's data, and reading and
// editing cells of the four tables by table number, row and column.
//
// Every edit reaches the table's file at once (atomically), so that the
// operator's input survives a crash. Texts handed out stay valid until the
// next call of the same export on the same thread.
#include <lomdrak/Lomdrak.h>

#include <string>

#include <platform/notifier.h>

#include "export_guard.h"
#include "data/data_tables.h"

namespace {

using lomdrak::CData;

std::shared_ptr<CData> TableOf(const unsigned* table) {
    return table ? lomdrak::SelectDataTable(*table) : nullptr;
}

const wchar_t* Hand(std::wstring& buffer, std::wstring text) {
    buffer = std::move(text);
    return buffer.c_str();
}

// Sets a cell and writes the table's file; false when the cell was refused.
bool StoreCell(CData& table, int row, int column, double value) {
    if (!table.SetValue(row, column, value)) return false;
    table.SaveIfChanged();
    return true;
}

}  // namespace

extern "C" {

LOMDRAK_API void Code_SwitchData(const wchar_t* dataFolder, const wchar_t* systemName) {
    lomdrak::GuardExport(
        [&] {
            lomdrak::dataTables().Switch(dataFolder ? dataFolder : L"", systemName ? systemName : L"");
        },
        &lomdrak::NothingToRepair);
}

LOMDRAK_API const wchar_t* Code_GetCurSysName() {
    return lomdrak::GuardExport(
        [&] {
            thread_local std::wstring text;
            return Hand(text, lomdrak::dataTables().SystemName());
        },
        lomdrak::Answer<const wchar_t*>(L""));
}

LOMDRAK_API const wchar_t* Code_GetDataType(unsigned* table, int* row, int* column) {
    return lomdrak::GuardExport(
        [&] {
            thread_local std::wstring text;
            const auto t = TableOf(table);
            if (!t || !row || !column) return Hand(text, {});
            return Hand(text, t->GetTypeText(*row, *column));
        },
        lomdrak::Answer<const wchar_t*>(L""));
}

LOMDRAK_API double Code_AddDataValue(unsigned* table, int* row, int* column, double* delta) {
    return lomdrak::GuardExport(
        [&] {
            const auto t = TableOf(table);
            if (!t || !row || !column || !delta) return 0.0;
            const double value = t->GetValue(*row, *column) + *delta;
            return StoreCell(*t, *row, *column, value) ? value : 0.0;
        },
        lomdrak::Answer(0.0));
}

LOMDRAK_API void Code_SetDataValue(unsigned* table, int* row, int* column, double* value) {
    lomdrak::GuardExport(
        [&] {
            const auto t = TableOf(table);
            if (!t || !row || !column || !value) return;
            StoreCell(*t, *row, *column, *value);
        },
        &lomdrak::NothingToRepair);
}

LOMDRAK_API double* Code_GetCurPZ() {
    return lomdrak::GuardExport(
        [&]() -> double* {
            const auto coordinates = lomdrak::dataTables().Current().coordinates;
            if (!coordinates) {
                platform::messageBox(L"Data of part zero lost!", L"Error");
                return nullptr;
            }
            VECTOR3D origin;
            coordinates->GetPartZero(origin);
            // Released by the caller with Code_FreeIt (array delete).
            return new double[3]{origin.x, origin.y, origin.z};
        },
        lomdrak::Answer<double*>(nullptr));
}

LOMDRAK_API double Code_GetDataValue(unsigned* table, int* row, int* column) {
    return lomdrak::GuardExport(
        [&] {
            const auto t = TableOf(table);
            if (!t || !row || !column) return 0.0;
            return t->GetValue(*row, *column);
        },
        lomdrak::Answer(0.0));
}

LOMDRAK_API const wchar_t* Code_GetDataStr(unsigned* table, int* row, int* column) {
    return lomdrak::GuardExport(
        [&] {
            thread_local std::wstring text;
            if (!table || !row || !column) return Hand(text, {});
            if (*table == DataMacroVariables && *row < lomdrak::kLocalVariableCount) {
                // The running program's locals, not the table's rows.
                const auto source = lomdrak::GetLocalVariableTextSource();
                if (*row < 0 || *column != 0 || source == nullptr) return Hand(text, {});
                return Hand(text, source(*row));
            }
            const auto t = TableOf(table);
            if (!t) return Hand(text, {});
            return Hand(text, t->GetValueText(*row, *column));
        },
        lomdrak::Answer<const wchar_t*>(L""));
}

LOMDRAK_API void Code_SetData(unsigned* table, int* row, int* column, double* value) {
    Code_SetDataValue(table, row, column, value);
}

LOMDRAK_API void Code_GetDataCount(unsigned* table, int* rows, int* columns) {
    lomdrak::GuardExport(
        [&] {
            const auto t = TableOf(table);
            if (rows) *rows = t ? t->RowCount() : 0;
            if (columns) *columns = t ? t->ColumnCount() : 0;
        },
        &lomdrak::NothingToRepair);
}

}  // extern "C"
