#pragma once
// Dialog 322: the program file page. It lists the controller's programs six
// to a row; with the keypad the operator moves through the list, types or
// searches a program name, and opens, creates or (in delete mode) deletes
// it. Opening or creating loads the program into the editor page and shows
// that page. Focus: 0 list, 1 file name line, 2 Open, 3 Cancel, 4 search
// line. A typed name such as "O12" always means the program "O0012": every
// controller and file call gets the four-digit name. GUI thread only.
#include "pages/welmarc_page.h"
#include "controls/input_ctrl_st.h"
#include "controls/welmarc_text_static.h"

#include <panelframe/base_static.h>
#include <panelframe/ctrl_list_customized.h>

#include <QLabel>
#include <QString>

class CWINWelmarcDialog : public CWelmarcPage {
public:
    CWINWelmarcDialog();
    // Writes the program list back.
    ~CWINWelmarcDialog() override;

    int Focus() const { return m_focus; }
    void SetFocusPosition(int focus) { m_focus = focus; }
    CInputCtrlST& FileNameLine() { return m_fileNameLine; }
    CInputCtrlST& SearchLine() { return m_searchLine; }
    CCtrlListCustomized& ProgramList() { return m_list; }
    CWelmarcTextStatic& Title() { return m_title; }
    CBaseStatic& OpenButton() { return m_openButton; }
    CBaseStatic& CancelButton() { return m_cancelButton; }
    // The program last opened or created here ("O0012"); empty before.
    const QString& ProgramName() const { return m_programName; }
    int ProgramNumber() const { return m_programNumber; }

    void SetTitle(const QString& title) { m_title.SetText(title); }
    // The list from the controller's program list file, cursor at (0, 0).
    void FillProgramList();
    // The names of the existing rows from the controller's list.
    void RefreshProgramList();
    // A row more when the list has outgrown its rows; then a refresh.
    void AppendProgramRow();
    // The colours and carets of focus value focus (0-4), which becomes the
    // focus.
    void ApplyFocus(int focus);

    void OnUpKey();
    void OnDownKey();
    void OnLeftKey();
    void OnRightKey();
    void OnBackspace();
    // Tab: the next focus (4 wraps to 0); the name line takes the list's
    // current name.
    void NextFocus();
    // True when a program was opened or created (the dialog is then hidden
    // and the editor page shown).
    bool OnEnterKey();
    // Opens the stored program number's program into the editor; false
    // (the dialog stays, the name line kept) when it cannot be opened.
    bool OpenProgram();
    // Enter on the search line: the list's cursor on the program searched.
    void FindProgram();

protected:
    void OnInitDialog() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void PlaceControls();
    void StyleControls();
    QString CurrentCellText() const;
    // The file name line takes the current cell's name, caret at its end.
    void TakeCurrentCell();
    void StopCaret(CInputCtrlST& line);
    void SetCaptionColors(CBaseStatic* highlighted);
    void DeleteProgram(const QString& name);
    // The open program is no more: nothing is saved under its name.
    void ForgetProgram();
    bool CreateProgram(const QString& name);
    // The other pages hidden, the editor page shown, the dialog hidden.
    void ShowEditorPage();

    int m_focus = 0;
    int m_programNumber = -1;
    QString m_programName;
    CWelmarcTextStatic m_title;
    QLabel m_searchLabel;
    CInputCtrlST m_searchLine;
    CBaseStatic m_detailsCaption;
    CCtrlListCustomized m_list;
    QLabel m_nameLabel;
    CInputCtrlST m_fileNameLine;
    CBaseStatic m_openButton;
    CBaseStatic m_cancelButton;
};
