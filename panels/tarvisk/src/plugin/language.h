#pragma once
// The language of the screen's own texts: English unless the controller's
// language code is 0 (Chinese). Without a code, Chinese, the control's
// first language.
namespace tarvisk {

bool EnglishTexts();

}  // namespace tarvisk
