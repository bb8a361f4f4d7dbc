#include "pages/par/vintrel_par.h"

#include "system/vintrel_ids.h"

CVintrelPar::CVintrelPar() : CVintrelPage(vintrel::kParTemplate) {}

void CVintrelPar::SetSoftKeyLabels() {}
void CVintrelPar::ShowSelection() {}
void CVintrelPar::OnCursorUp() {}
void CVintrelPar::OnCursorDown() {}
void CVintrelPar::OnCursorLeft() {}
void CVintrelPar::OnCursorRight() {}
