#pragma once
#include "controls/welmarc_text_static.h"
#include "pages/welmarc_page.h"
#include "mdi/mdi_words.h"
#include "strips/mdi_static.h"

#include <panelframe/base_static.h>
#include <panelframe/dialog_scaler.h>

#include <array>

// Dialog 319: the MDI page, as wide as the screen: the title (808), a cell
// strip of address letter and value for each modal G group and address word
// (809-821, 832-835), the plane label (443) and the markers (822-831) beside
// the axis and arc words, all drawn from the page's word record.
class CWinWelmarcMdi : public CWelmarcPage {
public:
    static constexpr int kStripCount = 17;
    static constexpr int kMarkerCount = 10;
    // The strips in template order.
    static constexpr std::array<int, kStripCount> kStripIds = {809, 810, 811, 812, 813, 814, 815, 816, 817,
                                                               818, 819, 820, 821, 832, 833, 834, 835};
    static constexpr int kFirstMarker = 822;

    CWinWelmarcMdi();

    // A typed line filed into the cells; false on a format error (words
    // before it stay filed).
    bool OnEnterKey(const QString& line);
    void ClearWords();
    // The three-line program of the cells; machineType 1 milling.
    QString BuildMdiText(int machineType) const;
    const welmarc::mdi::MdiWords& Words() const { return m_words; }
    // The control of id (808-835, 443); null for other ids.
    QWidget* Control(int id);
    // What the control of id shows: a strip its letter and value, the
    // title, a marker or the plane label its text; empty for other ids.
    QString ControlText(int id);
    CWINWelmarcMDIStatic* Strip(int id);

protected:
    void OnInitDialog() override;

private:
    void ShowWords();

    welmarc::mdi::MdiWords m_words = welmarc::mdi::InitialWords();
    CWelmarcTextStatic m_title;
    std::array<CWINWelmarcMDIStatic, kStripCount> m_strips;
    std::array<CBaseStatic, kMarkerCount> m_markers;
    CBaseStatic m_planeLabel;
    // Last: it gives the controls their fonts back before they go.
    CDialogScaler m_scaler;
};
