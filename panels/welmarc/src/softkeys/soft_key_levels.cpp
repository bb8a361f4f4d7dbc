// The soft keys of the main level and of each level F1-F6 opens.
#include "softkeys/soft_key_screen.h"
#include "softkeys/welmarc_controller.h"
#include "softkeys/welmarc_soft_keys.h"

namespace welmarc {

// The first set flag in this order takes the key, and with none set it goes to the main level. A
// level therefore keeps receiving keys until its handler clears its flag.
void WelmarcSoftKeys::OnLevelKey(int key) {
    // In the display mode the fault flag marks the display-mode list, not
    // the fault level.
    if (m_state.AutoSelected)
        OnAutoKey(key);
    else if (m_state.ProgramSelected)
        OnProgramKey(key);
    else if (m_state.ParameterSelected)
        OnParameterKey(key);
    else if (m_state.MdiSelected)
        OnMdiKey(key);
    else if (m_state.PlcSelected)
        OnPlcOrFaultKey(key, m_state.PlcSelected);
    else if (m_state.FaultSelected && !m_state.DisplaySelected)
        OnPlcOrFaultKey(key, m_state.FaultSelected);
    else
        OnMainKey(key);
}

// flag refers to a member that ClearFlags zeroes, so it is set afterwards. The menu test must come
// before ClearFlags for the same reason: DisplayMenuOpen would already be 0 and the window would
// stay. Pressing F2 on the main level leaves ProgramSelected as the only set flag, with level 1.
void WelmarcSoftKeys::EnterLevel(int& flag, int level) {
    // Clearing the flags forgets the display menu; its window goes with it.
    if (m_state.DisplayMenuOpen) m_screen.DestroyList(MenuWindow::Display);
    m_state.ClearFlags();
    flag = 1;
    m_state.SoftKeyLevel = level;
    ShowSoftKeyLevel();
}

void WelmarcSoftKeys::OnMainKey(int key) {
    switch (key) {
    case 0: EnterLevel(m_state.AutoSelected, 0); return;
    case 1: EnterLevel(m_state.ProgramSelected, 1); return;
    case 2: EnterLevel(m_state.ParameterSelected, 2); return;
    case 3: EnterLevel(m_state.MdiSelected, 3); return;
    case 4: EnterLevel(m_state.PlcSelected, 4); return;
    case 5: EnterLevel(m_state.FaultSelected, 5); return;
    case 8:
        // Comes first, or it would wipe the DisplaySelected set below.
        m_state.ClearFlags();
        OpenDisplayMenu();
        m_state.DisplaySelected = 1;
        m_state.SoftKeyLevel = 6;
        ShowSoftKeyLevel();
        return;
    case 9:
        if (m_screen.IsPageVisible(Page::ProgramFile)) m_screen.RedrawPage(Page::ProgramFile);
        return;
    default: return;
    }
}

// AutoStep decides what F1 and F10 do. It is not reset when the level is entered, so a step left
// from an earlier visit still counts.
void WelmarcSoftKeys::OnAutoKey(int key) {
    switch (key) {
    case 0:
        // Step 10 means the file page is waiting for a program. F1 then goes back to the
        // program-choice list, unless the editor's program view is visible; the refusal text
        // depends on whether a program is running.
        if (m_state.AutoStep == 10) {
            if (m_screen.IsEditorViewVisible()) {
                Refuse(m_controller.IsAutoRun() ? kStopProgramFirst : kCloseProgramFirst);
                return;
            }
            m_screen.ReloadProgramText();
            m_screen.RedrawPage(Page::ProgramFile);
            m_state.AutoStep = 0;
            OpenList(PopupList::ProgramChoice);
            return;
        }
        // A running program blocks the choice of another, and AutoStep stays as it was.
        if (m_controller.IsAutoRun()) {
            Refuse(kStopProgramFirst);
            return;
        }
        m_state.AutoStep = 0;
        ShowPressedF1();
        OpenList(PopupList::ProgramChoice);
        return;
    case 1: m_state.AutoStep = 1; return;
    case 3: m_state.AutoStep = 3; return;
    case 8:
        // AutoSelected is kept, unlike in OnMainKey, so keys that the display menu passes to
        // OnLevelKey still reach this level.
        OpenDisplayMenu();
        m_state.SoftKeyLevel = 6;
        m_state.DisplaySelected = 1;
        return;
    case 9:
        // Leaving from the file page drops the unfinished choice and any pending delete. AutoStep
        // becomes 11, which survives the exit: entering again and pressing F10 at once takes the
        // next branch and sets -1.
        if (m_state.AutoStep == 10) {
            m_state.AutoStep = 11;
            ShowMainSoftKeys();
            m_state.AutoSelected = 0;
            m_screen.ClearInputLine();
            m_state.DeleteFile = 0;
            m_screen.ShowPage(Page::LargeCoordinate, true);
            m_screen.ShowPage(Page::Editor, false);
        } else if (m_state.AutoStep == 11) {
            m_state.AutoStep = -1;
            m_state.AutoSelected = 0;
            ShowMainSoftKeys();
            m_screen.ShowPage(Page::LargeCoordinate, true);
            m_screen.ShowPage(Page::Editor, false);
        } else {
            ShowMainSoftKeys();
            m_state.AutoSelected = 0;
        }
        return;
    default: return;
    }
}


void WelmarcSoftKeys::OnProgramKey(int key) {
    switch (key) {
    case 0:
        // While editing, F1 and F2 are ignored, so neither list can open over the editor.
        if (m_state.ProgramStep == 2) return;
        m_state.ProgramStep = 0;
        ShowPressedF1();
        OpenList(PopupList::FileManagement);
        return;
    case 1:
        if (m_state.ProgramStep == 2) return;
        m_state.ProgramStep = 1;
        ShowPressedF2();
        OpenList(PopupList::EditProgram);
        return;
    case 2:
        m_state.ProgramStep = 2;
        ShowPressedF2();
        ShowOnly(Page::Editor, {Page::Mdi, Page::LargeCoordinate, Page::Position, Page::WorkCoordinate,
                                Page::ToolOffset, Page::ProgramFile});
        ShowMode(0, QStringLiteral("编辑"), 0);
        m_screen.SetEditorRunMode(false);
        return;
    case 3: m_state.ProgramStep = 3; return;
    case 9:
        // F10 leaves editing in two presses: the first restores the program level's captions and
        // sets step 11 with ProgramSelected still on, the second falls to the last branch and
        // returns to the main level.
        if (m_state.ProgramStep == 2) {
            ShowSoftKeyLevel();
            m_state.ProgramStep = 11;
        } else if (m_state.ProgramStep == 10) {
            m_state.ProgramStep = 11;
            m_state.ProgramSelected = 0;
            m_screen.ClearInputLine();
            // Without this, a delete that was called off would still be pending when the file page
            // is next used.
            m_state.DeleteFile = 0;
            ShowMainSoftKeys();
            m_screen.ShowPage(Page::Editor, false);
            m_screen.ShowPage(Page::LargeCoordinate, true);
        } else {
            ShowMainSoftKeys();
            m_state.ProgramSelected = 0;
        }
        return;
    default: return;
    }
}

// Only F1 and F2 are particular to this level; the rest share the PLC and fault handler, which
// gets ParameterSelected as the flag to clear on F10.
void WelmarcSoftKeys::OnParameterKey(int key) {
    switch (key) {
    case 0: m_state.ParameterStep = 0; return;
    case 1: m_state.ParameterStep = 1; return;
    default: OnPlcOrFaultKey(key, m_state.ParameterSelected); return;
    }
}

// flag is the calling level's own flag, so one handler can leave any of the levels that use it.
// Keys other than F9 and F10 do nothing here.
void WelmarcSoftKeys::OnPlcOrFaultKey(int key, int& flag) {
    if (key == 8) {
        // Shown without the display mode: the soft keys do not act on it.
        OpenDisplayMenu();
    } else if (key == 9) {
        ShowMainSoftKeys();
        flag = 0;
    }
}

// MdiStep records which function is open. F7, F9 and F10 depend on it, so a new function must set
// its own step and be given a place in OnMdiBack.
void WelmarcSoftKeys::OnMdiKey(int key) {
    static constexpr Page kToolPageCovers[] = {Page::LargeCoordinate, Page::Position, Page::Mdi, Page::WorkCoordinate,
                                               Page::Editor};
    switch (key) {
    case 0:
        // F1 is ignored on type 1 and F2 on type 0, so on either type one of the two table keys
        // responds. Returning before MdiStep is set keeps the open function intact.
        if (m_screen.MachineType() == 1) return;
        m_state.MdiStep = 0;
        ShowPressedF1();
        for (Page page : kToolPageCovers) m_screen.ShowPage(page, false);
        m_screen.ShowToolPage(true);
        return;
    case 1:
        if (m_screen.MachineType() == 0) return;
        m_state.MdiStep = 1;
        ShowPressedF2();
        for (Page page : kToolPageCovers) m_screen.ShowPage(page, false);
        m_screen.ShowToolPage(false);
        return;
    case 2:
        m_state.MdiStep = 2;
        ShowPressedF3();
        m_screen.ClearInputLine();
        m_screen.ShowPage(Page::WorkCoordinate, true);
        m_screen.ShowPage(Page::Mdi, false);
        m_screen.RedrawPage(Page::LargeCoordinate);
        for (Page page : {Page::LargeCoordinate, Page::Position, Page::ToolOffset, Page::Editor})
            m_screen.ShowPage(page, false);
        return;
    case 3:
        // Step 2 is kept because OnMdiBack needs it to know that the work coordinate page must be
        // hidden.
        if (m_state.MdiStep != 2) m_state.MdiStep = 3;
        return;
    case 5:
        // Step 5 is what lets F7 clear the words and makes F10 hide the MDI page.
        m_state.MdiStep = 5;
        ShowMode(1, QStringLiteral("MDI"), 0);
        ShowPressedF6();
        m_screen.ClearInputLine();
        ShowOnly(Page::Mdi, {Page::LargeCoordinate, Page::Position, Page::WorkCoordinate, Page::Editor});
        return;
    case 6:
        if (m_state.MdiStep == 5 && m_screen.IsPageVisible(Page::Mdi)) m_screen.ClearMdiWords();
        return;
    case 8:
        // The display menu stays shut while a table, the coordinate systems or the MDI run is
        // open. After F10 has set step 9 the key works again.
        if (m_state.MdiStep == 0 || m_state.MdiStep == 1 || m_state.MdiStep == 2 || m_state.MdiStep == 5) return;
        OpenDisplayMenu();
        m_state.SoftKeyLevel = 6;
        m_state.DisplaySelected = 1;
        return;
    case 9: OnMdiBack(); return;
    default: return;
    }
}

// Going back takes two presses while a function is open: the first closes it and sets step 9 with
// MdiSelected still on, the second reaches the default branch and returns to the main level.
void WelmarcSoftKeys::OnMdiBack() {
    switch (m_state.MdiStep) {
    case 0:
    case 1:
    case 3:
        ShowSoftKeyLevel();
        m_state.MdiStep = 9;
        return;
    case 2:
    case 5: {
        // Must be read before MdiStep becomes 9, since the step is the only record of which page
        // to hide.
        const Page left = m_state.MdiStep == 2 ? Page::WorkCoordinate : Page::Mdi;
        ShowSoftKeyLevel();
        m_state.MdiStep = 9;
        m_screen.ClearInputLine();
        m_screen.ShowPage(left, false);
        m_screen.ShowPage(Page::LargeCoordinate, true);
        return;
    }
    // Covers -1, when no function has been opened yet, as well as 9.
    default:
        ShowMainSoftKeys();
        m_state.MdiSelected = 0;
        return;
    }
}

}  // namespace welmarc
