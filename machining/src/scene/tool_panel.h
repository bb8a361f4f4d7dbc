#pragma once
// CMachineTool: the tool panel, a sliding panel in the top-left corner of
// the 3D view with one row per tool icon (a small mesh drawn flat). A click
// on a row sets rowClicked; the scene's message handler opens the tool
// magazine dialog and clears it. Used as its CD3DDialog base is: redraw
// thread for drawing, the window's thread for the mouse, under the engine
// mutex.
#include <engine/d3d_dialog.h>
#include <engine/simple_mesh.h>

#include <memory>
#include <vector>

struct ToolPanelRow {
    D3DXMATRIX placement;
    RECT rect{0, 0, 0, 0};
    std::unique_ptr<CMachineSimpleMesh> mesh;  // shut down with the panel
};

class CMachineTool : public CD3DDialog {
public:
    static constexpr unsigned char kNoRow = 255;

    CMachineTool();
    ~CMachineTool() override;

    // Makes the icon quad; false when it could not be made.
    bool CreateQuad();
    void AddRow(const wchar_t* meshFile);
    void ResizePanel(int width, int height);
    LRESULT HandleMouse(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    unsigned char IsRowClicked() const { return rowClicked; }
    void SetRowClicked(unsigned char clicked) { rowClicked = clicked; }

    void OnRender() override;
    void OnMoveWindow(float dx, float dy) override;
    void OnPanelShow(const bool&, const POINT&) override {}
    virtual void LostDevice();
    virtual void ResetDevice();

    CModelVertextBuf quadBuffer;
    unsigned char rowClicked = 0;
    unsigned char selectedRow = kNoRow;
    unsigned char hoveredRow = kNoRow;
    int rowHeight = 80;
    int panelSize = 80;
    std::vector<ToolPanelRow> rows;

private:
    // The rectangle of row index and, unless skipMatrix, its matrix.
    void LayOutRow(std::size_t index, bool skipMatrix);
    void FillQuad();
    // The first row whose rectangle holds the point; kNoRow when none.
    unsigned char RowAt(LPARAM lParam) const;
};
