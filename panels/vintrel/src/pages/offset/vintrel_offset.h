#pragma once
// CVintrelOffset: the OFFSET page (template 1005): the tool offset list
// (milling H/D geometry and wear, turning X, Z, R) and the coordinate grid.
#include "pages/vintrel_page.h"

class CVintrelOffset : public CVintrelPage {
public:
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
    void ShowAbsolute(int axis, const QString& text) override;
    void ShowRelative(int axis, const QString& text) override;
    void ShowDistanceToGo(int axis, const QString& text) override;
    void ShowMachine(int axis, const QString& text) override;
};
