#include "pages/offset/vintrel_offset.h"

#include "system/vintrel_ids.h"

CVintrelOffset::CVintrelOffset() : CVintrelPage(vintrel::kOffsetTemplate) {}

void CVintrelOffset::ShowEntry() {}
void CVintrelOffset::SetSoftKeyLabels() {}
void CVintrelOffset::FillValues() {}
void CVintrelOffset::OnLengthCompOn() {}
void CVintrelOffset::OnInputKey() {}
void CVintrelOffset::OnCursorUp() {}
void CVintrelOffset::OnCursorDown() {}
void CVintrelOffset::OnCursorLeft() {}
void CVintrelOffset::OnCursorRight() {}
void CVintrelOffset::OnPageUp() {}
void CVintrelOffset::OnPageDown() {}
void CVintrelOffset::ShowAbsolute(int, const QString&) {}
void CVintrelOffset::ShowRelative(int, const QString&) {}
void CVintrelOffset::ShowDistanceToGo(int, const QString&) {}
void CVintrelOffset::ShowMachine(int, const QString&) {}
