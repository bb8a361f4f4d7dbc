#pragma once
#include "pages/welmarc_page.h"
#include "mdi/mdi_words.h"

#include <QLabel>

#include <map>

// Dialog 319: the MDI page, as wide as the screen: the title, the cell
// strips of the modal groups and address words, the plane label and the
// axis markers, drawn from the page's word record.
class CWinWelmarcMdi : public CWelmarcPage {
public:
    CWinWelmarcMdi();

    // A typed line filed into the cells; false on a format error (words
    // before it stay filed).
    bool OnEnterKey(const QString& line);
    void ClearWords();
    // The three-line program of the cells; machineType 1 milling.
    QString BuildMdiText(int machineType) const;
    const welmarc::mdi::MdiWords& Words() const { return m_words; }
    // The label of control id (808-835, 443); null for other ids.
    QLabel* Control(int id) const;

protected:
    void OnInitDialog() override;

private:
    void ShowWords();

    welmarc::mdi::MdiWords m_words = welmarc::mdi::InitialWords();
    std::map<int, QLabel*> m_controls;
};
