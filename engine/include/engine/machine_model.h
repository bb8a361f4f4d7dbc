#pragma once
// CMachineModel: the engine's scene object. A model tree (model_manager.h)
// drawn every frame by the redraw thread (engine_thread.h), optionally with
// stencil shadow volumes from an effect file, with the frame-rate and tip
// texts, the XYZ axis triad in the bottom-right corner, highlighting of
// frames, and the device recovery after a loss or a resize. The main program
// derives its machine scene from it and overrides the hooks from CheckSubObject
// to OnResetDevice.
//
// FrameMove and Render run on the redraw thread under the engine mutex; the
// host holds the mutex around everything else it calls while the thread runs
// (plain flag setters excepted). Never wait for the UI thread while holding it.
#include <engine/colour_value.h>
#include <engine/draw_sink.h>
#include <engine/engine_api.h>
#include <engine/model_manager.h>
#include <platform/sync.h>

#include <map>
#include <memory>
#include <vector>

class CMachineCoordinate;
class CMachineTexts;
class DeviceDrawSink;
class Effect;
class Texture;
class VertexDeclaration;
class WindowServices;
struct D3DXMESHCONTAINER;

// A frame registered for exclusive highlighting.
struct ENGINE_API HighlightElement {
    explicit HighlightElement(D3DXFRAME_EXTENDED* frame);
    std::vector<D3DMATERIAL9> SavedMaterials;  // one per material of the frame's first container
    D3DXFRAME_EXTENDED* CurrentFrame = nullptr;  // the frame while highlighted
    D3DXFRAME_EXTENDED* Frame = nullptr;
};

class ENGINE_API CMachineModel : public CModelManager {
public:
    CMachineModel();
    ~CMachineModel() override;

    // Tree hooks drawn and moved by the engine itself.
    void OnModelEventRender(CMeshInfo* node, const bool& shadowPass) override;
    void OnModelEventFrameMove(CMeshInfo* node) override;
    // Tree hooks of the mouse: picking, arcball rotation, drag translation, drag start.
    float OnModelEventClick(CMeshInfo* node, POINT point) override;
    bool OnModelEventMeshRotate(CMeshInfo* node, POINT point) override;
    bool OnModelEventMeshTranslate(CMeshInfo* node, POINT point) override;
    void OnModelEventBegin(CMeshInfo* node, POINT point, unsigned char button) override;

    // Every message of the render window, on the window's thread: picking,
    // tips, rotation, panning, zoom, resizing and session changes. Takes the
    // engine mutex around each access to the scene; the button, move and
    // cursor hooks are called without it. Always 1.
    LRESULT HandleMessages(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // The nearest visible frame under cursor below frame (siblings before
    // children; on equal distances the frame met later). nearest holds
    // FLT_EPSILON (no hit) or an earlier distance on entry.
    void DisplayFrameName(const D3DXFRAME* frame, D3DXMATRIX view, D3DXMATRIX projection, POINT cursor,
                          float& nearest, D3DXFRAME_EXTENDED*& hit, bool& found);
    // Tip position = point; tip text = the name of the clicked node's picked frame.
    void SetMeshTip(POINT point);
    // Start (inside the back buffer) and end of a left drag.
    void OnBegin(int x, int y);
    void OnEnd();

    // Per frame, on the redraw thread.
    virtual void FrameMove(float seconds);
    virtual void Render();

    // Hooks of the host's scene.
    virtual bool CheckSubObject() { return false; }
    virtual void OnFrameMove(float) {}
    virtual void OnRender() {}
    // Before the device is reset; the subclass records the new size as the last size.
    virtual void OnResize(int, int) {}
    virtual void OnPostResize() {}
    virtual bool OnDisplayFrameName(float, float&, POINT) { return false; }
    virtual void OnRender2D() {}
    virtual void OnWTSsessionChange(const bool&) {}
    virtual void OnObjectButtonDown(CMeshInfo* const, POINT, const wchar_t*) {}
    virtual bool OnObjectDbClicked(CMeshInfo* const, POINT, const wchar_t*) { return false; }
    virtual bool OnObjectClickedInSubView(CMeshInfo*, POINT, float&, bool&) { return false; }
    virtual void OnObjectButtonUp(CMeshInfo* const, POINT, const wchar_t*) {}
    virtual void OnObjectMouseMove(CMeshInfo* const, POINT, const wchar_t*) {}
    virtual bool OnSetCursor(CMeshInfo* const, POINT, const wchar_t*) { return false; }
    virtual void OnMouseMove(POINT) {}
    virtual void OnLostDevice() {}
    virtual void OnResetDevice() {}

    // The engine mutex, as stored; the host copies it.
    platform::RecursiveMutex* const& GetMutex() const;
    // Starts the redraw thread unless it runs; QuitEngine returns after it ended.
    void StartEngine();
    void QuitEngine();

    // Loads the shadow-volume effect; a step that fails ends it, keeping the
    // earlier steps' objects.
    void InitializeEffect(const wchar_t* effectFile);
    static Effect* GetEffect() { return s_pEffect; }
    // The vertex declarations and the white texture the mesh drawing uses.
    static VertexDeclaration* GetSceneDeclaration() { return s_pSceneDeclaration; }
    static VertexDeclaration* GetShadowDeclaration() { return s_pShadowDeclaration; }
    static Texture* GetSceneTexture() { return s_pSceneTexture; }
    // Switched on only when the device can draw shadow volumes.
    void ShowShadowVolume(bool on);
    static bool IsShadowVolumeShown() { return s_bShowShadowVolume; }
    // Shown, with an effect that can draw: the meshes then draw through the effect.
    static bool IsShadowPathActive();
    bool IsShadowVolumeSupported() const { return m_bShadowVolume; }
    void RenderSenceWithShadowVolume();
    void RenderScene();
    void Render2D();

    // Called under the engine mutex for a new back-buffer size; false without
    // a device or for a zero size.
    bool Resize(int width, int height);
    void LostDevice();
    HRESULT ResetDevice();
    // Probes the device once and, when it can be reset, resets it and clears
    // the lost flag. Called with the engine mutex held.
    void ProcessDeviceLost();
    bool IsDeviceLost() const { return m_bDeviceLost; }

    void SetBkColor(DWORD colour) { m_dwBkColor = colour; }
    void ShowFPS(bool on) { m_bShowFPS = on; }
    void RenderModel(bool on) { m_bRenderModel = on; }
    bool IsModelRendered() const { return m_bRenderModel; }
    void SetMouseEntersDlg(bool on) { m_bMouseOverPanel = on; }
    void MouseEventType(bool on) { m_bHostMouseMode = on; }
    void HasMeshTip(unsigned char mode) { m_TipMode = mode; }
    void CanBeHL(unsigned char mode) { m_PickingMode = mode; }
    // At most 259 characters are kept.
    void SetText(const wchar_t* text);
    const wchar_t* GetText() const { return m_szTip; }
    const wchar_t* GetFPSText() const { return m_szFPS; }
    CMeshInfo* GetClickedNode(bool) const { return m_pClickedNode; }
    void SetFPSPos();
    void SetCoordPos(int x, int y, float depth);
    void CreateCoord(const wchar_t* x, const wchar_t* y, const wchar_t* z);
    void CancelCoord();
    CMachineCoordinate* GetCoord() const { return m_pCoord; }
    void SetObjMaterial(D3DCOLORVALUE& diffuse, D3DCOLORVALUE& ambient, D3DCOLORVALUE& specular,
                        D3DCOLORVALUE& emissive, float power);

    // Every material of the frame's first container becomes material (on) or
    // gets back what it had before the first on (off).
    void SharedHighLight(D3DXFRAME_EXTENDED* frame, const D3DMATERIAL9& material, bool on);
    void AddHighlightElement(D3DXFRAME_EXTENDED* frame);
    // An index never registered does nothing.
    void ExclusiveHighLight(const int& index, const D3DMATERIAL9& material, bool on);
    void HitObject(D3DXFRAME_EXTENDED*) {}
    // Under the engine mutex: the first top-level node's world = its base world scaled.
    void InitilizeScalingMatrix(const float& scale, const float& maximum);
    D3DXMATRIX* GetObjectCoord(const wchar_t* frameName);
    void GetBBox(const D3DXFRAME* frame, D3DXVECTOR3& first, D3DXVECTOR3& second);

    // The sink through which the host's own models draw on the redraw thread
    // (null before the device exists).
    DrawSink* GetDrawSink();

    // The frame counter and the last back-buffer size the subclass recorded.
    int GetFrameCount() const { return m_nFrameCount; }
    int m_nLastWidth = 0;
    int m_nLastHeight = 0;

protected:
    CMachineTexts* TextObject() const;

    std::vector<HighlightElement*> m_HighlightElements;
    DWORD m_dwBkColor = 0x2D32AA;
    bool m_bShowFPS = false;
    bool m_bSubObject = false;
    bool m_bTakenBySubclass = false;
    bool m_bMouseOverPanel = false;
    wchar_t m_szFPS[32] = {};
    CMeshInfo* m_pClickedNode = nullptr;
    D3DXMATRIX m_matCoordTranslation;
    D3DXMATRIX m_matCoordView;
    unsigned char m_TipMode = 1;
    unsigned char m_PickingMode = 4;
    bool m_bHovering = false;
    bool m_bDragging = false;
    POINT m_ptLast{0, 0};
    POINT m_ptTip{0, 0};
    RECT m_rcFPS{0, 0, 100, 20};
    bool m_bRenderModel = true;
    bool m_bHostMouseMode = false;
    bool m_bDeviceLost = false;
    float m_fScale = 1.0f;
    float m_fMaxScale = 10.0f;
    int m_nFrameCount = 0;
    wchar_t m_szTip[260] = {};
    CMachineCoordinate* m_pCoord = nullptr;

private:
    // Shared by the mesh drawing; created by InitializeEffect, released by the destructor.
    static Effect* s_pEffect;
    static Texture* s_pSceneTexture;
    static VertexDeclaration* s_pSceneDeclaration;
    static VertexDeclaration* s_pShadowDeclaration;
    static const char* s_hRenderScene;
    static const char* s_hShadowVolume;
    static bool s_bShowShadowVolume;

    void OnMouseMoveMessage(WindowServices* services, WPARAM wParam, POINT point);
    void OnWheelMessage(int delta);
    // The first top-level node's world = its base world scaled by the scale.
    void ScaleFirstNode();
    bool EffectUsable() const;
    HRESULT ResetEffect();
    void FreeSharedHighlights();
    void ReleaseEffect();

    float m_fTimeSum = 0.0f;  // seconds of the frames since the rate was last computed
    // Materials of the containers SharedHighLight switched on, to give back.
    std::map<D3DXMESHCONTAINER*, std::vector<D3DMATERIAL9>> m_SharedHighlights;
    std::unique_ptr<DeviceDrawSink> m_pDrawSink;
};
