#pragma once
// CVintrelPrg: the PRG page (template 1002): the program view, the program
// directory with its memory header, the MDI grid, and the program
// operations the keypad starts (create, open, search, delete, word edits).
// The controller edits and keeps the programs; the page shows its tables and
// keeps the current program's name and number. GUI thread only.
#include "pages/prg/head_static.h"
#include "pages/vintrel_page.h"

#include <panelframe/coordinate_static.h>
#include <panelframe/ctrl_list_customized.h>
#include <panelframe/edit_static.h>

#include <QFont>

#include <string>

class CVintrelPrg : public CVintrelPage {
public:
    // The views.
    static constexpr int kProgramText = 0;
    static constexpr int kDirectory = 1;
    static constexpr int kOpenedProgram = 6;
    static constexpr int kMdi = 11;

    CVintrelPrg();
    ~CVintrelPrg() override;

    // ---- Programs ----
    // The key-in line as a program name: true with *name "O%04d" and
    // *number its value; false (*number -1) for any other text. The
    // current program stays: only an open or a create changes it.
    bool ReadProgramName(QString* name, int* number) const;
    // False for "O" alone and for a text with more than one O.
    static bool CheckProgramWord(const QString& text);
    // Listed: clears the key-in line, says so in a box and answers true.
    bool ProgramExists(const QString& name, int number);
    // In EDIT mode only: a new program of at most five characters in
    // buffer 0, shown and saved.
    bool CreateProgram(const QString& name);
    // Opens program name (number) from the controller's list into the view;
    // false for number -1 or a program the controller cannot open.
    bool OpenProgram(const QString& name, int number, bool clearInput);
    // text: a program name; the program leaves the list and its file goes.
    void DeleteProgram(const QString& text);

    // ---- Keys ----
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

    // ---- Soft keys and views ----
    void SetSoftKeyLabels() override;
    void ShowView();
    void UpdateTitle();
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

    // ---- Directory ----
    void FillDirectory();
    void RefreshDirectory();
    void UpdateProgramCounts();
    // number joins the controller's list (sorted and saved there).
    void AddToDirectory(int number);

    // ---- MDI ----
    // The MDI grid's words as one program line ("G01X10.5F100"; empty grid
    // ""), then the grid is reset. Kept until the next call.
    std::string BuildMdiProgram();
    // Colours and texts of the MDI grid from the table of the language.
    void ResetMdiGrid();

    CEditStatic& ProgramView() { return m_programView; }
    vintrel::CHeadStatic& Header() { return m_header; }
    CCtrlListCustomized& Directory() { return m_directory; }
    CWelmarcCoordinateStatic& MdiGrid() { return m_mdiGrid; }
    CWelmarcCoordinateStatic& PositionList() { return m_positionList; }

    QString m_programName;
    int m_programNumber = 0;
    // 0 program text, 1 directory, 6 after an open, 11 MDI.
    int m_view = 0;

protected:
    void OnInitDialog() override;

private:
    void InitDirectory();
    void InitHeader();
    void InitMdiGrid();
    void InitPositionList();
    // The controls of m_view shown, the others hidden, its soft key marked.
    void ShowViewControls();
    QString KeyIn() const;
    void ClearKeyIn();
    void SetTitle(int column, const QString& text);
    void SetHighlights(unsigned char mdi, unsigned char program, unsigned char directory);
    // Shown within the page (the page itself may be hidden).
    bool ProgramViewShown() const { return !m_programView.isHidden(); }
    bool DirectoryShown() const { return !m_directory.isHidden(); }
    // The program view showing the controller's buffer 0 from the top.
    void ReloadBufferZero();
    // Title cell 2: the sequence number of the cursor line.
    void ShowCursorNumber();
    void SaveProgram();
    void SetPositionText(int row, const QString& text);
    bool MayCreate(const QString& name) const;
    void CreateListed(const QString& name, int number);

    QFont m_pageFont;
    CEditStatic m_programView;
    vintrel::CHeadStatic m_header;
    CCtrlListCustomized m_directory;
    CWelmarcCoordinateStatic m_mdiGrid;
    CWelmarcCoordinateStatic m_positionList;
    std::string m_mdiProgram;
};
