#pragma once
// How the machine model (tools, vise, stock, magazine, measuring marks) is
// drawn: its Render functions call only a DrawSink, never OpenGL or the
// device. The engine's own sink runs on the redraw thread under the engine
// mutex and draws through the render device; tests use a recording sink.
// State set on the sink stays until it is set again, as device state does.
#include <engine/d3dx_types.h>
#include <engine/model_mesh.h>
#include <engine/render_types.h>
#include <engine/stock_face_view.h>
#include <platform/wintypes.h>

#include <string_view>

class CMachineTexts;

class DrawSink {
public:
    virtual ~DrawSink() = default;

    virtual void setWorld(const D3DXMATRIX& world) = 0;
    virtual void setMaterial(const D3DMATERIAL9& material) = 0;
    virtual void setCull(D3DCULL mode) = 0;
    virtual void setLighting(bool on) = 0;
    virtual void setZEnable(bool on) = 0;
    virtual void setPointSize(float size) = 0;

    // The whole mesh under the current world; with useOwnMaterial the mesh's
    // material, otherwise the material last set on the sink.
    virtual void drawMesh(const ModelMesh& mesh, bool useOwnMaterial = true) = 0;
    // primitiveCount primitives of the list's type from firstVertex.
    virtual void drawPrimitives(const ModelPrimitives& list, UINT firstVertex, UINT primitiveCount) = 0;
    // One face of the stock under the current world and material.
    virtual void drawStockFace(const StockFaceView& face) = 0;
    // The 3D text mesh of a text object, with its stored material.
    virtual void drawTextMesh(CMachineTexts& texts) = 0;
    // One line of 2D text in screen pixels, with the text object's font.
    virtual void drawTextLine(CMachineTexts& texts, std::wstring_view text, const RECT& rect, DWORD format,
                              D3DCOLOR colour) = 0;
};
