#pragma once
// The program page (EDIT and MDI).
#include "editor/prg_edit.h"
#include "pages/tarvisk_page.h"

#include <QString>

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
