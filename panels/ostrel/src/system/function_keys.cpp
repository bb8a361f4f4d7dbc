// The function keys that switch the screen's pages, and the soft keys under
// the screen, which go to the page that is shown.
#include "system/ostrel_system.h"

#include <controllor/con.h>

namespace {

struct SoftKeyLabels {
    const char* english[5];
    const char* chinese[5];
};

constexpr SoftKeyLabels kSystemLabels{{" PARA ", " DGNOS ", "  PMC  ", "SYSTEM", " (OPRT) "},
                                      {" 参数 ", " 诊断 ", "  PMC  ", "系统", " (操作) "}};
constexpr SoftKeyLabels kMessageLabels{{" ALARM ", "  MSG  ", "HISTRY", "        ", " (OPRT) "},
                                       {" 警报 ", "  MSG  ", "历史", "        ", " (操作) "}};
constexpr SoftKeyLabels kCustomLabels{{" PARAM ", " GRAPH ", "       ", "       ", "      "},
                                      {" 参数 ", " 图形 ", "       ", "       ", "      "}};

QString Text(bool chinese, const char* english, const char* inChinese)
{
    return QString::fromUtf8(chinese ? inChinese : english);
}

void SetLabels(CMainStatic& strip, bool chinese, const SoftKeyLabels& labels)
{
    const char* const* texts = chinese ? labels.chinese : labels.english;
    strip.SetSoftKeyLabels(QString::fromUtf8(texts[0]), QString::fromUtf8(texts[1]), QString::fromUtf8(texts[2]),
                           QString::fromUtf8(texts[3]), QString::fromUtf8(texts[4]));
}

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
        SetTitle(Text(chinese, "PROGRAM", "程式"));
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
        SetLabels(m_statusStrip, chinese, kSystemLabels);
        SetTitle(Text(chinese, "PARAM(SETTING)", "参数(SETTING)"));
        m_statusStrip.SetSoftKeyHighlights(1, 0, 0, 0, 0);
        ShowKeyInLine();
        break;
    case kMessageKey:
        m_currentPage = kPageMessage;
        SetLabels(m_statusStrip, chinese, kMessageLabels);
        SetTitle(Text(chinese, "ALARM MESSAGE", "警报信息"));
        m_keyInLine->Clear();
        EmptyMessageCell();
        ShowCurrentPage();
        break;
    case kCustomKey:
        SwitchTo(kPageGraph);
        SetLabels(m_statusStrip, chinese, kCustomLabels);
        SetTitle(Text(chinese, "PARAM(SETTING)", "参数(SETTING)"));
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
