#pragma once
// CMachineMeasure: measuring on the stock. The user looks at the stock from a
// side, moves the mouse over it and clicks pairs of points; the picked
// triangle and point are marked, each segment is drawn as a line and the
// length of the open segment is shown next to the mouse. No lock of its own:
// callers hold the engine mutex.
#include <controllor/face_grid.h>
#include <engine/d3dx_types.h>
#include <engine/model_mesh.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CMachineTexts;
class CMachineWorkpiece;
class DrawSink;
class RenderDevice;

// One ray hit.
struct INTERSECTION {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    std::uint32_t triangle = 0;
    float u = 0.0f, v = 0.0f;
    float distance = 0.0f;
};

// A triangle with 16-bit indices, as a file of that width holds it.
struct CFace16 {
    std::uint16_t a = 0;
    std::uint16_t b = 0;
    std::uint16_t c = 0;
};

// The nearest hit of the ray with the triangles; on equal distances the
// earlier triangle. The list holds at most that one hit.
template <typename Triangle>
bool PickTriAlongRay(std::uint32_t count, const _MODEL_VERTEX* vertices, const Triangle* triangles,
                     const D3DXVECTOR3& origin, const D3DXVECTOR3& direction, std::vector<INTERSECTION>& result);
// The same for the pick ray through the mouse point of an axis-aligned view.
template <typename Triangle>
bool PickTri(std::uint32_t count, const _MODEL_VERTEX* vertices, const Triangle* triangles, const D3DXMATRIX& world,
             const D3DXMATRIX& view, const D3DXMATRIX& projection, int x, int y, int width, int height,
             std::vector<INTERSECTION>& result);

class CMachineMeasure {
public:
    static constexpr D3DCOLOR kPointColour = 0x00FF00FF;
    static constexpr D3DCOLOR kLabelColour = 0xFF64FFFF;

    // device makes the label's font; null: no device (tests). The markers
    // take the stock's highlight colour.
    explicit CMachineMeasure(RenderDevice* device = nullptr, D3DCOLOR markerColour = 0xFFFF0000);
    ~CMachineMeasure();
    CMachineMeasure(const CMachineMeasure&) = delete;
    CMachineMeasure& operator=(const CMachineMeasure&) = delete;

    // The device of the next label font (Begin).
    void SetDevice(RenderDevice* device) { device_ = device; }
    // Starts measuring from a view side: no points, a fresh label font.
    void Begin(int panel);
    // Picks the stock's triangle under the mouse, marks it, places the label
    // and lets the open segment's end follow.
    void PickTriangle(const CMachineWorkpiece& stock, int x, int y, const D3DXMATRIX& world, const D3DXMATRIX& view,
                      const D3DXMATRIX& projection, int width, int height);
    // The same along a ray in stock coordinates (no label placement).
    bool PickAlongRay(const CMachineWorkpiece& stock, const D3DXVECTOR3& origin, const D3DXVECTOR3& direction);
    // Opens a segment at the last hit, or fixes the open one there.
    void AddPoint();
    // all false: drops the open segment; all true: drops every segment.
    void CancelPoint(bool all);
    // Leaves measuring mode: no hit, no points, no font.
    void Reset();
    void Render(DrawSink& sink, const D3DXMATRIX& world);

    void OnLostDevice();
    void OnResetDevice();
    void OnResize(int width, int height);

    bool IsHit() const { return hit_; }
    bool IsSegmentOpen() const { return open_; }
    int Panel() const { return panel_; }
    const D3DXVECTOR3& HitPoint() const { return hitPoint_; }
    const D3DXVECTOR3& LabelPoint() const { return labelPoint_; }
    const std::wstring& Text() const { return text_; }
    const std::vector<ColouredVertex>& Points() const { return points_; }
    // Vertices the segment list has room for; it grows in steps of 20.
    std::size_t SegmentCapacity() const { return segmentCapacity_; }
    const ModelPrimitives& TriangleMarker() const { return triangleMarker_; }

private:
    void UpdateDistanceText();
    void RecreateSegments(std::size_t capacity);

    RenderDevice* device_;
    D3DCOLOR markerColour_;
    std::vector<ColouredVertex> points_;  // two per segment: start, end
    bool hit_ = false;
    std::wstring text_;
    D3DXVECTOR3 labelPoint_{0, 0, 0};
    D3DXVECTOR3 hitPoint_{0, 0, -1};
    bool open_ = false;
    std::unique_ptr<CMachineTexts> texts_;
    ModelPrimitives triangleMarker_;
    ModelPrimitives pointMarker_;
    ModelPrimitives pointDot_;
    ModelPrimitives segments_;
    ModelPrimitives segmentPoints_;
    std::size_t segmentCapacity_ = 0;
    int panel_ = 3;
};
