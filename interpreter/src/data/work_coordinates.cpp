/*
 * Turns table rows into origins. A selection stores the row number, not the origin, so GetPartZero
 * works the origin out again from the cells and follows later SetValue calls. The accessors use
 * the cells and current_ under mutex_.
 */
#include "data/work_coordinates.h"

#include "text_utils.h"

namespace lomdrak {

void CDataCoordSystem::Load(const std::wstring& path) {
    // One element is a whole row of three doubles.
    Bind(path, cells_.data(), kAxes * sizeof(double), kRows, 1);
}

double CDataCoordSystem::GetValue(int row, int column) const {
    if (!InRange(row, column)) return 0.0;
    std::lock_guard lock(mutex_);
    return cells_[static_cast<std::size_t>(row * kAxes + column)];
}

bool CDataCoordSystem::SetValue(int row, int column, double value) {
    if (!InRange(row, column)) return false;
    std::lock_guard lock(mutex_);
    cells_[static_cast<std::size_t>(row * kAxes + column)] = value;
    return true;
}

std::wstring CDataCoordSystem::GetValueText(int row, int column) const {
    if (!InRange(row, column)) return {};
    return NumberToText(GetValue(row, column));
}

// Takes no lock and checks no range: SelectPartZero and GetPartZero call it with mutex_ held and
// an index of 0 to 6. With X 10 in row 0 and X 5 in row 2, index 2 gives X 15.
VECTOR3D CDataCoordSystem::OriginOf(int index) const {
    const auto at = [this](int row, int axis) { return cells_[static_cast<std::size_t>(row * kAxes + axis)]; };
    VECTOR3D origin(at(0, 0), at(0, 1), at(0, 2));
    // The external offset counts once, also for index 0 itself.
    if (index != 0) {
        origin.x += at(index, 0);
        origin.y += at(index, 1);
        origin.z += at(index, 2);
    }
    return origin;
}

bool CDataCoordSystem::SelectPartZero(VECTOR3D& origin, int index) {
    if (index < 0 || index >= kRows) {
        origin = VECTOR3D();
        return false;
    }
    std::lock_guard lock(mutex_);
    // The range check above keeps this narrowing to a byte exact.
    current_ = static_cast<unsigned char>(index);
    origin = OriginOf(index);
    return true;
}

void CDataCoordSystem::GetPartZero(VECTOR3D& origin) const {
    std::lock_guard lock(mutex_);
    origin = OriginOf(current_);
}

int CDataCoordSystem::CurrentSystem() const {
    std::lock_guard lock(mutex_);
    return current_;
}

}  // namespace lomdrak
