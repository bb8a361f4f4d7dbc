#pragma once
// The clamp dialog: chooses the clamp model among the res folder's .x files
// and places it with sliders while the host's scene follows: every move is
// sent at once to the owner window. The choice is stored in section "CLAMP"
// of config.ini however the dialog closes.
#include "clamp/clamp_rules.h"

#include <platform/wintypes.h>

#include <QDialog>

#include <array>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QSlider;

class CClampOption : public QDialog {
public:
    // layout 1: X and Y rows; 0: only the Z row can be moved; otherwise X
    // and Y rows shown and enabled.
    CClampOption(HWND owner, int layout, double zRange, QWidget* parent = nullptr);

    // Closing by any way stores the clamp and its positions once.
    void done(int result) override;

    QComboBox* clampList() const { return list_; }
    QSlider* slider(int axis) const { return rows_[static_cast<std::size_t>(axis)].slider; }
    QLineEdit* numberBox(int axis) const { return rows_[static_cast<std::size_t>(axis)].box; }
    const std::wstring& clampName() const { return clampName_; }

private:
    struct Row {
        QWidget* label = nullptr;
        QSlider* slider = nullptr;
        QLineEdit* box = nullptr;
    };

    void build();
    void applyLayout(int layout);
    void readConfig(double zRange);
    void onSliderMoved(int axis, int position);
    void onClampChosen(int index);
    void showPosition(int axis);
    void store();

    HWND owner_;
    std::array<Row, 3> rows_{};
    QComboBox* list_ = nullptr;
    std::vector<std::wstring> files_;
    std::wstring clampName_;
    std::array<double, 3> positions_{};
    bool stored_ = false;
};
