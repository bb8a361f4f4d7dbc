/*
 * Holds one number in memory with the mode derived from it, both guarded by the inherited mutex,
 * and answers only for cell 0, 0.
 */
#include "data/decimal_parameter.h"

#include "text_utils.h"

namespace lomdrak {

void CParameter::Load(const std::wstring&) {
    // params.dat is named but neither read nor written.
}

short CParameter::GetMode() const {
    std::lock_guard lock(mutex_);
    return mode_;
}

double CParameter::GetValue(int row, int column) const {
    if (!InRange(row, column)) return 0.0;
    std::lock_guard lock(mutex_);
    return value_;
}

bool CParameter::SetValue(int row, int column, double value) {
    if (!InRange(row, column)) return false;
    std::lock_guard lock(mutex_);
    value_ = value;
    // Setting 0.001 gives mode 0, although the same value at construction goes with mode 1.
    mode_ = value == 0.0 ? 1 : 0;
    return true;
}

std::wstring CParameter::GetValueText(int row, int column) const {
    if (!InRange(row, column)) return {};
    return NumberToText(GetValue(row, column));
}

}  // namespace lomdrak
