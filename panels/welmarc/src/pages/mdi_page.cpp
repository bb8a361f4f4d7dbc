// The MDI page: its template re-laid out at 96 DPI, its controls placed by
// the MDI layout, and the cells filled from the word record that typed
// lines change.
#include "pages/mdi_page.h"

#include "metrics/welmarc_metrics.h"
#include "mdi/mdi_layout.h"
#include "system/welmarc_system.h"

#include <panelframe/control_id.h>
#include <panelframe/dialog_template.h>

#include <algorithm>

using namespace welmarc::mdi;

namespace {

constexpr COLORREF kStripInput = RGB(85, 255, 85);
constexpr COLORREF kMarkerText = RGB(0, 200, 0);
constexpr COLORREF kPlaneText = RGB(255, 0, 0);

// The template's controls in its order: title, strips, markers, plane label.
std::vector<int> TemplateOrder()
{
    // The constructor parents the children in this same sequence, and the two have to stay in
    // step: 1 title, 17 strips, 10 markers and 1 plane label, 29 items in all. A control added in
    // one place but not the other would shift the pairing of everything after it.
    std::vector<int> ids{kTitleControl};
    ids.insert(ids.end(), CWinWelmarcMdi::kStripIds.begin(), CWinWelmarcMdi::kStripIds.end());
    for (int i = 0; i < CWinWelmarcMdi::kMarkerCount; ++i) ids.push_back(CWinWelmarcMdi::kFirstMarker + i);
    ids.push_back(kPlaneLabel);
    return ids;
}

// Template 319 in dialog units of its 8-point font, drawn for the default
// screen (1 unit = 1.5 pixels across, 13/8 down).
void RegisterMdiTemplate()
{
    const WelmarcMetrics defaults = WelmarcMetrics::Defaults();
    // Integer division drops the remainder: 100 pixels across become 66 units, which scale back to
    // 99 pixels. The template is therefore only approximate, and OnInitDialog sets the exact pixel
    // places afterwards.
    const auto across = [](int pixels) { return pixels * 2 / 3; };
    const auto down = [](int pixels) { return pixels * 8 / 13; };
    panelframe::DialogTemplate dialogTemplate;
    dialogTemplate.id = 319;
    dialogTemplate.cx = across(defaults.screenWidth);
    dialogTemplate.cy = down(defaults.pageHeight);
    dialogTemplate.face = L"Microsoft Sans Serif";
    dialogTemplate.pointSize = 8;
    const std::map<int, QRect> places = MdiLayout(defaults.screenWidth, defaults.rowHeight);
    for (int id : TemplateOrder()) {
        // at() throws std::out_of_range for an id without a place, so MdiLayout has to cover each
        // id that TemplateOrder lists.
        const QRect& place = places.at(id);
        dialogTemplate.items.push_back(
            {id, across(place.x()), down(place.y()), across(place.width()), down(place.height())});
    }
    panelframe::RegisterDialogTemplate(std::move(dialogTemplate));
}

QString ValueOf(const MdiWords& words, int stripId)
{
    // A strip with no filed word yields an empty string, which blanks its value cell; find also
    // leaves the map as it is, where operator[] would insert an entry.
    const auto value = words.values.find(stripId);
    return value == words.values.end() ? QString() : value->second;
}

}  // namespace

CWinWelmarcMdi::CWinWelmarcMdi() : CWelmarcPage(319)
{
    // Children in template order, so that the template finds each one.
    m_title.setParent(this);
    panelframe::SetControlId(&m_title, kTitleControl);
    for (std::size_t i = 0; i < m_strips.size(); ++i) {
        m_strips[i].setParent(this);
        panelframe::SetControlId(&m_strips[i], kStripIds[i]);
    }
    for (std::size_t i = 0; i < m_markers.size(); ++i) {
        m_markers[i].setParent(this);
        panelframe::SetControlId(&m_markers[i], kFirstMarker + static_cast<int>(i));
    }
    m_planeLabel.setParent(this);
    panelframe::SetControlId(&m_planeLabel, kPlaneLabel);
}

void CWinWelmarcMdi::OnInitDialog()
{
    CWelmarcPage::OnInitDialog();
    // Relayout refers to the template by its id 319, so the registration has to come first.
    RegisterMdiTemplate();
    m_scaler.Relayout(this, 319, 96.0);
    const WelmarcMetrics& metrics = PluginMetrics();
    // These places use the current screen's metrics, while the template was drawn for the
    // defaults. They are set after Relayout and so replace the geometry it gave; ids that Control
    // does not know are skipped.
    for (const auto& [id, place] : MdiLayout(metrics.screenWidth, metrics.rowHeight)) {
        if (QWidget* control = Control(id)) {
            control->setGeometry(place);
            control->show();
        }
    }
    // The fonts are the system window's.
    const QFont* large = Owner() != nullptr ? &Owner()->LargeFont() : nullptr;
    const QFont* medium = Owner() != nullptr ? &Owner()->MediumFont() : nullptr;
    m_title.SetFonts(large, large);
    m_title.SetColors(RGB(0, 0, 0), RGB(255, 255, 255));
    m_title.SetText(QStringLiteral("MDI运行"));
    for (std::size_t i = 0; i < m_strips.size(); ++i) {
        CWINWelmarcMDIStatic& strip = m_strips[i];
        strip.InitCells();
        strip.SetInputColor(kStripInput);
        strip.SetFonts(medium, large);
        strip.SetCellText(QString(LetterOf(kStripIds[i])), 0, 0);
        // Read from m_words, so words filed before the dialog was initialised appear as well. Cell
        // 0 holds the letter and cell 1 the value.
        strip.SetCellText(ValueOf(m_words, kStripIds[i]), 1, 0);
    }
    for (CBaseStatic& marker : m_markers) {
        marker.SetFont(medium);
        marker.SetColors(RGB(0, 0, 0), kMarkerText);
        marker.SetText(QStringLiteral("*"));
        // The layout loop above shows each control it places, markers included, so they are hidden
        // again here. ShowWords later shows those whose ids are in m_words.markers.
        marker.hide();
    }
    m_planeLabel.SetFont(medium);
    m_planeLabel.SetColors(RGB(0, 0, 0), kPlaneText);
    m_planeLabel.SetText(m_words.plane);
}

QWidget* CWinWelmarcMdi::Control(int id)
{
    if (id == kTitleControl) return &m_title;
    if (id == kPlaneLabel) return &m_planeLabel;
    // Marker ids are contiguous, so the index is the distance from 822: id 825 gives m_markers[3].
    if (id >= kFirstMarker && id < kFirstMarker + kMarkerCount)
        return &m_markers[static_cast<std::size_t>(id - kFirstMarker)];
    return Strip(id);
}

CWINWelmarcMDIStatic* CWinWelmarcMdi::Strip(int id)
{
    // The strip ids break off at 821 and resume at 832, so the index has to be searched for: 832
    // sits at index 13, not 23.
    const auto found = std::find(kStripIds.begin(), kStripIds.end(), id);
    return found == kStripIds.end() ? nullptr : &m_strips[static_cast<std::size_t>(found - kStripIds.begin())];
}

QString CWinWelmarcMdi::ControlText(int id)
{
    if (id == kTitleControl) return m_title.Text();
    if (CWINWelmarcMDIStatic* strip = Strip(id)) return strip->CellCount() >= 2 ? strip->GetText() : QString();
    // What is left are the markers and the plane label.
    QString text;
    // The cast holds only because the title and the strips have returned above; a new control of
    // another type needs its own branch before this line.
    if (QWidget* control = Control(id)) static_cast<CBaseStatic*>(control)->GetText(text);
    return text;
}

void CWinWelmarcMdi::ShowWords()
{
    for (std::size_t i = 0; i < m_strips.size(); ++i) {
        CWINWelmarcMDIStatic& strip = m_strips[i];
        const QString value = ValueOf(m_words, kStripIds[i]);
        // The cell count is tested before Cell(1) is read, so a strip without its two cells is
        // passed over. Unchanged values are not written again.
        if (strip.CellCount() >= 2 && strip.Cell(1).text != value) strip.SetCellText(value, 1, 0);
    }
    for (std::size_t i = 0; i < m_markers.size(); ++i)
        m_markers[i].setVisible(m_words.markers.contains(kFirstMarker + static_cast<int>(i)));
    QString plane;
    m_planeLabel.GetText(plane);
    if (plane != m_words.plane) m_planeLabel.SetText(m_words.plane);
}

bool CWinWelmarcMdi::OnEnterKey(const QString& line)
{
    EnterLine(m_words, line);
    // Runs after a format error too, because the words filed before the error stay in m_words and
    // must be visible.
    ShowWords();
    return !m_words.error;
}

void CWinWelmarcMdi::ClearWords()
{
    // The qualification is needed: inside the class the plain name finds the member ClearWords,
    // which takes no argument and hides the namespace function. BuildMdiText below is qualified
    // for the same reason.
    welmarc::mdi::ClearWords(m_words);
    ShowWords();
}

QString CWinWelmarcMdi::BuildMdiText(int machineType) const
{
    return welmarc::mdi::BuildMdiText(m_words, machineType);
}
