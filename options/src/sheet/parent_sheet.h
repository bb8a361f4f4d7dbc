#pragma once
// The options sheet: the display and sound switches of section "MODEL" of
// config.ini, read when it opens and written by OK. A switch the 3D device
// cannot honour is shown, disabled.
#include "sheet/child_sheet_general.h"
#include "sheet/display_switches.h"
#include "sheet/notebook_sheet.h"

#include <array>

class CParentSheet : public options::NotebookSheet {
public:
    CParentSheet(bool shadowSupported, bool antialiasSupported, QWidget* parent = nullptr);

    CChildSheetGeneral* page() const { return page_; }
    // The switches as OK took them from the boxes.
    bool switchState(options::Switch which) const { return switches_[static_cast<std::size_t>(which)]; }

    // OK: takes the boxes, writes them and closes the sheet as accepted.
    void onOk();

private:
    void readConfig(bool shadowSupported, bool antialiasSupported);

    CChildSheetGeneral* page_;
    std::array<bool, options::kSwitchCount> switches_{};
};
