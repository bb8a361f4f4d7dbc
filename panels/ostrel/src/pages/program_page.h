#pragma once
// The PROGRAM page: the program text view (control 1121) and the running
// values beside it. The D-series page is on template 132, the F-series page
// on 137.
#include "pages/screen_page.h"

#include <panelframe/edit_static.h>

#include <QString>

class ProgramWordTable;

class CPagePrg : public OstrelScreenPage {
public:
    static constexpr int kTemplateId = 132;
    static constexpr int kProgramViewId = 1121;

    CPagePrg();

    CEditStatic* ProgramView() { return &m_view; }
    const QString& CurrentProgram() const { return m_currentProgram; }

    virtual void UpdateSoftKeys() {}
    virtual void UpdateView() {}
    virtual void ApplyCheckPosition() {}
    virtual void OpenLastProgram() {}
    virtual void OnPowerOff() {}
    virtual void SetPageMode(int) {}
    virtual void ReloadProgramText() {}
    virtual void SetCheckProgram(const ProgramWordTable*) {}
    virtual void MoveCheckCursor(int) {}
    virtual void ShowPosition(const wchar_t*, int, int) {}
    virtual void ShowRunTime(const wchar_t*, const wchar_t*) {}
    virtual void ShowToolFeedSpeed(unsigned char, float, int, const QString&) {}
    virtual void ShowFeedUnit(const QString&) {}
    virtual void ShowMCode(int) {}
    virtual void OnMdiEnd() {}
    virtual void ShowOffsetNumber(short, short) {}
    virtual void ShowPartCount(int) {}

    // The keypad on this page: the typing prompt after the key-in line
    // changed, a character typed, and the edit keys.
    virtual void ShowInputTip() {}
    virtual void OnCharKey(wchar_t) {}
    virtual void OnDeleteKey() {}
    void OnInsertKey() {}
    void OnAlterKey() {}

protected:
    CPagePrg(int templateId);

private:
    CEditStatic m_view;
    QString m_currentProgram;
};

class CPagePrgF : public CPagePrg {
public:
    static constexpr int kTemplateId = 137;
    CPagePrgF();
};
