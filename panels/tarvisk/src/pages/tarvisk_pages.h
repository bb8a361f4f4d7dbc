#pragma once
// The four pages: position (MONITOR), offset (TOOL PARAM), program (EDIT
// MDI) and diagnosis (DIAGN IN/OUT), with the parts the system window writes.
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

class CPageOfs : public CTarviskPage {
public:
    virtual void OnLengthCompOff() { lengthCompOn = false; }
    virtual void OnLengthCompOn() { lengthCompOn = true; }

    CPosPanel headerPanel;
    CPosPanel toolStrip;
    CPosPanel machinePanel;
    bool lengthCompOn = false;
};

class CPagePrg : public CTarviskPage {
public:
    // Typed characters and EOB, at the MDI level or in the editing view.
    virtual void OnCharKey(wchar_t /*ch*/) {}
    virtual void OnEob() {}
    // Where the page takes typed characters itself.
    bool TakesTyping() const { return level == 0 || (level == 1 && view == 2); }

    CPrgEdit mdiEditor;
    CPrgEdit programEditor;
    QString programName;
    // 1 EDIT.
    int level = 0;
};

class CPageDgn : public CTarviskPage {};
