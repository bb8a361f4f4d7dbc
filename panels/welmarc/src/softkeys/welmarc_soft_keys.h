#pragma once
// The Welmarc soft keys F1-F10: a menu tree of caption levels, pressed
// variants and pop-up lists. Each key press runs on the current state and
// acts through the screen (captions, lists, pages), the controller (modes,
// position display) and the notifier (the two refusals, modal, OK only).
// GUI thread only; the keypad and the notifications share the state.
#include "softkeys/popup_lists.h"
#include "softkeys/screen_pages.h"
#include "softkeys/soft_key_captions.h"
#include "softkeys/soft_key_state.h"

#include <initializer_list>

namespace welmarc {

class SoftKeyScreen;
class WelmarcController;

// The refusals of a program choice.
inline constexpr wchar_t kStopProgramFirst[] = L"请先停止加工程序!";
inline constexpr wchar_t kCloseProgramFirst[] = L"请先关闭程序!";

class WelmarcSoftKeys {
public:
    WelmarcSoftKeys(SoftKeyScreen& screen, WelmarcController& controller);

    SoftKeyState& State() { return m_state; }
    const SoftKeyState& State() const { return m_state; }
    // What the bar shows now.
    const CaptionSet& Captions() const { return m_captions; }

    // The bar set up, the eleven flags cleared and the main captions shown.
    void InitSoftKeys();
    void ShowMainSoftKeys();
    void ShowSoftKeyLevel();
    void ShowPressedF1();
    void ShowPressedF2();
    void ShowPressedF3();
    void ShowPressedF6();
    // Back to the auto or MDI level when one is open, else the main level.
    void ReturnToLevel();
    void CloseDisplayMenu();

    // F1 to F10 by index 0 to 9 (controls 550-559, VK_F1 to VK_F10).
    void OnSoftKey(int index);
    void OnSoftKeyF1() { OnSoftKey(0); }
    void OnSoftKeyF2() { OnSoftKey(1); }
    void OnSoftKeyF3() { OnSoftKey(2); }
    void OnSoftKeyF4() { OnSoftKey(3); }
    void OnSoftKeyF5() { OnSoftKey(4); }
    void OnSoftKeyF6() { OnSoftKey(5); }
    void OnSoftKeyF7() { OnSoftKey(6); }
    void OnSoftKeyF8() { OnSoftKey(7); }
    void OnSoftKeyF9() { OnSoftKey(8); }
    void OnSoftKeyF10() { OnSoftKey(9); }

private:
    void ShowCaptions(const CaptionSet& captions);
    void OpenList(PopupList list);
    // ShowSoftKeyLevel, the step set, the list window destroyed.
    void Dismiss(MenuWindow window, int& step, int value);
    void OpenDisplayMenu();
    void FillDisplayList(PopupList list, int& flag);
    void CloseDisplayList();
    void ShowOnly(Page shown, std::initializer_list<Page> hidden);
    void ShowMode(int mode, const QString& text, int litKey);
    void Refuse(const wchar_t* text);

    // Common rules: true when the key was taken.
    bool OnProgramChoiceList(int key);
    bool OnFileManagementList(int key);
    bool OnEditProgramList(int key);
    bool OnFilePageChoice(int key);
    void OnDisplayMenuKey(int key);
    void OnLevelKey(int key);
    void OnMainKey(int key);
    void OnAutoKey(int key);
    void OnProgramKey(int key);
    void OnParameterKey(int key);
    void OnMdiKey(int key);
    void OnMdiBack();
    void OnPlcOrFaultKey(int key, int& flag);
    void EnterLevel(int& flag, int level);
    void ShowCoordinateSystem(int mode, const QString& title);

    SoftKeyScreen& m_screen;
    WelmarcController& m_controller;
    SoftKeyState m_state;
    CaptionSet m_captions;
};

}  // namespace welmarc
