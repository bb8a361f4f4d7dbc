// The MDI page: its controls placed by the MDI layout and filled from the
// word record that typed lines change.
#include "metrics/welmarc_metrics.h"
#include "mdi/mdi_layout.h"
#include "pages/mdi_page.h"
#include "system/welmarc_system.h"

#include <panelframe/control_id.h>

using namespace welmarc::mdi;

namespace {

constexpr int kFirstMarker = 822;
constexpr int kLastMarker = 831;

void Colour(QLabel& label, const QColor& text, const QColor& background)
{
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Window, background);
    label.setPalette(palette);
    label.setAutoFillBackground(true);
}

}  // namespace

CWinWelmarcMdi::CWinWelmarcMdi() : CWelmarcPage(319) {}

void CWinWelmarcMdi::OnInitDialog()
{
    CWelmarcPage::OnInitDialog();
    const WelmarcMetrics& metrics = PluginMetrics();
    // The fonts are the system window's.
    const QFont* titleFont = Owner() != nullptr ? &Owner()->LargeFont() : nullptr;
    const QFont* cellFont = Owner() != nullptr ? &Owner()->MediumFont() : nullptr;
    for (const auto& [id, place] : MdiLayout(metrics.screenWidth, metrics.rowHeight)) {
        auto* label = new QLabel(this);
        panelframe::SetControlId(label, id);
        label->setGeometry(place);
        m_controls[id] = label;
        if (const QFont* font = id == kTitleControl ? titleFont : cellFont) label->setFont(*font);
        if (id == kTitleControl) {
            label->setText(QStringLiteral("MDI运行"));
            Colour(*label, Qt::white, Qt::black);
        } else if (id == kPlaneLabel) {
            Colour(*label, QColor(255, 0, 0), Qt::black);
        } else if (id >= kFirstMarker && id <= kLastMarker) {
            label->setText(QStringLiteral("*"));
            Colour(*label, QColor(0, 200, 0), Qt::black);
        } else {
            Colour(*label, QColor(85, 255, 85), Qt::black);
        }
    }
    ShowWords();
}

QLabel* CWinWelmarcMdi::Control(int id) const
{
    const auto found = m_controls.find(id);
    return found == m_controls.end() ? nullptr : found->second;
}

void CWinWelmarcMdi::ShowWords()
{
    for (const auto& [id, label] : m_controls) {
        if (id == kTitleControl) continue;
        if (id == kPlaneLabel) label->setText(m_words.plane);
        else if (id >= kFirstMarker && id <= kLastMarker) label->setVisible(m_words.markers.contains(id));
        else label->setText(StripText(m_words, id));
    }
}

bool CWinWelmarcMdi::OnEnterKey(const QString& line)
{
    EnterLine(m_words, line);
    ShowWords();
    return !m_words.error;
}

void CWinWelmarcMdi::ClearWords()
{
    welmarc::mdi::ClearWords(m_words);
    ShowWords();
}

QString CWinWelmarcMdi::BuildMdiText(int machineType) const
{
    return welmarc::mdi::BuildMdiText(m_words, machineType);
}
