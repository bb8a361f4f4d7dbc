#pragma once
// The soft-key state of the Welmarc screen: which main function F1-F6 or F9
// is open, the sub-state of each, and which pop-up list is open. The keypad
// and the controller notifications read it and change a few steps.
#include <QString>

class ProgramWordTable;

namespace welmarc {

struct SoftKeyState {
    // The eleven flags, cleared together by InitSoftKeys.
    int AutoSelected = 0;
    int ProgramSelected = 0;
    int ParameterSelected = 0;
    int MdiSelected = 0;
    int PlcSelected = 0;
    // While the display menu is open this marks the display-mode list.
    int FaultSelected = 0;
    int ValueListOpen = 0;
    int CoordinateListOpen = 0;
    int DisplaySelected = 0;
    int GraphicsListOpen = 0;
    int DisplayMenuOpen = 0;

    // Caption set of ShowSoftKeyLevel: 0 auto, 1 program, 2 parameters,
    // 3 MDI and tools, 4 PLC, 5 fault diagnosis, 6 display mode.
    int SoftKeyLevel = 0;
    // 0 program-choice list, 1 run state, 3 rerun, 10 file page choosing the
    // program to run, 11 choice dismissed.
    int AutoStep = -1;
    // 0 file-management list, 1 edit-program list, 2 editing, 3 save,
    // 10 file page choosing a program to edit or delete, 11 dismissed.
    int ProgramStep = -1;
    int ParameterStep = -1;
    // 0 magazine table, 1 tool table, 2 coordinate systems, 3 back to the
    // breakpoint, 5 MDI run, 9 left.
    int MdiStep = -1;

    // Set while the file page waits for the program to delete.
    int DeleteFile = 0;
    // The program chosen for the automatic run (the controller's table).
    ProgramWordTable* ProgramCode = nullptr;
    // Name of the program chosen in the file page.
    QString CurrentFileName;

    void ClearFlags();
    bool AnyLevelSelected() const;
};

}  // namespace welmarc
