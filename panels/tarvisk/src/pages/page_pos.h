#pragma once
// The position page (MONITOR).
#include "editor/prg_edit.h"
#include "grid/pos_panel.h"
#include "pages/tarvisk_page.h"

#include <QString>

class CPagePos : public CTarviskPage {
public:
    // 3: the program search view, whose program list the outer soft keys
    // page.
    static constexpr int kSearchView = 3;
    virtual void ProgramListPageUp() {}
    virtual void ProgramListPageDown() {}

    CPrgEdit programView;
    QString runText;
    QString programNumberText;
    CPosPanel mainPanel;
    CPosPanel largePanel;
    CPosPanel statusPanel;
    CPosPanel workPanel;
};
