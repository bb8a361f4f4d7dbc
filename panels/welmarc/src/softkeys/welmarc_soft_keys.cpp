// The soft keys' captions, lists and the dispatch of a key press: the open
// lists first, then the display menu, then the level that is open.
#include "softkeys/welmarc_soft_keys.h"

#include "softkeys/soft_key_screen.h"
#include "softkeys/welmarc_controller.h"

#include <platform/notifier.h>

namespace welmarc {

// Both references are kept and not owned, so the screen and the controller must outlive this
// object. The main captions are only stored here; the bar first gets them from InitSoftKeys.
WelmarcSoftKeys::WelmarcSoftKeys(SoftKeyScreen& screen, WelmarcController& controller)
    : m_screen(screen), m_controller(controller), m_captions(MainCaptions()) {}

void WelmarcSoftKeys::InitSoftKeys() {
    m_screen.InitSoftKeyBar();
    m_state.ClearFlags();
    ShowMainSoftKeys();
}

void WelmarcSoftKeys::ShowMainSoftKeys() { ShowCaptions(MainCaptions()); }

void WelmarcSoftKeys::ShowSoftKeyLevel() { ShowCaptions(LevelCaptions(m_state.SoftKeyLevel)); }

// The steps are tested in a fixed order and the first one at 0 decides. With AutoStep and
// ProgramStep both 0, the auto variant is shown.
void WelmarcSoftKeys::ShowPressedF1() {
    if (m_state.AutoStep == 0) {
        CaptionSet captions = PressedCaptions(0, 0);
        // F8 (index 7) is replaced in the local copy, before the whole set goes to the bar.
        captions[7] = {ComposeCaption(QString(), 7), true, false};
        ShowCaptions(captions);
    } else if (m_state.ProgramStep == 0) {
        ShowCaptions(PressedCaptions(1, 0));
    } else if (m_state.MdiStep == 0) {
        ShowCaptions(PressedCaptions(3, 0));
    }
}

// AutoStep 1 ends the call with the bar unchanged, even when ProgramStep is 1 or 2. ParameterStep
// 1 holds back the MDI variant in the same way.
void WelmarcSoftKeys::ShowPressedF2() {
    if (m_state.AutoStep == 1) return;
    if (m_state.ProgramStep == 1)
        ShowCaptions(PressedCaptions(1, 1));
    else if (m_state.ProgramStep == 2)
        ShowCaptions(PressedCaptions(1, 2));
    else if (m_state.ParameterStep == 1)
        return;
    else if (m_state.MdiStep == 1)
        ShowCaptions(PressedCaptions(3, 1));
}

void WelmarcSoftKeys::ShowPressedF3() {
    if (m_state.MdiStep == 2 && m_state.AutoStep != 2 && m_state.ProgramStep != 2)
        ShowCaptions(PressedCaptions(3, 2));
}

void WelmarcSoftKeys::ShowPressedF6() {
    if (m_state.MdiStep != 5) return;
    CaptionSet captions = PressedCaptions(3, 5);
    // Indexes 3, 4 and 6 are F4, F5 and F7; only their grey state is changed, the texts stay.
    for (size_t key : {3u, 4u, 6u}) captions[key].grey = false;
    ShowCaptions(captions);
}

// AutoSelected wins when both flags are set. SoftKeyLevel has to be written before
// ShowSoftKeyLevel, which picks the captions from it.
void WelmarcSoftKeys::ReturnToLevel() {
    if (m_state.AutoSelected) {
        m_state.SoftKeyLevel = 0;
        ShowSoftKeyLevel();
    } else if (m_state.MdiSelected) {
        m_state.SoftKeyLevel = 3;
        ShowSoftKeyLevel();
    } else {
        ShowMainSoftKeys();
    }
}

void WelmarcSoftKeys::CloseDisplayMenu() {
    m_screen.DestroyList(MenuWindow::Display);
    m_state.DisplayMenuOpen = 0;
}

void WelmarcSoftKeys::OnSoftKey(int key) {
    if (key < 0 || key > 9) return;
    // The handlers run from left to right and stop at the first that takes the key, so their order
    // is the priority of the open lists.
    if (OnProgramChoiceList(key) || OnFileManagementList(key) || OnEditProgramList(key) || OnFilePageChoice(key))
        return;
    if (m_state.DisplaySelected)
        OnDisplayMenuKey(key);
    else
        OnLevelKey(key);
}

void WelmarcSoftKeys::ShowCaptions(const CaptionSet& captions) {
    m_captions = captions;
    for (int i = 0; i < 10; ++i) {
        const SoftKeyCaption& caption = captions[static_cast<size_t>(i)];
        m_screen.SetSoftKey(i, caption.text, caption.grey, caption.pressed);
    }
}

void WelmarcSoftKeys::OpenList(PopupList list) { m_screen.ShowList(ListLayout(list)); }

// step refers to the caller's own field, so the new value outlives the call.
void WelmarcSoftKeys::Dismiss(MenuWindow window, int& step, int value) {
    ShowSoftKeyLevel();
    step = value;
    m_screen.DestroyList(window);
}

void WelmarcSoftKeys::OpenDisplayMenu() {
    m_state.ValueListOpen = m_state.CoordinateListOpen = m_state.GraphicsListOpen = 0;
    OpenList(PopupList::DisplayMenu);
    m_state.DisplayMenuOpen = 1;
}

// The hiding comes first, so a page that is also in the hidden list still ends up visible.
void WelmarcSoftKeys::ShowOnly(Page shown, std::initializer_list<Page> hidden) {
    for (Page page : hidden) m_screen.ShowPage(page, false);
    m_screen.ShowPage(shown, true);
}

void WelmarcSoftKeys::ShowMode(int mode, const QString& text, int litKey) {
    m_controller.SysModeSelect(mode);
    // Each lamp in the range is written, which puts out the previous mode's lamp. A litKey outside
    // the range leaves them all dark.
    for (int key = kFirstModeKey; key <= kLastModeKey; ++key) m_screen.SetKeyLamp(key, key == litKey);
    m_screen.SetModeText(text);
}

void WelmarcSoftKeys::Refuse(const wchar_t* text) { platform::messageBox(text); }

}  // namespace welmarc
