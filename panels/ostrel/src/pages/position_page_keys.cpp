// The position page's keys: the three views, axis selection in the REL view
// and the operation level with PRESET and ORIGIN.
#include "pages/position_page.h"

#include "pages/page_texts.h"
#include "system/ostrel_system.h"

#include <controllor/con.h>

namespace {

// Labels stand in key order: the first belongs to key 1 of OnSoftKey, the last to key 5.
constexpr SoftKeyLabels kViewLabels{{"  ABS  ", "  REL  ", "  ALL  ", "       ", "  OPRT  "},
                                    {"绝对", "相对", "综合", "       ", "  OPRT  "}};
constexpr SoftKeyLabels kOperationLabels{{"PRESET", "ORIGIN", "  ", "COM:0", "RUN:0"},
                                         {"预订", "起源", "  ", "原件:0", "运转:0"}};

// The axis a letter names, -1 for none.
int AxisOf(wchar_t address, bool milling)
{
    if (milling) {
        switch (address) {
        case L'X': return 0;
        case L'Y': return 1;
        case L'Z': return 2;
        default: return -1;
        }
    }
    // W gives 2, not 1, so the index still matches the table row that blinks and the axis number
    // handed to conSetRelPos.
    switch (address) {
    case L'U': return 0;
    case L'W': return 2;
    default: return -1;
    }
}

}  // namespace

// Only m_view changes here; unlike SelectView, this neither redraws nor tells the controller. From
// kAll, (2 + 1) % 3 leads back to kAbs.
void CPagePos::CycleView()
{
    if (m_operationLevel || m_subLevel == 1)
        return;
    m_view = static_cast<View>((m_view + 1) % 3);
}

// UpdateView is called directly because UpdateSoftKeys reaches it only outside the operation
// level.
void CPagePos::ResetToAbsolute()
{
    m_view = kAbs;
    UpdateView();
    UpdateSoftKeys();
}

// m_view must be set first, since ReadoutMode derives the controller's mode from it. The selection
// is dropped last because an axis can be selected only in REL.
void CPagePos::SelectView(View view)
{
    m_view = view;
    conSetPosDisplayMode(ReadoutMode());
    UpdateView();
    UpdateSoftKeys();
    DeselectAxis();
}

// Outside the operation level the strip shows the view keys with the current view highlighted. At
// the level itself PRESET and ORIGIN appear only in REL, and within a sub-level the strip is left
// untouched.
void CPagePos::UpdateSoftKeys()
{
    if (Owner() == nullptr)
        return;
    CMainStatic& strip = Owner()->StatusStrip();
    const bool chinese = Owner()->IsChinese();
    if (!m_operationLevel) {
        ShowSoftKeyLabels(strip, chinese, kViewLabels);
        strip.SetSoftKeyHighlights(m_view == kAbs, m_view == kRel, m_view == kAll, 0, 0);
        UpdateView();
        return;
    }
    if (m_subLevel != -1)
        return;
    if (m_view == kRel)
        ShowSoftKeyLabels(strip, chinese, kOperationLabels);
    strip.SetSoftKeyHighlights(0, 0, 0, 0, 0);
}

// Keys 1 and 2 change meaning with the level: ABS and REL become PRESET and ORIGIN.
// SetRelativePosition makes its own checks, so pressing them without a selected axis does nothing.
void CPagePos::OnSoftKey(int key)
{
    switch (key) {
    case 1:
        if (m_operationLevel)
            SetRelativePosition(false);
        else
            OnSoftKeyAbs();
        break;
    case 2:
        if (m_operationLevel)
            SetRelativePosition(true);
        else
            OnSoftKeyRel();
        break;
    case 3:
        if (!m_operationLevel)
            OnSoftKeyAll();
        break;
    case 4: OnSoftKey4(); break;
    case 5: OnSoftKey5(); break;
    default: break;
    }
}

void CPagePos::OnSoftKeyAbs()
{
    SelectView(kAbs);
    SetSingleLabels(false);
}

void CPagePos::OnSoftKeyRel()
{
    SelectView(kRel);
    SetSingleLabels(true);
}

void CPagePos::OnSoftKeyAll() { SelectView(kAll); }

// Sub-levels exist only outside REL. That state can arise although SelectAxis opens the level only
// in REL, because ResetToAbsolute changes the view and keeps the level.
void CPagePos::OnSoftKey4()
{
    if (m_operationLevel && m_view != kRel && m_subLevel != 0)
        EnterSubLevel(0);
}

// Outside the operation level this key only redraws the page; the level itself is opened by
// SelectAxis.
void CPagePos::OnSoftKey5()
{
    if (!m_operationLevel) {
        UpdateView();
        UpdateSoftKeys();
        return;
    }
    if (m_view != kRel && m_subLevel != 1)
        EnterSubLevel(1);
}

void CPagePos::EnterSubLevel(int level)
{
    m_subLevel = level;
    UpdateView();
    UpdateSoftKeys();
}

// Each press goes back one step: sub-level 0 or 1 returns to the operation level, and the next
// press leaves it. Leaving with an axis selected also clears the key-in line, which still holds
// the typed letter.
void CPagePos::OnReturnKey()
{
    if (m_operationLevel) {
        if (m_subLevel == 0 || m_subLevel == 1) {
            m_subLevel = -1;
        } else {
            if (IsAxisSelected()) {
                DeselectAxis();
                if (Owner() != nullptr)
                    Owner()->ClearKeyInLine();
            }
            m_operationLevel = false;
        }
    }
    UpdateView();
    UpdateSoftKeys();
}

void CPagePos::SelectAxis(wchar_t address)
{
    if (m_view != kRel)
        return;
    const int axis = AxisOf(address, IsMilling());
    // A letter that names no axis keeps the earlier selection and still opens the level below.
    if (axis >= 0) {
        m_axis = static_cast<signed char>(axis);
        // Setting all three rows also stops the blinking of an axis selected before.
        for (int row = 0; row < 3; ++row)
            m_single.SetCellBlink(row, 1, row == axis);
    }
    if (!m_operationLevel) {
        m_operationLevel = true;
        UpdateView();
        UpdateSoftKeys();
    }
}

// The guard keeps -1 from being used as a row number.
void CPagePos::DeselectAxis()
{
    if (!IsAxisSelected())
        return;
    m_single.SetCellBlink(m_axis, 1, false);
    m_axis = -1;
}

void CPagePos::SetRelativePosition(bool origin)
{
    if (m_view != kRel || !IsAxisSelected() || Owner() == nullptr || Owner()->GetKeyInLine() == nullptr)
        return;
    // The typed value is read in single precision, as the control keeps it.
    const float typed = static_cast<float>(Owner()->GetKeyInLine()->TakeValue());
    // The call takes pointers, hence the local copies. m_axis is known to be 0 or more here, so
    // the cast cannot turn -1 into 255. A typed 0.1 arrives as about 0.1000000015 because of the
    // single precision step; ORIGIN sends 0.0 instead.
    unsigned char axis = static_cast<unsigned char>(m_axis);
    double value = origin ? 0.0 : static_cast<double>(typed);
    conSetRelPos(&axis, &value, origin ? 1 : 0);
    DeselectAxis();
}

// A selection does not outlast the page being hidden, but m_operationLevel does.
void CPagePos::hideEvent(QHideEvent* event)
{
    DeselectAxis();
    OstrelScreenPage::hideEvent(event);
}
