/*
 * Keeps two sets of vertices: the full list in vertices_ and the drawn copy in lines_ and points_.
 * A path is collected in the list and Rebuild copies it over; marks go straight into the drawn
 * copy through Create and then Fill, leaving the list alone. Render reads just the drawn copy,
 * which can be dropped and made again from the list.
 */
#include "controller/trace/trace_lines.h"

#include <engine/d3dx_math.h>
#include <engine/draw_sink.h>

#include <algorithm>

std::int32_t TracePrimitiveCount(std::int32_t type, std::size_t vertexCount)
{
    const auto n = static_cast<std::int32_t>(std::min<std::size_t>(vertexCount, INT32_MAX));
    // Without this an empty strip would count as -1 primitives.
    if (n == 0)
        return 0;
    switch (type) {
    case D3DPT_LINESTRIP:
        return n - 1;
    case D3DPT_LINELIST:
        return n / 2;
    case D3DPT_TRIANGLELIST:
        return n / 3;
    default:
        return 0;
    }
}

CTraceLines::CTraceLines()
{
    lines_.type = D3DPT_LINESTRIP;
    points_.type = D3DPT_POINTLIST;
    D3DXMatrixIdentity(&world_);
}

// Leaves vertices_ alone, so Rebuild can restore the drawing. Each changed() tells the redraw
// thread that its uploaded copy is out of date.
void CTraceLines::Release()
{
    capacity_ = 0;
    primitiveCount_ = 0;
    lines_.vertices.clear();
    lines_.changed();
    points_.vertices.clear();
    points_.changed();
}

void CTraceLines::SetDrawn(const std::vector<ColouredVertex>& vertices)
{
    lines_.vertices = vertices;
    lines_.changed();
    if (overlay_) {
        points_.vertices = vertices;
        points_.changed();
    }
    // Depends on lines_.type, so the type must be set before the vertices.
    primitiveCount_ = TracePrimitiveCount(lines_.type, vertices.size());
}

void CTraceLines::Clear()
{
    Release();
    vertices_.clear();
}

ColouredVertex CTraceLines::MakeVertex(double x, double y, double z, std::int32_t colour)
{
    // Y and z trade places: machine (10, 20, 5) becomes (10, 5, 20).
    return {static_cast<float>(x), static_cast<float>(z), static_cast<float>(y), static_cast<D3DCOLOR>(colour)};
}

void CTraceLines::AddVertex(double x, double y, double z, std::int32_t colour)
{
    vertices_.push_back(MakeVertex(x, y, z, colour));
}

void CTraceLines::Rebuild()
{
    Release();
    capacity_ = vertices_.size();
    SetDrawn(vertices_);
}

void CTraceLines::Create(std::int32_t type, std::int32_t count, unsigned char overlay)
{
    lines_.type = static_cast<D3DPRIMITIVETYPE>(type);
    overlay_ = overlay;
    Release();
    // Set after Release, which zeroes it; the other way round, Fill would cut every list to
    // nothing.
    capacity_ = count > 0 ? static_cast<std::size_t>(count) : 0;
}

void CTraceLines::Fill(const std::vector<ColouredVertex>& vertices)
{
    // A list longer than the copy was created for is cut, never written past.
    const std::size_t n = std::min(vertices.size(), capacity_);
    // Replaces what was drawn before. With room for 4, a line list of 6 vertices keeps 4 and draws
    // 2 lines.
    SetDrawn(std::vector<ColouredVertex>(vertices.begin(), vertices.begin() + static_cast<std::ptrdiff_t>(n)));
}

void CTraceLines::Render(DrawSink& sink) const
{
    if (primitiveCount_ > 0) {
        // Lighting is off so that the vertex colours show as given, and on again for what is drawn
        // next.
        sink.setLighting(false);
        sink.setWorld(world_);
        sink.drawPrimitives(lines_, 0, static_cast<UINT>(primitiveCount_));
        sink.setLighting(true);
    }
    if (overlay_) {
        // One point per vertex held, however many primitives were counted.
        const std::size_t points = std::min(static_cast<std::size_t>(primitiveCount_) * 2, points_.vertices.size());
        sink.setLighting(false);
        sink.setPointSize(5.5f);
        sink.drawPrimitives(points_, 0, static_cast<UINT>(points));
        sink.setLighting(true);
    }
}
