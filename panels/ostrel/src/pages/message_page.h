#pragma once
// The MESSAGE page: the alarms that are raised and not yet cleared, in the
// order they came, and a time-stamped history of every alarm raised since
// the plug-in started (the newest kHistoryLimit kept). The system window
// adds and removes the alarms; four views share the screen: ALARM, MSG,
// HISTRY and the history's operation view with CLEAR. GUI thread only.
#include "pages/screen_page.h"

#include <panelframe/cnc_list_ctrl.h>

#include <QDateTime>
#include <QString>

#include <vector>

class CPageMes : public OstrelScreenPage {
public:
    enum View : int { kAlarmView = 0, kMessageView = 1, kHistoryView = 2, kHistoryOperationView = 3 };
    static constexpr int kTemplateId = 135;
    static constexpr int kHistoryLimit = 1000;

    CPageMes();

    // index: the controller's alarm number; the text is copied.
    void AddAlarm(int index, const QString& text);
    // The first alarm with this index; the history keeps it.
    void RemoveAlarm(int index);
    // Every active alarm; the history keeps them.
    void ClearAlarms();
    int AlarmCount() const { return m_alarmList.GetItemCount(); }
    int HistoryCount() const { return m_historyList.GetItemCount(); }
    CCustomListCtrl& AlarmList() { return m_alarmList; }
    CCustomListCtrl& HistoryList() { return m_historyList; }
    int View() const { return m_view; }

    void OnReturnKey() override;
    void OnSoftKey(int key) override;
    void OnNextKey() override;
    void OnSoftKey1();
    void OnSoftKey2();
    void OnSoftKey3();
    void OnSoftKey5();
    // The alarm list pages, whichever list is shown.
    void OnPageUp() override;
    void OnPageDown() override;
    // The title and the list of the view.
    void ShowView();
    void UpdateSoftKeys();
    // The labels of views 0 - 2, the highlight left as it is.
    void ShowViewLabels();

    // The time a history row is stamped with (tests fix it).
    void SetClock(QDateTime (*now)()) { m_now = now; }

protected:
    void OnInitDialog() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void SetUpList(CCustomListCtrl& list, const std::vector<double>& widths);
    void AppendHistory(int index, const QString& text);

    int m_view = kAlarmView;
    CCustomListCtrl m_alarmList;
    CCustomListCtrl m_historyList;
    // Each alarm row's index, in row order.
    std::vector<int> m_alarmIndices;
    QDateTime (*m_now)() = &QDateTime::currentDateTime;
};
