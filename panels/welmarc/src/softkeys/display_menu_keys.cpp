// The soft keys while the display menu is open: F6-F9 open its lists, and
// the keys named in an open list choose from it.
#include "softkeys/soft_key_screen.h"
#include "softkeys/welmarc_controller.h"
#include "softkeys/welmarc_soft_keys.h"

namespace welmarc {

// flag refers to one of the four list flags cleared here, so it must be set after the clearing or
// the new list would count as closed.
void WelmarcSoftKeys::FillDisplayList(PopupList list, int& flag) {
    // One window shows one list at a time.
    m_state.FaultSelected = m_state.ValueListOpen = m_state.CoordinateListOpen = m_state.GraphicsListOpen = 0;
    OpenList(list);
    flag = 1;
}

// Leaves the display mode altogether, not just the open list: the list flags and DisplaySelected
// are zero before the menu is closed and the level returns.
void WelmarcSoftKeys::CloseDisplayList() {
    m_state.FaultSelected = m_state.ValueListOpen = m_state.CoordinateListOpen = m_state.GraphicsListOpen = 0;
    m_state.DisplaySelected = 0;
    CloseDisplayMenu();
    ReturnToLevel();
}

void WelmarcSoftKeys::ShowCoordinateSystem(int mode, const QString& title) {
    m_controller.SetPosDisplayMode(mode);
    m_screen.SetLargeCoordinateTitle(title);
    ShowOnly(Page::LargeCoordinate, {Page::Position, Page::WorkCoordinate, Page::ToolOffset, Page::Editor,
                                     Page::ProgramFile, Page::Mdi});
    CloseDisplayList();
}

// key counts from 0, so F8 arrives as 7. The list flags are copied first because the branches
// below change them. The same key can mean two things: with only the menu open, F8 opens the
// coordinate list; a second F8 finds coordinateList set and chooses machine coordinates, mode 2.
void WelmarcSoftKeys::OnDisplayMenuKey(int key) {
    // The display-mode list is marked by the fault flag while the menu is open.
    const bool modeList = m_state.FaultSelected != 0;
    const bool valueList = m_state.ValueListOpen != 0;
    const bool coordinateList = m_state.CoordinateListOpen != 0;
    const bool graphicsList = m_state.GraphicsListOpen != 0;
    switch (key) {
    case 0:
    // DisplaySelected is still set here, so OnLevelKey does not take a set FaultSelected for the
    // fault level. With no other level selected, the key reaches OnMainKey and can open a new
    // level.
    case 1: OnLevelKey(key); return;
    case 2:
        // Under MDI this key first acts as the level's own F3 and sets MdiStep to 2; an open
        // display-mode list is then handled as well.
        if (m_state.MdiSelected) OnMdiKey(key);
        if (modeList) {  // 正文
            ShowOnly(Page::Editor, {Page::WorkCoordinate, Page::Mdi, Page::LargeCoordinate, Page::Position,
                                    Page::ToolOffset});
            CloseDisplayList();
        }
        return;
    case 3:
        if (modeList) {  // 大字符
            ShowOnly(Page::LargeCoordinate,
                     {Page::Mdi, Page::Position, Page::WorkCoordinate, Page::ToolOffset, Page::Editor});
            CloseDisplayList();
        }
        return;
    case 4:
        if (modeList || valueList) CloseDisplayList();
        return;
    case 5:
        // From the coordinate or graphics list F6 switches to the display-mode list instead of
        // closing the menu, since FillDisplayList clears the other flags.
        if (modeList || valueList)
            CloseDisplayList();
        else
            FillDisplayList(PopupList::DisplayMode, m_state.FaultSelected);
        return;
    case 6:
        // F7 is also the MDI clear key, so during an MDI run it empties the words and then still
        // acts on the menu.
        if (m_state.MdiSelected && m_state.MdiStep == 5 && m_screen.IsPageVisible(Page::Mdi)) m_screen.ClearMdiWords();
        if (modeList || valueList || graphicsList)
            CloseDisplayList();
        else
            FillDisplayList(PopupList::DisplayValue, m_state.ValueListOpen);
        return;
    case 7:
        if (modeList || valueList || graphicsList)
            CloseDisplayList();
        else if (coordinateList)  // 机床坐标系
            ShowCoordinateSystem(2, QStringLiteral("机床实际坐标"));
        else
            FillDisplayList(PopupList::CoordinateSystem, m_state.CoordinateListOpen);
        return;
    case 8:
        // The coordinate list is left out of this test because F9 is one of its items, handled in
        // the next branch.
        if (modeList || valueList || graphicsList)
            CloseDisplayList();
        else if (coordinateList)  // 工件坐标系
            ShowCoordinateSystem(1, QStringLiteral("工件指令坐标"));
        else
            FillDisplayList(PopupList::GraphicsParameter, m_state.GraphicsListOpen);
        return;
    case 9:
        // F10 has three outcomes: the combined position page from the display-mode list, relative
        // coordinates (mode 0) from the coordinate list, and otherwise just closing the menu.
        if (modeList) {  // 坐标值联合显示
            m_controller.SetPosDisplayMode(5);
            m_screen.ShowPage(Page::Mdi, false);
            m_screen.RedrawPage(Page::LargeCoordinate);
            ShowOnly(Page::Position, {Page::LargeCoordinate, Page::WorkCoordinate, Page::ToolOffset, Page::Editor});
            CloseDisplayList();
        } else if (coordinateList) {  // 相对坐标系
            ShowCoordinateSystem(0, QStringLiteral("机床相对坐标"));
        } else {  // another list, or 相对值零点 in the menu itself
            CloseDisplayList();
        }
        return;
    default: return;
    }
}

}  // namespace welmarc
