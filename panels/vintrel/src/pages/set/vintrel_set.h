#pragma once
// CVintrelSet: the SET page: the work coordinate list (EXT,
// G54-G59 and the dummy rows) with input and measuring, and the coordinate
// grid. CVintrelSetT is the turning machine's form.
#include "pages/vintrel_page.h"

class CVintrelSet : public CVintrelPage {
public:
    CVintrelSet();

    // A typed character (letters upper case) for the key-in line.
    virtual void FilterChar(unsigned int character);
    void OnInputKey() override;
    // Shows the sub-view m_subView.
    void ShowSubView();
    void SetSoftKeyLabels() override;
    // The list's texts again; insertRows also creates its rows.
    void FillList(bool insertRows);
    void OnCursorUp() override;
    void OnCursorDown() override;
    void OnCursorLeft() override;
    void OnCursorRight() override;
    void OnPageUp() override;
    void OnPageDown() override;
    void ShowAbsolute(int axis, const QString& text) override;
    void ShowRelative(int axis, const QString& text) override;
    void ShowDistanceToGo(int axis, const QString& text) override;
    void ShowMachine(int axis, const QString& text) override;

    // 0 before the SET key first chose it, then 3 (work coordinates).
    int m_subView = 0;
};

// The turning machine's setting page.
class CVintrelSetT : public CVintrelSet {};
