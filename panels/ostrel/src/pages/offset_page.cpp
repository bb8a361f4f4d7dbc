#include "pages/offset_page.h"

CPageOffset::CPageOffset() : OstrelScreenPage(kTemplateId, kPageOffset) {}

void CPageOffset::SetPositionText(const QString& text, int column, int axis)
{
    if (column == 1 && axis >= 0 && axis < static_cast<int>(m_machine.size()))
        m_machine[static_cast<size_t>(axis)] = text;
}

QString CPageOffset::PositionText(int axis) const
{
    return axis >= 0 && axis < static_cast<int>(m_machine.size()) ? m_machine[static_cast<size_t>(axis)] : QString();
}
