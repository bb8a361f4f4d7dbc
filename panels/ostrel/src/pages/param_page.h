#pragma once
// The SYSTEM page: the bit parameter grid (control 1082) covering the page.
// The cursor keys move the grid's cursor and INPUT writes the key-in text
// into the bit under it; the entered texts last as long as the plug-in
// runs. The soft keys only change their labels. GUI thread only.
#include "pages/screen_page.h"
#include "pages/system_static.h"

class CPageSystem : public OstrelScreenPage {
public:
    static constexpr int kTemplateId = 134;

    CPageSystem();

    CSystemStatic& Grid() { return m_grid; }

    // " PARA " ... " (OPRT) ", key 1 highlighted.
    void OnReturnKey() override;
    // "SEARCH" ... "INPUT", key 1 highlighted; none of them acts.
    void OnNextKey() override;
    // The key-in text into the cursor cell, then the key-in line cleared.
    void OnInputKey() override;
    // The keypad's cursor keys move the grid's cursor.
    void OnCursorUp() override { m_grid.CursorUp(); }
    void OnCursorDown() override { m_grid.CursorDown(); }
    void OnCursorLeft() override { m_grid.CursorLeft(); }
    void OnCursorRight() override { m_grid.CursorRight(); }

protected:
    void OnInitDialog() override;
    void paintEvent(QPaintEvent* event) override;

private:
    CSystemStatic m_grid;
};
