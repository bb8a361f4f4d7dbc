// Drawing the magazine and picking a pocket's tool with the mouse.
#include "matrix_ops.h"
#include "model_mesh_pick.h"

#include <controllor/machine_turret.h>
#include <engine/draw_sink.h>

#include <algorithm>
#include <cmath>

using magazine::operator*;

void CMachineTurret::Render(DrawSink& sink) {
    if (holders_.empty()) return;
    const auto drawHolderBody = [&](const CMachineHolder& holder, const D3DMATERIAL9& material) {
        // With row vectors the holder's own placement applies first and the magazine's parent
        // transform second.
        sink.setWorld(holder.toolMountMatrix * parentWorld_);
        sink.setMaterial(material);
        if (holderMesh_) sink.drawMesh(*holderMesh_, false);
    };
    // The last holder is skipped here; the spindle's tool is drawn on its own after the loop.
    for (int i = 0; i < pocketCount_ && i < GetHolderCount() - 1; ++i) {
        const CMachineHolder& holder = holders_[i];
        sink.setWorld(holder.pocketMatrix * parentWorld_);
        sink.setMaterial(pocketMaterial_);
        if (pocketMesh_) sink.drawMesh(*pocketMesh_, false);
        if (holder.GetToolNumber() != 0) {
            drawHolderBody(holder, holderMaterial_);
            holder.Render(sink, parentWorld_, true);
        }
        // Shut-down must not wait for a whole frame.
        if (quit_ && quit_->load()) return;
        sink.setWorld(numbers_[i].matrix * parentWorld_);
        if (numbers_[i].text) sink.drawTextMesh(*numbers_[i].text);
    }
    const CMachineHolder& spindle = Spindle();
    if (spindle.GetToolNumber() != 0) {
        spindle.Render(sink, parentWorld_, true);
        drawHolderBody(spindle, holderMaterial_);
    }
    // The marked tool is drawn a second time on top of its normal pass. The highlight material is
    // set beforehand, and Render gets false where the earlier passes gave true.
    if (IsHolderIndex(nearestIndex_) && holders_[nearestIndex_].GetToolNumber() != 0) {
        const CMachineHolder& marked = holders_[nearestIndex_];
        sink.setMaterial(highlightMaterial_);
        marked.Render(sink, parentWorld_, false);
        drawHolderBody(marked, highlightMaterial_);
    }
}

// Tests the shank meshes of the pocket tools and leaves the nearest hit's index in nearestIndex_.
// A miss leaves the old index there, so the return value decides whether it is fresh.
bool CMachineTurret::PickTool(POINT point, const D3DXMATRIX& pickWorld, const D3DXMATRIX& view,
                              const D3DXMATRIX& projection, int width, int height) {
    float nearest = 999999.0f;
    bool found = false;
    for (int i = 0; i < pocketCount_ && i < GetHolderCount() - 1; ++i) {
        CMachineHolder& holder = holders_[i];
        const ModelMesh* shank = holder.GetShankMesh();
        float distance = 0.0f;
        // The order matters: empty holders and missing meshes drop out before the mesh is
        // dereferenced and the costly ray test runs. On practically equal distances the later
        // pocket wins.
        if (holder.GetToolNumber() != 0 && shank &&
            magazine::PickModelMesh(*shank, *holder.GetToolWorldMatrix() * pickWorld, view, projection, point,
                                    width, height, distance) &&
            (distance < nearest || std::fabs(distance - nearest) < 1e-13)) {
            found = true;
            nearestIndex_ = static_cast<unsigned char>(i);
            // The minimum keeps a tie from pushing the limit outwards.
            nearest = std::min(nearest, distance);
        }
        // Clears the highlight of each pocket visited, hit or not, so a new highlight has to be
        // set after picking.
        holder.SetHighlight(0);
    }
    return found;
}
