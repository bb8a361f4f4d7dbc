/*
 * Gives access to the offset cells by row and column. The accessors refuse an index outside the
 * table and hold mutex_ while they touch a cell.
 */
#include "data/tool_offsets.h"

#include "text_utils.h"

namespace lomdrak {

void CDataComp::Load(const std::wstring& path) {
    Bind(path, cells_.data(), sizeof(double), kRows, kColumns);
}

double CDataComp::GetValue(int row, int column) const {
    if (!InRange(row, column)) return 0.0;
    std::lock_guard lock(mutex_);
    return cells_[static_cast<std::size_t>(row * kColumns + column)];
}

bool CDataComp::SetValue(int row, int column, double value) {
    if (!InRange(row, column)) return false;
    std::lock_guard lock(mutex_);
    cells_[static_cast<std::size_t>(row * kColumns + column)] = value;
    return true;
}

std::wstring CDataComp::GetValueText(int row, int column) const {
    if (!InRange(row, column)) return {};
    return NumberToText(GetValue(row, column));
}

double CDataComp::GetOffsetSum(int row, int column) const {
    // The right-hand neighbour must be in the same row.
    if (!InRange(row, column) || column + 1 >= kColumns) return 0.0;
    std::lock_guard lock(mutex_);
    // Row 2, column 2 is cell 2 * 4 + 2 = 10, so cells 10 and 11 are added. One lock covers both
    // reads, so SetValue cannot change either in between.
    const std::size_t cell = static_cast<std::size_t>(row * kColumns + column);
    return cells_[cell] + cells_[cell + 1];
}

}  // namespace lomdrak
