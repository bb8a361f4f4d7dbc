#pragma once
// The state every stock shares, one instance held by the controller: the
// worktable frame the stock stands on, the index width files use, the
// colours, the host's chips callback and the cutting strategy of the tool in
// the spindle (replaced by SetCutter, dropped when the stock goes).
// No lock: callers hold the engine mutex.
#include <controllor/intersection.h>
#include <engine/d3dx_types.h>
#include <engine/render_types.h>

#include <functional>
#include <memory>

struct StockSharedState {
    // The table frame's combined matrix, owned by the scene; null: identity.
    const D3DXMATRIX* worktable = nullptr;
    // 0: files store 16-bit indices, 1: 32-bit.
    unsigned char indexWidth = 0;
    D3DCOLOR diffuse = 0;   // a fresh surface
    D3DCOLOR specular = 0;
    D3DCOLOR machined = 0;  // cut top triangles
    D3DCOLOR highlight = 0;  // measuring mode's machined area
    D3DMATERIAL9 material{};  // set again after a highlighted face
    // Told once per cut pass: 1 material removed, 0 none.
    std::function<void(int)> chips;
    std::unique_ptr<CIntersection> strategy;

    void Chips(int on) const {
        if (chips) chips(on);
    }
};
