// The function keys that switch the screen's pages, and the soft keys under
// the screen, which go to the page that is shown.
#include "pages/page_texts.h"
#include "system/ostrel_system.h"

#include <controllor/con.h>

namespace {

constexpr SoftKeyLabels kCustomLabels{{" PARAM ", " GRAPH ", "       ", "       ", "      "},
                                      {" 参数 ", " 图形 ", "       ", "       ", "      "}};

}  // namespace

void OstrelSystem::OnCommand(int controlId)
{
    // Keys type into the key-in line, which initialisation makes.
    if (!m_keyInLine)
        return;
    // The keypad sorts the keys; function and soft keys come back to
    // OnFunctionKey and OnSoftKey.
    m_keypad.OnCommand(controlId);
}

void OstrelSystem::EmptyMessageCell()
{
    if (m_messageLine.isVisible())
        m_messageLine.SetCellText(QString(), 0, 0);
}

void OstrelSystem::ShowKeyInLine()
{
    m_keyInLine->show();
    ClearKeyInLine();
    EmptyMessageCell();
}

void OstrelSystem::SwitchTo(ScreenPage page)
{
    m_currentPage = page;
    ShowCurrentPage();
}

void OstrelSystem::OnFunctionKey(int controlId)
{
    if (!IsPowerOn())
        return;
    const bool chinese = IsChinese();
    switch (controlId) {
    case kPosKey:
        if (m_currentPage == kPagePos)
            m_posPage.CycleView();
        SwitchTo(kPagePos);
        conSetPosDisplayMode(m_posPage.ReadoutMode());
        m_posPage.UpdateView();
        m_posPage.UpdateSoftKeys();
        m_keyInLine->Clear();
        EmptyMessageCell();
        break;
    case kProgKey:
        SwitchTo(kPageProgram);
        m_programPage->UpdateSoftKeys();
        m_programPage->UpdateView();
        m_programPage->ApplyCheckPosition();
        SetTitle(TextIn(chinese, "PROGRAM", "程式"));
        m_titleStrip.repaint();
        ShowKeyInLine();
        break;
    case kOffsetKey:
        if (m_currentPage == kPageOffset)
            m_offsetPage->NextSubPage();
        SwitchTo(kPageOffset);
        m_offsetPage->UpdateSoftKeys();
        m_offsetPage->ShowSubPage();
        conSetPosDisplayMode(2);
        conUpdatePos(2);
        ShowKeyInLine();
        break;
    case kSystemKey:
        SwitchTo(kPageSystem);
        m_systemPage.OnReturnKey();
        SetTitle(TextIn(chinese, "PARAM(SETTING)", "参数(SETTING)"));
        ShowKeyInLine();
        break;
    case kMessageKey:
        m_currentPage = kPageMessage;
        m_messagePage.ShowViewLabels();
        SetTitle(TextIn(chinese, "ALARM MESSAGE", "警报信息"));
        m_keyInLine->Clear();
        EmptyMessageCell();
        ShowCurrentPage();
        break;
    case kCustomKey:
        SwitchTo(kPageGraph);
        ShowSoftKeyLabels(m_statusStrip, chinese, kCustomLabels);
        // No key of this page is chosen: the last page's choice goes.
        m_statusStrip.SetSoftKeyHighlights(0, 0, 0, 0, 0);
        SetTitle(TextIn(chinese, "PARAM(SETTING)", "参数(SETTING)"));
        ShowKeyInLine();
        break;
    default: break;
    }
}

void OstrelSystem::OnSoftKey(int controlId)
{
    OstrelScreenPage* page = Page(m_currentPage);
    if (page == nullptr)
        return;
    if (controlId == kSoftKeyPrevious) {
        page->OnReturnKey();
        return;
    }
    if (controlId == kSoftKeyNext) {
        page->OnNextKey();
        return;
    }
    const int key = controlId - kSoftKeyPrevious;
    page->OnSoftKey(key);
    // Soft key 1 of the offset page changes what the machine readout shows.
    if (m_currentPage == kPageOffset && key == 1)
        conUpdatePos(0);
}
