#pragma once
// The eight page dialogs of the Welmarc screen, each on its own template.
// Their screens are filled in by the pages' own parts; here they are the
// windows the system window creates, places and shows.
#include "controls/input_ctrl_st.h"
#include "mdi/mdi_words.h"
#include "pages/welmarc_page.h"

#include <QLabel>

#include <map>

// Dialog 313: work coordinate systems.
class CWINWelmarcAutoCoordinate : public CWelmarcPage {
public:
    CWINWelmarcAutoCoordinate() : CWelmarcPage(313) {}
};

// Dialog 315: the right-hand status panel.
class CWinWelmarcPosRight : public CWelmarcPage {
public:
    CWinWelmarcPosRight() : CWelmarcPage(315) {}
};

// Dialog 316: the large coordinate display, with its two coordinate views.
class CWinWelmarcCoordinate : public CWelmarcPage {
public:
    CWinWelmarcCoordinate() : CWelmarcPage(316) {}
    // Redraws both coordinate displays at once.
    virtual void RedrawCoordinates() { repaint(); }
};

// Dialog 318: all positions.
class CWinWelmarcPosAll : public CWelmarcPage {
public:
    CWinWelmarcPosAll() : CWelmarcPage(318) {}
};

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

// Dialog 320: tools and offsets.
class CWinWelmarcOfs : public CWelmarcPage {
public:
    CWinWelmarcOfs() : CWelmarcPage(320) {}
};

// Dialog 321: the program editor.
class CWINWelmarcEdit : public CWelmarcPage {
public:
    CWINWelmarcEdit() : CWelmarcPage(321) {}
};

// Dialog 322: the program file page: a program list, the file name line
// (845) and the search line (850). Focus: 0 list, 1 file name line, 2 Open,
// 3 Cancel, 4 search line.
class CWINWelmarcDialog : public CWelmarcPage {
public:
    CWINWelmarcDialog();

    int Focus() const { return m_focus; }
    void SetFocusPosition(int focus) { m_focus = focus; }
    CInputCtrlST& FileNameLine() { return m_fileNameLine; }
    CInputCtrlST& SearchLine() { return m_searchLine; }

private:
    int m_focus = 0;
    CInputCtrlST m_fileNameLine;
    CInputCtrlST m_searchLine;
};
