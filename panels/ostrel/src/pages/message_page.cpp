#include "pages/message_page.h"

#include <algorithm>

CPageMes::CPageMes() : OstrelScreenPage(kTemplateId, kPageMessage) {}

void CPageMes::AddAlarm(int index, const QString& text)
{
    m_alarms.push_back({index, text});
}

void CPageMes::RemoveAlarm(int index)
{
    const auto found = std::find_if(m_alarms.begin(), m_alarms.end(), [index](const Alarm& a) { return a.index == index; });
    if (found != m_alarms.end())
        m_alarms.erase(found);
}

void CPageMes::ClearAlarms() { m_alarms.clear(); }
