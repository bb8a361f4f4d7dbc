#pragma once
// Data table 2: the decimal-point parameter, one value (row 0, column 0).
// Mode 1 reads a number without a decimal point as whole units (calculator
// style); mode 0 makes the value the unit of such a number. The file
// params.dat is only named: the parameter starts from its defaults at every
// switch.
#include "data/data_table.h"

namespace lomdrak {

class CParameter : public CData {
public:
    // The least input increment, and mode 1.
    static constexpr double kDefaultValue = 0.001;

    void Load(const std::wstring& path) override;
    bool Save() override { return true; }
    short GetMode() const override;
    double GetValue(int row, int column) const override;
    // Sets the value; the mode becomes 1 for 0 and 0 for any other value.
    bool SetValue(int row, int column, double value) override;
    std::wstring GetValueText(int row, int column) const override;
    int RowCount() const override { return 1; }
    int ColumnCount() const override { return 1; }

private:
    static bool InRange(int row, int column) { return row == 0 && column == 0; }

    double value_ = kDefaultValue;
    short mode_ = 1;
};

}  // namespace lomdrak
