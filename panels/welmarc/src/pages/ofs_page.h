#pragma once
// CWinWelmarcOfs: the tool table page (dialog 320). Two lists of the
// controller's tool offset table under a title, one shown at a time: the
// turning offset list (838: X and Z offsets from rows n, wear and trial-cut
// diameter and length from rows n + 200, for 200 tools) and the milling
// tool list (839: length and radius of rows 1 to 100). Enter stores the
// typed number in the current cell; an X or Z word on the offset list goes
// to the row's trial-cut diameter or length. The lists are filled once, at
// creation. The system window moves the cell cursor and hands over the
// input line's text. GUI thread only.
#include "controls/welmarc_text_static.h"
#include "pages/welmarc_page.h"

#include <panelframe/ctrl_list_customized.h>

#include <QString>

class CWinWelmarcOfs : public CWelmarcPage {
public:
    static constexpr int kOffsetListControl = 838;
    static constexpr int kToolListControl = 839;
    static constexpr int kTitleControl = 843;
    static constexpr int kOffsetRows = 200;
    static constexpr int kToolRows = 100;

    CWinWelmarcOfs();

    // true: the offset list ("刀库表:"), false: the tool list ("刀具表:").
    void SetTableMode(bool offsetMode);
    // The list of the mode shown, the other hidden, the title shown.
    void ShowCurrentTable();
    // Stores text (the input line's) in the current cell of the list shown.
    void OnEnterKey(const QString& text);
    // The list of the mode scrolls by a page; its new top row becomes the
    // cursor row, in the same column.
    void PageUp();
    void PageDown();

    bool OffsetMode() const { return m_offsetMode; }
    // Set once the page has switched the input line's caret blink on.
    bool CaretStarted() const { return m_caretStarted; }
    CCtrlListCustomized& CurrentList() { return m_offsetMode ? m_offsetList : m_toolList; }
    CCtrlListCustomized& OffsetList() { return m_offsetList; }
    CCtrlListCustomized& ToolList() { return m_toolList; }
    CWelmarcTextStatic& Title() { return m_title; }

protected:
    void OnInitDialog() override;

private:
    void BuildOffsetList(int pageWidth);
    void BuildToolList(int pageWidth);
    void StoreOffsetCell(QString text);
    void StoreToolCell(const QString& text);

    CWelmarcTextStatic m_title;
    CCtrlListCustomized m_offsetList;
    CCtrlListCustomized m_toolList;
    bool m_offsetMode = false;
    bool m_caretStarted = false;
};
