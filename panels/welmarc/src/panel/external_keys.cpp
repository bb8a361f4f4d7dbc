/*
 * Routes a key code from the external panel to the object that handles the same key on screen.
 * OnExternalKey tries the jog codes first, then the spindle codes, the soft key range and last the
 * table behind KeyOfCode. The four handlers are held by reference, so they must outlive this
 * object.
 */
#include "panel/external_keys.h"

#include "keypad/welmarc_keypad.h"
#include "panel/operator_panel.h"
#include "softkeys/welmarc_soft_keys.h"

#include <panelframe/cnc_control.h>

namespace welmarc {

namespace {

constexpr unsigned char kPressed = 1;
constexpr int kFirstSoftKeyCode = 53, kLastSoftKeyCode = 62;

struct CodeKey {
    unsigned char code;
    int key;
};

// Codes 18 and 19 both type I; 24-32 are the digits 1-9.
constexpr CodeKey kCodeKeys[] = {
    {1, 524},   {2, 513},   {3, 510},   {4, 511},   {5, 512},   {9, 523},   {12, 515},  {13, 516},
    {14, 517},  {15, 518},  {18, 520},  {19, 520},  {20, 522},  {23, 536},  {24, 525},  {25, 526},
    {26, 527},  {27, 528},  {28, 530},  {29, 531},  {30, 532},  {31, 533},  {32, 535},  {33, 537},
    {34, 538},  {41, 544},  {42, 539},  {43, 549},  {44, 543},  {45, 548},  {47, 541},  {48, 546},
    {49, 545},  {50, 547},  {51, 540},  {52, 542},  {63, 704},  {64, 560},  {67, 563},  {69, 564},
    {70, 562},  {71, 561},  {75, 570},  {76, 565},  {77, 575},  {80, 571},  {81, 573},  {83, 596},
    {95, 566},  {96, 568},  {97, 567},  {98, 569},  {99, 2002}, {100, 2003}, {118, 592}, {119, 590},
    {120, 591}, {121, 586}, {122, 584}, {123, 585}, {124, 589}, {125, 587}, {126, 588},
};

}  // namespace

WelmarcExternalKeys::WelmarcExternalKeys(WelmarcKeypad& keypad, WelmarcSoftKeys& softKeys,
                                         WelmarcOperatorPanel& panel, CCNCControl& machineKeys)
    : m_keypad(keypad), m_softKeys(softKeys), m_panel(panel), m_machineKeys(machineKeys) {}

// Scans the table from the front; 0 can mean "no key" because no entry maps to it. For example,
// code 96 gives 568, the X10 step key.
int WelmarcExternalKeys::KeyOfCode(unsigned char code) {
    for (const CodeKey& entry : kCodeKeys)
        if (entry.code == code) return entry.key;
    return 0;
}

// Returns true for a jog code whatever the key's state, so a release also counts as handled.
bool WelmarcExternalKeys::OnJogCode(unsigned char code, unsigned char pressed) {
    switch (code) {
    case 84: m_machineKeys.OnJogXPlusKey(&pressed); return true;
    case 85: m_machineKeys.OnJogXMinusKey(&pressed); return true;
    case 86: m_machineKeys.OnJogYPlusKey(&pressed); return true;
    case 87: m_machineKeys.OnJogYMinusKey(&pressed); return true;
    case 88: m_machineKeys.OnJogZPlusKey(&pressed); return true;
    case 89: m_machineKeys.OnJogZMinusKey(&pressed); return true;
    default: return false;
    }
}

void WelmarcExternalKeys::OnExternalKey(unsigned char code, unsigned char pressed) {
    // The jog test must come first: a release has to reach the axis before the press-only check
    // drops it.
    if (OnJogCode(code, pressed) || pressed != kPressed) return;
    switch (code) {
    case 92: m_machineKeys.OnSpindleCWKey(); return;
    case 93: m_machineKeys.OnSpindleStopKey(); return;
    case 94: m_machineKeys.OnSpindleCCWKey(); return;
    default: break;
    }
    // Codes 53-62 become soft key indexes 0-9, so code 55 presses index 2.
    if (code >= kFirstSoftKeyCode && code <= kLastSoftKeyCode) {
        m_softKeys.OnSoftKey(code - kFirstSoftKeyCode);
        return;
    }
    const int key = KeyOfCode(code);
    if (key == 0) return;
    // Keypad ids end at 549 and machine key ids begin at 560, so one comparison separates them.
    if (key < 560)
        m_keypad.OnKey(key);
    else
        m_panel.OnCommand(key);
}

}  // namespace welmarc
