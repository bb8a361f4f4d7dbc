#pragma once
// CVintrelPrg: the PRG page (template 1002): the program view, the program
// directory with its memory header, the MDI grid, and the program
// operations the keypad starts (create, open, search, delete, word edits).
#include "pages/vintrel_page.h"

#include <panelframe/edit_static.h>

#include <string>

class CVintrelPrg : public CVintrelPage {
public:
    CVintrelPrg();

    // Opens program name (number) from the controller's list into the view;
    // false for number -1 or a program the controller cannot open.
    bool OpenProgram(const QString& name, int number, bool clearInput);

    // Edit keys and IN.
    void OnInsertKey();
    void OnAlterKey();
    void OnDeleteKey();
    void OnInputKey() override;
    void OnCursorUp() override;
    void OnCursorDown() override;
    void OnCursorLeft() override;
    void OnCursorRight() override;
    // The page keys act on the visible view: the program text (not in its
    // run display) or the directory list.
    void OnPageUp() override;
    void OnPageDown() override;

    // Soft keys and views.
    void SetSoftKeyLabels() override;
    void ShowView();
    void ShowMdiView();
    void ShowProgramView();
    void ShowDirectoryView();
    // "<" while the page is current: leaves its menu level.
    void OnMenuKey();
    // A mode key changed the controller's mode.
    void OnModeChanged();

    void ShowAbsolute(int axis, const QString& text) override;
    void ShowRelative(int axis, const QString& text) override;
    void ShowDistanceToGo(int axis, const QString& text) override;
    void ShowMachine(int axis, const QString& text) override;

    // The MDI grid's words as one program line ("G01X10.5F100"); empty grid "".
    std::string BuildMdiProgram() const;

    CEditStatic& ProgramView() { return m_programView; }
    QString m_programName;
    // 0 program text, 1 directory, 6 after an open, 11 MDI.
    int m_view = 0;

protected:
    void OnInitDialog() override;

private:
    CEditStatic m_programView;
};
