/*
 * Keeps a list of active alarms and a bounded history of them, and switches between four views
 * with the soft keys. AddAlarm writes to both lists; RemoveAlarm and ClearAlarms touch only the
 * active one. m_alarmIndices mirrors the active list row by row, so the two must change together.
 * Each soft-key handler first settles m_view, then calls ShowView for the lists and title and
 * UpdateSoftKeys for labels and highlights.
 */
#include "pages/message_page.h"

#include "pages/page_background.h"
#include "pages/page_texts.h"
#include "plugin/screen_layout.h"
#include "system/ostrel_system.h"
#include "system/screen_fonts.h"

#include <panelframe/control_id.h>

#include <algorithm>

namespace {

constexpr int kAlarmListId = 2420;
constexpr int kHistoryListId = 2421;

// Labels for soft keys 1 to 5, English then Chinese. The fourth is blank in both sets, matching
// OnSoftKey, which ignores key 4.
constexpr SoftKeyLabels kViewLabels{{" ALARM ", "  MSG  ", "HISTRY", "        ", " (OPRT) "},
                                    {" 警报 ", "  MSG  ", "历史", "        ", " (操作) "}};
constexpr SoftKeyLabels kOperationLabels{{" SELECT ", "RETURN", " CLEAR ", "\t\t", "\t\t"},
                                         {" 选择 ", "RETURN", " 清除 ", "\t\t", "\t\t"}};

QString AlarmNumber(int index)
{
    // Pads to four digits but does not cut: 7 gives 0007, 12345 stays whole.
    return QString::asprintf("%04d", index);
}

}  // namespace

CPageMes::CPageMes() : OstrelScreenPage(kTemplateId, kPageMessage), m_alarmList(this), m_historyList(this)
{
    panelframe::SetControlId(&m_alarmList, kAlarmListId);
    panelframe::SetControlId(&m_historyList, kHistoryListId);
}

void CPageMes::SetUpList(CCustomListCtrl& list, const std::vector<double>& widths)
{
    const ScreenLayout& layout = PluginLayout();
    list.EnableFlatScrollBars();
    list.SetColors(RGB(230, 0, 0), ostrel::kPageBackground, RGB(255, 255, 255), RGB(0, 0, 0), ostrel::kPageBackground,
                   RGB(0, 0, 0));
    list.SetFirstColumnHighlight(false);
    list.SetFullRowHighlight(true);
    list.SetListFont(&PluginScreenFonts().arial);
    list.SetRowHeight(layout.rowHeight);
    list.Header().hide();
    // Widths are fractions of the screen width, rounded down: at 333 pixels, 0.2 and 0.8 give 66
    // and 266.
    for (size_t column = 0; column < widths.size(); ++column)
        list.InsertColumn(static_cast<int>(column), QString(), LVCFMT_LEFT,
                          static_cast<int>(widths[column] * layout.screenWidth));
    list.setGeometry(0, 0, layout.screenWidth, layout.pageHeight);
}

void CPageMes::OnInitDialog()
{
    // Starts on the alarm view by setting the lists directly; the title and soft-key strip are not
    // touched until a handler calls ShowView and UpdateSoftKeys.
    m_view = kAlarmView;
    SetUpList(m_alarmList, {0.2, 0.8});
    SetUpList(m_historyList, {0.1, 0.5, 0.4});
    m_alarmList.show();
    m_historyList.hide();
}

void CPageMes::paintEvent(QPaintEvent*)
{
    ostrel::PaintPageBackground(*this);
}

void CPageMes::AddAlarm(int index, const QString& text)
{
    const int row = m_alarmList.InsertItem(m_alarmList.GetItemCount(), AlarmNumber(index));
    m_alarmList.SetItemText(row, 1, text);
    // Inserted at the row the list returned, so that position n here always describes row n there.
    // An index added twice gets two rows.
    m_alarmIndices.insert(m_alarmIndices.begin() + row, index);
    AppendHistory(index, text);
}

void CPageMes::AppendHistory(int index, const QString& text)
{
    // The oldest entries go so that a long session does not grow the list
    // without bound.
    while (m_historyList.GetItemCount() >= kHistoryLimit)
        m_historyList.DeleteItem(0);
    // Room was made beforehand, so the list never exceeds kHistoryLimit. Appending at the end
    // keeps row 0 the oldest.
    const int row = m_historyList.InsertItem(m_historyList.GetItemCount(), AlarmNumber(index));
    m_historyList.SetItemText(row, 1, text);
    // The clock is read once so that date and time belong to the same moment, even around
    // midnight.
    const QDateTime now = m_now();
    const QDate date = now.date();
    const QTime time = now.time();
    m_historyList.SetItemText(row, 2,
                              QString::asprintf("%d-%02d-%02d %02d:%02d:%02d", date.year(), date.month(), date.day(),
                                                time.hour(), time.minute(), time.second()));
}

void CPageMes::RemoveAlarm(int index)
{
    // Removes only the first row with this index; an unknown index is ignored. The history entry
    // stays.
    const auto found = std::find(m_alarmIndices.begin(), m_alarmIndices.end(), index);
    if (found == m_alarmIndices.end())
        return;
    // The row is worked out from the iterator before erase invalidates it.
    m_alarmList.DeleteItem(static_cast<int>(found - m_alarmIndices.begin()));
    m_alarmIndices.erase(found);
}

void CPageMes::ClearAlarms()
{
    m_alarmList.DeleteAllItems();
    m_alarmIndices.clear();
}

void CPageMes::OnSoftKey(int key)
{
    switch (key) {
    case 1: OnSoftKey1(); break;
    case 2: OnSoftKey2(); break;
    case 3: OnSoftKey3(); break;
    case 5: OnSoftKey5(); break;
    default: break;
    }
}

void CPageMes::OnReturnKey()
{
    // From the operation view this goes to the alarms, whereas soft key 2, labelled RETURN there,
    // goes back to the history.
    if (m_view == kHistoryOperationView)
        m_view = kAlarmView;
    ShowView();
    UpdateSoftKeys();
}

void CPageMes::OnSoftKey1()
{
    // In the operation view this key is SELECT and leaves the view as it is.
    if (m_view != kHistoryOperationView)
        m_view = kAlarmView;
    ShowView();
    UpdateSoftKeys();
}

void CPageMes::OnSoftKey2()
{
    m_view = m_view == kHistoryOperationView ? kHistoryView : kMessageView;
    ShowView();
    UpdateSoftKeys();
}

void CPageMes::OnSoftKey3()
{
    // In the operation view this key is CLEAR: it empties the history, then shows the history view
    // again. Active alarms are kept.
    if (m_view == kHistoryOperationView)
        m_historyList.DeleteAllItems();
    m_view = kHistoryView;
    ShowView();
    UpdateSoftKeys();
}

void CPageMes::OnSoftKey5()
{
    // The operation view can be entered only from the history view; in other views the key just
    // redraws.
    if (m_view == kHistoryView)
        m_view = kHistoryOperationView;
    ShowView();
    UpdateSoftKeys();
}

void CPageMes::OnNextKey()
{
    ShowView();
    UpdateSoftKeys();
}

void CPageMes::OnPageUp() { m_alarmList.PageUp(); }

void CPageMes::OnPageDown() { m_alarmList.PageDown(); }

void CPageMes::ShowView()
{
    // The other two views leave list visibility alone, so the history stays on screen while its
    // operations are offered.
    if (m_view == kAlarmView) {
        m_alarmList.show();
        m_historyList.hide();
    } else if (m_view == kHistoryView) {
        m_alarmList.hide();
        m_historyList.show();
    }
    if (Owner() == nullptr)
        return;
    static const char* const kEnglish[] = {"ALARM MESSAGE", "MESSAGE", "ALARM HISTORY", "OPERATOR MESSAGE"};
    static const char* const kChinese[] = {"报警信息", "信息", "警报历史", "操作信息"};
    // Both title arrays are indexed by m_view, so their order must match the values of the view
    // constants.
    Owner()->SetTitle(TextIn(Owner()->IsChinese(), kEnglish[m_view], kChinese[m_view]));
    Owner()->TitleStrip().repaint();
}

void CPageMes::UpdateSoftKeys()
{
    if (Owner() == nullptr)
        return;
    CMainStatic& strip = Owner()->StatusStrip();
    const bool chinese = Owner()->IsChinese();
    if (m_view == kHistoryOperationView) {
        ShowSoftKeyLabels(strip, chinese, kOperationLabels);
        // The labels now name actions rather than views, so no key is highlighted.
        strip.SetSoftKeyHighlights(0, 0, 0, 0, 0);
        return;
    }
    ShowViewLabels();
    strip.SetSoftKeyHighlights(m_view == kAlarmView, m_view == kMessageView, m_view == kHistoryView, 0, 0);
}

void CPageMes::ShowViewLabels()
{
    if (Owner() != nullptr)
        ShowSoftKeyLabels(Owner()->StatusStrip(), Owner()->IsChinese(), kViewLabels);
}
