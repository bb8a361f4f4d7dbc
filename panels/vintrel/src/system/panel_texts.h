#pragma once
// The texts the Vintrel window draws itself, Chinese and English, chosen by
// the controller's language code (0 Chinese, anything else English).
#include <QString>

namespace vintrel {

// True unless the controller's language code is 0.
bool EnglishTexts();
// Caption k (0 power on, 1 power off, 2 cycle stop, 3 cycle start, 4 feed
// override) painted over the operator panel.
QString PanelCaption(int k, bool english);

}  // namespace vintrel
