#pragma once
// CVintrelPar: the PAR page (template 1004): the parameter list read from the
// parameter file, its bit-name line and the selection caption.
#include "pages/vintrel_page.h"

class CVintrelPar : public CVintrelPage {
public:
    CVintrelPar();

    void SetSoftKeyLabels() override;
    // The selection caption for the list's current cell.
    void ShowSelection();
    void OnCursorUp() override;
    void OnCursorDown() override;
    void OnCursorLeft() override;
    void OnCursorRight() override;
};
