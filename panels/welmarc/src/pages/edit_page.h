#pragma once
// Dialog 321: the program editor. It shows the program of NC buffer 0 in a
// program view (control 844) and edits it a word at a time with the system
// window's input line: insert at the cursor (Enter), replace the cursor
// word (Alt), delete it (Del). Every edit goes through the controller and
// is written straight back to the program's file; while a program runs
// automatically, nothing is edited. GUI thread only.
#include "pages/welmarc_page.h"

#include <panelframe/edit_static.h>

#include <QFont>

class CWINWelmarcEdit : public CWelmarcPage {
public:
    CWINWelmarcEdit();

    CEditStatic& ProgramView() { return m_view; }
    const CEditStatic& ProgramView() const { return m_view; }
    const QFont& EditorFont() const { return m_font; }

    // The input line's text inserted at the cursor; nothing when empty.
    void InsertWord();
    // The cursor word replaced by the input line's text; nothing when empty.
    void ReplaceWord();
    void DeleteWord();
    // One line down or up, the cursor word limited to the new line's last;
    // nothing while the view follows a run.
    void CursorUp();
    void CursorDown();

protected:
    void OnInitDialog() override;
    void paintEvent(QPaintEvent* event) override;

private:
    enum class Edit { Insert, Replace, Delete };
    void ApplyEdit(Edit edit);

    QFont m_font;
    CEditStatic m_view;
};
