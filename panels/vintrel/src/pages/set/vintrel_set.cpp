#include "pages/set/vintrel_set.h"

#include "system/vintrel_ids.h"

CVintrelSet::CVintrelSet() : CVintrelPage(vintrel::kSetTemplate) {}

void CVintrelSet::FilterChar(unsigned int) {}
void CVintrelSet::OnInputKey() {}
void CVintrelSet::ShowSubView() {}
void CVintrelSet::SetSoftKeyLabels() {}
void CVintrelSet::FillList(bool) {}
void CVintrelSet::OnCursorUp() {}
void CVintrelSet::OnCursorDown() {}
void CVintrelSet::OnCursorLeft() {}
void CVintrelSet::OnCursorRight() {}
void CVintrelSet::OnPageUp() {}
void CVintrelSet::OnPageDown() {}
void CVintrelSet::ShowAbsolute(int, const QString&) {}
void CVintrelSet::ShowRelative(int, const QString&) {}
void CVintrelSet::ShowDistanceToGo(int, const QString&) {}
void CVintrelSet::ShowMachine(int, const QString&) {}
