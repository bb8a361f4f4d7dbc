#pragma once
// CMachineTexts: the engine's text facility. Draws single lines of 2D text in
// back-buffer pixels (optionally on a pale text panel with a black outline)
// and builds and draws one extruded 3D text mesh with its own material.
// No lock of its own: it is used on the redraw thread under the engine mutex.
// The owner calls OnLostDevice before and OnResetDevice after a device reset
// (Resize does both).
#include <engine/d3dx_types.h>
#include <engine/engine_api.h>
#include <engine/render_types.h>
#include <engine/vertex_buffer.h>
#include <platform/wintypes.h>

#include <memory>
#include <string>

class Mesh;
class RenderDevice;
class TextLineFont;  // the 2D font: lines laid out by Qt into cached textures

class ENGINE_API CMachineTexts {
public:
    explicit CMachineTexts(RenderDevice* device);
    virtual ~CMachineTexts();  // it has virtual members; owners delete it by this type
    CMachineTexts(const CMachineTexts&) = delete;
    CMachineTexts& operator=(const CMachineTexts&) = delete;

    // withPanel true also switches the text panel on (false leaves it as it
    // was). True when the font exists.
    bool CreateD3DFont(int height, bool withPanel, const wchar_t* face);
    bool CreateD3DFont(int height, bool withPanel, const char* face);
    void HasPanel(bool on);

    // format is or'ed with DT_WORDBREAK | DT_EXPANDTABS; argb is the colour.
    void DrawTextLine(const wchar_t* text, RECT rect, DWORD format, DWORD argb);
    void DrawTextLine(const char* text, RECT rect, DWORD format, DWORD argb);

    void Resize(int width, int height);
    virtual void OnLostDevice();
    virtual void OnResetDevice();

    // 1 on success, E_NOTIMPL when no mesh could be made (the material and
    // any earlier mesh are kept).
    long CreateD3DXTextMesh(const wchar_t* face, D3DMATERIAL9 material, const wchar_t* text, DWORD pointSize);
    // With the face of SetTextFont and point size 50; the material is unchanged.
    long CreateD3DXTextMesh(const wchar_t* text);
    void SetTextFont(const wchar_t* face);
    void SetMaterial(D3DMATERIAL9 material);
    void DrawMeshText();

    // For the host and tests.
    Mesh* GetTextMesh() const { return m_pTextMesh; }
    const D3DMATERIAL9& GetMaterial() const { return m_Material; }
    bool HasFont() const { return m_pFont != nullptr; }
    TextLineFont* GetFont() const { return m_pFont.get(); }

private:
    // Writes the text panel and outline for a w x h block; false when the
    // buffers do not exist.
    bool UpdateVertices(int w, int h);
    // The panel and outline as last written, placed at rect's top-left corner.
    void DrawPanel(const RECT& rect);

    RenderDevice* m_pDevice;
    CModelVertextBuf m_PanelVB;    // 6 vertices, triangle strip
    CModelVertextBuf m_OutlineVB;  // 5 vertices, line strip
    float m_fWidth = 0.0f;         // back buffer, from Resize
    float m_fHeight = 0.0f;
    std::unique_ptr<TextLineFont> m_pFont;
    Mesh* m_pTextMesh = nullptr;   // one reference held
    D3DMATERIAL9 m_Material{};
    bool m_bPanel = false;
    std::wstring m_TextFace;       // a copy of SetTextFont's face
    int m_NarrowWidth = 0;         // last measured extent of a narrow text
    int m_NarrowHeight = 0;
};
