#pragma once
// CVintrelOffset: the OFFSET page (template 1005): the tool offset list
// (milling H/D geometry and wear, turning X, Z, R) and the coordinate grid.
// The list shows rows 1.. of the controller's tool offset table; IN writes
// the key-in line's value into the current cell.
#include "pages/offset/position_grid_page.h"

#include <panelframe/ctrl_list_customized.h>

class CVintrelOffset : public CVintrelPositionGridPage {
public:
    static constexpr int kMillingRows = 400;
    static constexpr int kTurningRows = 200;
    // Turning offsets keep their wear in the table rows this far below.
    static constexpr int kTurningWearRows = 200;

    CVintrelOffset();

    // The page chosen by the OFT key or the page menu: title, display mode,
    // soft key 1 marked, key-in line reset and shown.
    void ShowEntry();
    void SetSoftKeyLabels() override;
    // Values of every row read again from the controller.
    void FillValues();
    // The controller turned length compensation on: values again, cursor on
    // row 0, column 1.
    void OnLengthCompOn();
    void OnInputKey() override;
    void OnCursorUp() override;
    void OnCursorDown() override;
    void OnCursorLeft() override;
    void OnCursorRight() override;
    void OnPageUp() override;
    void OnPageDown() override;

    int RowCount() const { return m_rowCount; }
    CCtrlListCustomized& OffsetList() { return m_list; }

protected:
    void OnInitDialog() override;

private:
    bool IsMilling() const;
    void InsertColumns();
    // The table column list column shows (1 - 4), -1 for none.
    int TableColumn(int listColumn) const;
    void ShowCell(int listRow, int listColumn);
    void InputMilling(const QString& typed);
    void InputTurning(const QString& typed);
    QString KeyInText() const;

    int m_rowCount = kMillingRows;
    CCtrlListCustomized m_list;
};
