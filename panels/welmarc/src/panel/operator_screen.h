#pragma once
// What the Welmarc machine keys, the external keys and the controller
// notifications change in the system window: key lamps, the pictures of the
// power and emergency-stop buttons, the status panel's value cells, the
// status strip's cells, the editor view, the coordinate grids and the lamp
// echo to the external key panel. The window carries it out on its widgets
// and skips a target it has not created. The members named as in
// SoftKeyScreen mean the same, so the window implements them once.
#include "softkeys/screen_pages.h"

#include <QString>

class ProgramWordTable;

namespace welmarc {

class OperatorScreen {
public:
    virtual bool IsPageVisible(Page page) const = 0;
    // Lights or darkens a key's lamp and redraws the key.
    virtual void SetKeyLamp(int keyId, bool on) = 0;
    // The mode shown in the title strip.
    virtual void SetModeText(const QString& mode) = 0;
    // The editor view's run-mode flag, the view redrawn at once.
    virtual void SetEditorRunMode(bool running) = 0;
    // The editor view reset to its start (first line, no scroll) and loaded
    // with the table (null empties it).
    virtual void RestartEditorProgram(ProgramWordTable* code) = 0;
    // The editor view's cursor on a line (word 0), redrawn.
    virtual void SetEditorLine(int line) = 0;
    // The word table the program file page stored for the automatic run
    // (null when none).
    virtual ProgramWordTable* StoredProgram() const = 0;
    // The program the MDI page's words make (three lines).
    virtual QString BuildMdiText() = 0;

    // A picture button's bitmaps (up, down), redrawn at once.
    virtual void SetButtonBitmaps(int buttonId, int up, int down) = 0;
    // Value cells 724-738 of the right-hand status panel.
    virtual QString PanelCellText(int cellId) const = 0;
    virtual void SetPanelCellText(int cellId, const QString& text) = 0;
    // A cell of the status strip, written and redrawn when the strip has it.
    virtual void SetStatusCellText(int cell, const QString& text) = 0;
    // The large coordinate display (row, column) and the position grid.
    virtual void SetLargeDisplayCell(int row, int column, const QString& text) = 0;
    virtual void SetPositionGridCell(int row, int column, const QString& text) = 0;
    virtual void ShowScreenForPower(bool on) = 0;

    // The host's coolant callback (nothing when none is set).
    virtual void SetCoolantFlowing(bool flowing) = 0;
    // Lamp codes to the external key panel (nothing without a lamp callback).
    virtual void EchoModeLamps(unsigned char code) = 0;
    virtual void EchoStepLamps(unsigned char code) = 0;
    virtual void EchoToggleLamp(unsigned char code) = 0;
    virtual void EchoSpindleLamps(unsigned char state) = 0;

    // The soft key F1-F10 by index 0-9, as if pressed.
    virtual void PressSoftKey(int index) = 0;

protected:
    ~OperatorScreen() = default;
};

}  // namespace welmarc
