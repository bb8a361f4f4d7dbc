#pragma once
// The MESSAGE page: the list of the alarms that are raised, in the order
// they came. The system window adds and removes them.
#include "pages/screen_page.h"

#include <QString>

#include <vector>

class CPageMes : public OstrelScreenPage {
public:
    static constexpr int kTemplateId = 135;

    struct Alarm {
        int index;
        QString text;
    };

    CPageMes();

    void AddAlarm(int index, const QString& text);
    // The first alarm with this index.
    void RemoveAlarm(int index);
    void ClearAlarms();
    int AlarmCount() const { return static_cast<int>(m_alarms.size()); }
    const std::vector<Alarm>& Alarms() const { return m_alarms; }

private:
    std::vector<Alarm> m_alarms;
};
