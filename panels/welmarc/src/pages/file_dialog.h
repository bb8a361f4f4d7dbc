#pragma once
#include "pages/welmarc_page.h"
#include "controls/input_ctrl_st.h"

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
