#pragma once
// CMachineCoordinate: the small XYZ axis triad the machine model draws in the
// bottom-right corner of the 3D view: three coloured lines, a lit cone at each
// tip and a text label beside it. Drawn on the redraw thread under the engine
// mutex.
#include <engine/d3dx_types.h>
#include <engine/engine_api.h>
#include <engine/render_types.h>
#include <engine/vertex_buffer.h>

class CMachineTexts;
class RenderDevice;

class ENGINE_API CMachineCoordinate {
public:
    explicit CMachineCoordinate(RenderDevice* device);
    ~CMachineCoordinate();
    CMachineCoordinate(const CMachineCoordinate&) = delete;
    CMachineCoordinate& operator=(const CMachineCoordinate&) = delete;

    bool InitVertexBuf();
    bool UpdateVertex();
    void Render(const D3DXMATRIX& world, const D3DXMATRIX& view, const D3DXMATRIX& projection);
    // index 0 x, 1 y, 2 z; at most 11 characters are kept; other indices are ignored.
    void SetText(const int& index, const wchar_t* text);
    void SetColor(DWORD colour) { m_Color = colour; }
    DWORD GetColor() const { return m_Color; }
    void SetTextMeshColor(D3DMATERIAL9 material);
    // Kept for the callers; the triad has no text mesh to place.
    void SetMeshTextMatrix(D3DXMATRIX, D3DXMATRIX) {}
    // Resize, lose and reset the labels' text objects; the buffers are
    // managed and survive a reset.
    bool OnResize(int width, int height);
    void OnLostDevice();
    void OnResetDevice();

    struct Label {
        CMachineTexts* font = nullptr;  // owned
        wchar_t text[12] = {};
    };
    const Label& GetLabel(int index) const { return m_Labels[index]; }

private:
    RenderDevice* m_pDevice;
    CModelVertextBuf m_ConeBuf;  // 8 vertices, 36 16-bit indices
    CModelVertextBuf m_LineBuf;  // 6 coloured vertices
    bool m_bReady = false;
    D3DMATERIAL9 m_Materials[3]{};
    Label m_Labels[3];
    DWORD m_Color = 0xFFC800C8;
};
