/*
 * Holds one tool's record, its shank and insert, and the matrices that place them. Place shifts
 * the tool and builds its parts, UpdateWorld combines the transforms, and Render draws whatever
 * parts exist. The shank is built before the insert because it determines ShankLength.
 */
#include "tool_parts.h"

#include <controllor/tool.h>
#include <engine/d3dx_math.h>
#include <engine/draw_sink.h>

#include <numbers>

namespace {

D3DXMATRIX Identity() {
    D3DXMATRIX m;
    D3DXMatrixIdentity(&m);
    return m;
}

D3DXMATRIX Multiply(const D3DXMATRIX& a, const D3DXMATRIX& b) {
    D3DXMATRIX m;
    D3DXMatrixMultiply(&m, &a, &b);
    return m;
}

}  // namespace

CTool::CTool() : local_(Identity()), world_(Identity()) {}

void CTool::SetLocalTranslation(double x, double y, double z) {
    D3DXMatrixTranslation(&local_, static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

// The shift is multiplied onto local_, so it adds to the translation already set there. For a type
// without geometry, T_W 20 and toolOffset 5 give x -10 and z -5.
void CTool::Place(double toolOffset) {
    if (HasToolGeometry(record_.T_TYPE)) {
        offsetX_ = -12.0;
        offsetZ_ = 0.0;
    } else {
        offsetX_ = -record_.T_W * 0.5;
        offsetZ_ = toolOffset - record_.T_W * 0.5;
    }
    D3DXMATRIX move;
    D3DXMatrixTranslation(&move, static_cast<float>(offsetX_), 0.0f, static_cast<float>(offsetZ_));
    local_ = Multiply(local_, move);
    Build(record_);
}

void CTool::Build(TOOL_INFO& record) {
    ReleaseParts();
    ToolParts parts = MakeToolParts(record.T_TYPE);
    // The old parts are already gone, so a type without geometry leaves the tool with none.
    if (!parts.shank || !parts.insert) return;

    // The shank decides where the insert starts.
    TOOL_INFO working = record;
    parts.shank->Build(working, 0.0);
    // Only ShankLength comes back from the working copy; other changes a shank made to it would be
    // dropped.
    record.ShankLength = working.ShankLength;
    // An angle of pi gives a drill insert a flat end, since its point height is radius /
    // tan(pi/2), practically 0.
    parts.insert->Build(record, std::numbers::pi);
    shank_ = std::move(parts.shank);
    insert_ = std::move(parts.insert);
}

// Matrices apply left to right: lay the tool over if horizontal, move it into place, swing it
// about x, then apply the parent. Swinging after the move carries the tool around the axis.
void CTool::UpdateWorld(const D3DXMATRIX& parent) {
    D3DXMATRIX world = Identity();
    if (record_.T_Horizontal != 0) D3DXMatrixRotationZ(&world, static_cast<float>(std::numbers::pi / 2));
    world = Multiply(world, local_);
    D3DXMATRIX turn;
    D3DXMatrixRotationX(&turn, static_cast<float>(turnAngle_));
    world = Multiply(world, turn);
    world_ = Multiply(world, parent);
}

void CTool::SetTurnAngle(const D3DXMATRIX& parent, double angle) {
    turnAngle_ = angle;
    UpdateWorld(parent);
}

const ModelMesh* CTool::GetShankMesh() const { return shank_ ? shank_->GetMesh() : nullptr; }

void CTool::Render(DrawSink& sink, const D3DXMATRIX& parent, bool setMaterial) const {
    if (record_.T_TN == 0) return;
    sink.setWorld(Multiply(world_, parent));
    if (shank_) shank_->Render(sink, setMaterial);
    if (insert_) insert_->Render(sink);
}

void CTool::ReleaseParts() {
    shank_.reset();
    insert_.reset();
}

void CTool::Clear() {
    record_.T_TN = 0;
    record_.T_TYPE = 0;
    record_.T_L = 0.0;
    record_.T_D = 0.0;
    record_.T_W = 0.0;
    record_.T_INSERT_LENGTH = 0.0;
    record_.T_INSERT_WIDTH = 0.0;
    record_.T_INSERT_R = 0.0;
    record_.T_INSERT_THICKNESS = 0.0;
    highlight_ = 0;
    offsetX_ = 0.0;
    offsetZ_ = 0.0;
    ReleaseParts();
}
