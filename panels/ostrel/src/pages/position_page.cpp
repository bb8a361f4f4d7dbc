#include "pages/position_page.h"

#include "system/ostrel_system.h"

#include <panelframe/window_pos.h>

#include <controllor/con.h>

#include <algorithm>

namespace {

constexpr int kSingleTableId = 434;
constexpr int kAllTableId = 1098;

}  // namespace

CPagePos::CPagePos() : OstrelScreenPage(kTemplateId, kPagePos), m_single(this), m_all(this)
{
    m_single.setObjectName(QString::number(kSingleTableId));
    m_all.setObjectName(QString::number(kAllTableId));
}

void CPagePos::LayoutTables()
{
    if (m_laidOut)
        return;
    m_laidOut = true;
    const int width = std::max(1, this->width());
    const int height = std::max(1, this->height());
    m_single.SetWindowPos(0, 0, width, height, SWP_NOZORDER);
    m_single.SetLayout(3, {0.3f, 0.7f});
    m_all.SetWindowPos(0, 0, width, height, SWP_NOZORDER);
    m_all.SetLayout(9, {0.2f, 0.3f, 0.2f, 0.3f});
    m_all.hide();
}

int CPagePos::ReadoutMode() const
{
    switch (m_view) {
    case kAbs: return 1;
    case kRel: return 0;
    default: return 5;
    }
}

void CPagePos::CycleView()
{
    m_view = static_cast<View>((m_view + 1) % 3);
}

void CPagePos::ResetToAbsolute()
{
    m_view = kAbs;
    UpdateView();
    UpdateSoftKeys();
}

void CPagePos::SelectView(View view)
{
    m_view = view;
    conSetPosDisplayMode(ReadoutMode());
    UpdateView();
    UpdateSoftKeys();
}

void CPagePos::UpdateView()
{
    m_single.setVisible(m_view != kAll);
    m_all.setVisible(m_view == kAll);
    if (Owner() == nullptr)
        return;
    const bool chinese = Owner()->IsChinese();
    static const char* const kEnglish[] = {"ACTUAL POSITION(ABSOLUTE)", "ACTUAL POSITION(RELATIVE)", "ACTUAL POSITION"};
    static const char* const kChinese[] = {"现在位置(绝对坐标)", "现在位置(相对坐标)", "现在位置"};
    Owner()->SetTitle(QString::fromUtf8(chinese ? kChinese[m_view] : kEnglish[m_view]));
}

void CPagePos::UpdateSoftKeys()
{
    if (Owner() == nullptr)
        return;
    CMainStatic& strip = Owner()->StatusStrip();
    if (Owner()->IsChinese())
        strip.SetSoftKeyLabels(QString::fromUtf8("绝对"), QString::fromUtf8("相对"), QString::fromUtf8("综合"),
                               QStringLiteral("       "), QStringLiteral("  OPRT  "));
    else
        strip.SetSoftKeyLabels(QStringLiteral("  ABS  "), QStringLiteral("  REL  "), QStringLiteral("  ALL  "),
                               QStringLiteral("       "), QStringLiteral("  OPRT  "));
    strip.SetSoftKeyHighlights(m_view == kAbs, m_view == kRel, m_view == kAll, 0, 0);
}

void CPagePos::OnReturnKey()
{
    UpdateView();
    UpdateSoftKeys();
}

void CPagePos::OnSoftKey(int key)
{
    switch (key) {
    case 1: SelectView(kAbs); break;
    case 2: SelectView(kRel); break;
    case 3: SelectView(kAll); break;
    case 5: OnReturnKey(); break;
    default: break;
    }
}

void CPagePos::ShowRunTime(const wchar_t*, const wchar_t*) {}

void CPagePos::ShowFeed(float feed, int, unsigned char, const QString& unit)
{
    m_feedText = QString::number(feed, 'g', 6) + QLatin1Char(' ') + unit;
}

void CPagePos::ShowPartCount(int) {}
