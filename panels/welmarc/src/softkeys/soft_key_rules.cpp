// The soft keys while a pop-up list or the program file page waits for a
// choice: these rules come before the level's own keys.
#include "softkeys/soft_key_screen.h"
#include "softkeys/welmarc_controller.h"
#include "softkeys/welmarc_soft_keys.h"

namespace welmarc {

namespace {
constexpr int kAutoModeKey = 560;
}  // namespace

bool WelmarcSoftKeys::OnProgramChoiceList(int key) {
    if (!m_state.AutoSelected || m_state.AutoStep != 0) return false;
    switch (key) {
    case 0:  // 磁盘程序: choose the program to run in the file page
        Dismiss(MenuWindow::ProgramChoice, m_state.AutoStep, 10);
        m_screen.SetFilePageTitle(QStringLiteral("选择G代码程序"));
        m_screen.ShowPage(Page::ProgramFile, true);
        m_screen.ClearInputLine();
        ShowMode(2, QStringLiteral("自动"), kAutoModeKey);
        m_screen.SetEditorRunMode(true);
        break;
    case 1: {  // 正在编辑的程序: run the program in the editor
        Dismiss(MenuWindow::ProgramChoice, m_state.AutoStep, 11);
        m_screen.ShowPage(Page::LargeCoordinate, false);
        m_state.ProgramCode = m_controller.ProgramCode();
        m_screen.SetEditorRunMode(true);
        m_screen.LoadEditorProgram(m_state.ProgramCode);
        m_screen.ShowPage(Page::Editor, true);
        m_state.CurrentFileName = m_screen.FilePageProgramName();
        break;
    }
    case 6:
    case 7:
    case 8: break;
    default: Dismiss(MenuWindow::ProgramChoice, m_state.AutoStep, 11); break;
    }
    return true;
}

bool WelmarcSoftKeys::OnFileManagementList(int key) {
    if (!m_state.ProgramSelected || m_state.ProgramStep != 0) return false;
    switch (key) {
    case 3:  // 删除文件: choose the program to delete in the file page
        Dismiss(MenuWindow::FileManagement, m_state.ProgramStep, 10);
        m_screen.SetFilePageTitle(QStringLiteral("请选择要删除的文件"));
        m_screen.ShowPage(Page::ProgramFile, true);
        m_screen.ClearInputLine();
        m_state.DeleteFile = 1;
        break;
    case 6:
    case 7:
    case 8: break;
    default: Dismiss(MenuWindow::FileManagement, m_state.ProgramStep, 11); break;
    }
    return true;
}

bool WelmarcSoftKeys::OnEditProgramList(int key) {
    if (!m_state.ProgramSelected || m_state.ProgramStep != 1) return false;
    switch (key) {
    case 0:  // 磁盘程序: choose the program to edit in the file page
        Dismiss(MenuWindow::EditProgram, m_state.ProgramStep, 10);
        m_screen.SetFilePageTitle(QStringLiteral("请选择要编辑的G代码文件"));
        m_screen.ShowPage(Page::ProgramFile, true);
        m_screen.ClearInputLine();
        ShowMode(0, QStringLiteral("编辑"), 0);
        m_screen.SetEditorRunMode(false);
        break;
    case 1:  // 当前通道正在加工的程序
        Dismiss(MenuWindow::EditProgram, m_state.ProgramStep, 11);
        if (m_controller.IsAutoRun()) {
            if (m_controller.IsFeedHold())
                m_screen.ReloadProgramText();
            else
                Refuse(kStopProgramFirst);
        }
        break;
    case 9: Dismiss(MenuWindow::EditProgram, m_state.ProgramStep, 11); break;
    default: break;
    }
    return true;
}

bool WelmarcSoftKeys::OnFilePageChoice(int key) {
    const bool choosingToRun = m_state.AutoSelected && m_state.AutoStep == 10;
    const bool choosingToEdit = m_state.ProgramSelected && m_state.ProgramStep == 10;
    if ((!choosingToRun && !choosingToEdit) || key == 0 || key == 9) return false;
    if (key == 2) return true;
    if (choosingToRun || (key >= 3 && key <= 7)) {
        m_screen.RedrawPage(Page::ProgramFile);
        return true;
    }
    if (key == 1) {
        m_screen.RedrawPage(Page::ProgramFile);
        m_state.ProgramStep = 1;
        OpenList(PopupList::EditProgram);
    } else if (m_screen.IsPageVisible(Page::Editor)) {
        m_screen.ReplaceEditorWord();
    } else {
        // The menu opens without the display mode: the soft keys keep
        // acting on the program level.
        OpenDisplayMenu();
    }
    return true;
}

}  // namespace welmarc
