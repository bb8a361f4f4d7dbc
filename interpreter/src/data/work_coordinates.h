#pragma once
// Data table 1: the work coordinate systems. Row 0 is the external offset,
// added to every system; rows 1 to 6 are the systems G54 to G59; columns 0,
// 1, 2 are X, Y, Z. File partzero.dat: 7 x 3 little-endian doubles, no
// header (168 bytes).
#include <array>

#include <lomdrak/path_types.h>

#include "data/data_table.h"

namespace lomdrak {

class CDataCoordSystem : public CData {
public:
    static constexpr int kRows = 7;
    static constexpr int kAxes = 3;

    void Load(const std::wstring& path) override;
    bool Save() override { return WriteFile(); }
    double GetValue(int row, int column) const override;
    bool SetValue(int row, int column, double value) override;
    std::wstring GetValueText(int row, int column) const override;

    // Makes system index (0 to 6) current and gives its origin: the row plus
    // the external offset; index 0 gives the external offset alone. An index
    // outside 0 to 6 is refused: nothing changes and origin is (0, 0, 0).
    virtual bool SelectPartZero(VECTOR3D& origin, int index);
    // The origin of the current system, as SelectPartZero gives it.
    virtual void GetPartZero(VECTOR3D& origin) const;
    int CurrentSystem() const;

private:
    static bool InRange(int row, int column) {
        return row >= 0 && row < kRows && column >= 0 && column < kAxes;
    }
    VECTOR3D OriginOf(int index) const;

    std::array<double, kRows * kAxes> cells_{};
    unsigned char current_ = 1;
};

}  // namespace lomdrak
