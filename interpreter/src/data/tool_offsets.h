#pragma once
// Data table 0: tool length (H) and radius (D) offsets, offset numbers 0 to
// 400, each with geometry and wear. File offset.dat: 401 x 4 little-endian
// doubles, no header (12832 bytes).
#include <array>

#include "data/data_table.h"

namespace lomdrak {

class CDataComp : public CData {
public:
    static constexpr int kRows = 401;
    static constexpr int kColumns = 4;
    // Columns of one offset number.
    enum Column { kLengthGeometry = 0, kLengthWear = 1, kRadiusGeometry = 2, kRadiusWear = 3 };

    void Load(const std::wstring& path) override;
    bool Save() override { return WriteFile(); }
    double GetValue(int row, int column) const override;
    bool SetValue(int row, int column, double value) override;
    // The value as display text ("1.500").
    std::wstring GetValueText(int row, int column) const override;
    // Geometry plus wear: the cell and the one to its right (column 0 for
    // the length, 2 for the radius); 0 for the last column.
    double GetOffsetSum(int row, int column) const override;

private:
    static bool InRange(int row, int column) {
        return row >= 0 && row < kRows && column >= 0 && column < kColumns;
    }

    std::array<double, kRows * kColumns> cells_{};
};

}  // namespace lomdrak
