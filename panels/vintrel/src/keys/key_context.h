#pragma once
// What the Vintrel keys read of the window before they act: the state the
// key tables decide on, so that the decisions can be tested without
// widgets. The controller's mode is not kept here: it stays the
// controller's and is asked for where a key needs it.
namespace vintrel::keys {

// Pages of the screen: 0 the page menu, 1 POS ... 7 IND, 8 blank.
enum Page : int { kMenu = 0, kPos = 1, kPrg = 2, kOft = 3, kPar = 4, kGra = 5, kSet = 6, kInd = 7, kBlank = 8 };

struct VintrelKeyContext {
    bool panelPower = false;
    int page = kPos;
    bool pageMenu = true;
    int pageMenuLevel = 0;
    bool shift = false;
    // The program view shows a run (its page keys then do nothing).
    bool runMode = false;
};

}  // namespace vintrel::keys
