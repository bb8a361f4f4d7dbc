#pragma once
// The PROGRAM page: the program text view (control 1121) with a one-line
// code tip under it, the program directory (list 1118 under its header
// 1053), the MDI program and the CHECK screen (a sub-page over the whole
// page). Its soft-key menu keeps one state per control mode, so that a
// screen left in one mode is found again on return to it. The D-series page
// is on template 132, the F-series page on 137.
//
// The system window creates the page, shows it for the PROG key, routes the
// screen keys and soft keys to it while it is shown and hands it the
// controller's notifications. The page changes no program text itself: the
// controller edits and hands back tables. GUI thread only.
#include "pages/dir_header.h"
#include "pages/program_check_page.h"
#include "pages/program_soft_keys.h"
#include "pages/screen_page.h"

#include <panelframe/ctrl_list_customized.h>
#include <panelframe/dialog_scaler.h>
#include <panelframe/edit_static.h>

#include <QFont>
#include <QLabel>
#include <QString>

#include <array>
#include <memory>

class ProgramWordTable;

class CPagePrg : public OstrelScreenPage {
public:
    using SoftKeyState = ostrel::program::SoftKeyState;

    static constexpr int kTemplateId = 132;
    static constexpr int kProgramViewId = 1121;
    static constexpr int kDirectoryListId = 1118;
    static constexpr int kDirectoryHeaderId = 1053;
    static constexpr int kTipLineId = 2422;

    CPagePrg();
    ~CPagePrg() override;

    CEditStatic* ProgramView() { return &m_view; }
    const QString& CurrentProgram() const { return m_currentProgram; }
    int CurrentProgramNumber() const { return m_currentNumber; }
    bool IsProgramOpen() const { return m_programOpen; }
    int PageMode() const { return m_pageMode; }
    const SoftKeyState& State() const { return m_state; }
    // What the check screen reads out: 1 relative, 0 absolute.
    int CheckPosition() const { return m_state.checkPosition; }
    CPagePrgCheck* CheckPage() { return m_check.get(); }
    CHeadStatic& DirectoryHeader() { return m_header; }
    CCtrlListCustomized& DirectoryList() { return m_list; }
    QLabel& TipLine() { return m_tipLine; }

    void OnInputKey() override;
    virtual void UpdateView();
    virtual void UpdateSoftKeys();
    virtual void SearchSequenceNumber();
    virtual void SearchProgramNumber();
    // At power on: opens the program opened last.
    virtual void OpenLastProgram();
    // After the system window typed the character into the key-in line.
    virtual void OnCharKey(wchar_t character);
    virtual void OnDeleteKey();
    // The program number a key-in text of letter and number addresses; -1
    // for none.
    virtual int ParseNumberedInput(const QString& text, QChar letter);
    void OnCursorRight() override;
    void OnCursorLeft() override;
    void OnCursorUp() override;
    void OnCursorDown() override;
    void OnNextKey() override;
    void OnReturnKey() override;
    void OnPageDown() override;
    void OnPageUp() override;
    virtual void OnSoftKey5();
    virtual void OnSoftKey4();
    virtual void OnSoftKey3();
    virtual void OnSoftKey2();
    virtual void OnSoftKey1();
    // On the check screen outside the operation menu: the controller's
    // readout follows the check position.
    virtual void ApplyCheckPosition();
    virtual bool SearchProgramFromCursor();
    virtual bool CreateProgram(const QString& name);
    // number -1 opens nothing. clearKeyIn: the key-in line is cleared after
    // a program was opened (it is always cleared after a refusal).
    virtual bool OpenProgram(const QString& name, int number, bool clearKeyIn);
    virtual void RegisterNewProgram();
    virtual void DeleteProgram(const QString& name);
    virtual bool ProgramExists(int* number);
    virtual void OnPowerOff();
    // The format of the cursor word, in the tip line.
    virtual void ShowWordFormat();
    // The tip of the key-in text, in the tip line (while the view is shown).
    virtual void ShowInputTip();
    // The check screen's values; positions only while it is shown.
    virtual void ShowPosition(const wchar_t* text, int axis, int readout);
    virtual void ShowMCode(int code);
    virtual void ShowToolFeedSpeed(unsigned char tool, float feed, int speed, const QString& unit);
    virtual void ShowOffsetNumber(short kind, short number);
    virtual void ShowPartCount(int count);
    virtual void ShowRunTime(const wchar_t* runTime, const wchar_t* cycleTime);
    virtual void ShowFeedUnit(const QString& unit);

    // The soft keys 1 - 5 as the system window passes them.
    void OnSoftKey(int key) override;
    // Called for every change of the control mode (0 EDIT ... 7 handwheel).
    void SetPageMode(int mode);
    void ReloadProgramText();
    void OnMdiEnd();
    // The running line on the check screen's view.
    void MoveCheckCursor(int line);
    void SetCheckProgram(const ProgramWordTable* table);
    // The used and free program counts in the directory header.
    void UpdateDirectoryHeader();
    // The title strip's sequence-number cell for a line of the buffer the
    // screen shows.
    void ShowSequenceNumber(int line);

    // INSERT and ALTER: the key-in text into the program at the cursor (or
    // a new program for a program name).
    void OnInsertKey();
    void OnAlterKey();
    // A valid program name in the key-in line becomes *name ("O%04d") and
    // *number; otherwise *number is -1 and *name is kept.
    bool ParseInputProgramName(QString* name, int* number);
    // "FORMAT ERROR" for a text beginning with O that is O alone or holds
    // more than one O.
    bool CheckOFormat(const QString& text);
    bool OpenProgramByName(const QString& name);

protected:
    explicit CPagePrg(int templateId);
    void OnInitDialog() override;
    // The program has been loaded into buffer 0.
    void OnProgramOpened();
    void FillDirectory();
    void RefreshDirectory();
    void AppendDirectoryRow();
    // The view's search for the key-in text; the key-in line is cleared when
    // found. Nothing while a run is active or held.
    bool FindForward(const QString& text);
    bool FindBackward(const QString& text);

    QString m_currentFolder;
    QString m_upperFolder;
    int m_currentNumber = 0;
    bool m_programOpen = false;
    QString m_currentProgram = QStringLiteral("O0000");

    void PressSoftKey(int key);
    void Perform(ostrel::program::Action action);
    // The view reset, given the table and repainted.
    void ShowInView(const ProgramWordTable* table);
    // The title strip's program-name cell.
    virtual void ShowProgramName(const QString& name);
    void ClearKeyInLine();
    QString KeyInText() const;
    void ShowMessage(const QString& text);
    // "FORMAT ERROR" for a key-in text longer than the controller takes.
    bool KeyInTooLong();
    // The edit operations' shared end: the view gets the table, the key-in
    // line is cleared and the cursor goes to the edit position.
    void ShowEdit(ProgramWordTable* table, int line, int word);
    bool FindInView(const QString& text, bool forward, bool clearWhenFound);
    // OpenProgram for a name from the key-in line; the current name and
    // number stay as they were when nothing opens.
    bool OpenNamedProgram(const QString& name, int number);
    // A program name for INSERT or after an end of block: too long is a
    // format error, a listed one shows its box (true), a new one is created
    // and becomes the page's program.
    bool CreateNamedProgram(const QString& name, int number);
    // The buffer ALTER and DELETE edit: 0 in EDIT, 1 on the MDI program,
    // -1 for none.
    int EditBuffer() const;
    static bool InEditOrMdiMode();
    // The sequence number and word format at the cursor.
    void ShowCursorPlace();
    void StepWord(bool forward);
    void TurnPage(bool down);
    bool IsChinese() const;
    bool IsCurrentPage() const;
    void PlaceControls();
    void SetUpDirectory();

    CCtrlListCustomized m_list;
    CEditStatic m_view;
    CHeadStatic m_header;
    QLabel m_tipLine;
    CDialogScaler m_scaler;
    QFont m_pageFont;
    std::unique_ptr<CPagePrgCheck> m_check;
    int m_pageMode = -1;
    SoftKeyState m_state;
    std::array<SoftKeyState, ostrel::program::kModeCount> m_savedStates{};
};
