#pragma once
// The options sheet's one page: the five display and sound switches.
#include "sheet/display_switches.h"

#include <QWidget>

#include <array>

class QCheckBox;

class CChildSheetGeneral : public QWidget {
public:
    explicit CChildSheetGeneral(QWidget* parent = nullptr);

    QCheckBox* box(options::Switch which) const { return boxes_[static_cast<std::size_t>(which)]; }

private:
    std::array<QCheckBox*, options::kSwitchCount> boxes_{};
};
