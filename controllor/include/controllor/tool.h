#pragma once
// CTool: one tool record with, for a tool in a magazine holder, its placement
// matrices and its procedural shank and insert. The tool library keeps one
// per entry with the record only; each holder keeps one that is placed,
// built and drawn. Copies of a tool share its shank and insert: the magazine
// exchanges and reads holders through temporary copies. A part is freed
// once, when its last owner lets go (Build, ReleaseParts, Clear or the
// owner's end). Matrices are row-vector: p * M, A * B applies A first. No
// lock: holders are used under the engine mutex.
#include <controllor/material_mesh.h>
#include <controllor/tool_info.h>
#include <controllor/tool_insert.h>
#include <controllor/tool_shank.h>
#include <engine/d3dx_types.h>

#include <memory>

class DrawSink;

class CTool {
public:
    CTool();
    CTool(const CTool&) = default;
    CTool& operator=(const CTool&) = default;
    virtual ~CTool() = default;

    // Copies the record; nothing is rebuilt.
    void SetToolInfo(const TOOL_INFO& record) { record_ = record; }
    TOOL_INFO* GetToolInfo() { return &record_; }
    const TOOL_INFO* GetToolInfo() const { return &record_; }
    std::int32_t GetToolNumber() const { return record_.T_TN; }
    unsigned char GetStationNumber() const { return record_.T_SN; }
    unsigned char GetType() const { return record_.T_TYPE; }
    bool IsHorizontal() const { return record_.T_Horizontal != 0; }
    // Keeps the low byte.
    void SetStationNumber(int station) { record_.T_SN = static_cast<unsigned char>(station); }
    void ClearStationNumber() { record_.T_SN = 0; }

    // Local matrix := translation (x, y, z).
    void SetLocalTranslation(double x, double y, double z);
    const D3DXMATRIX& GetLocalMatrix() const { return local_; }
    // Sets the offsets for the tool's type, moves the local matrix by them
    // (relative to where it is) and builds the parts from the tool's record.
    void Place(double toolOffset);
    double GetOffsetX() const { return offsetX_; }
    double GetOffsetZ() const { return offsetZ_; }
    // Releases the parts, then makes and builds new ones for the record's
    // type; the shank length lands in the record. Other types get no parts.
    virtual void Build(TOOL_INFO& record);

    // World := [quarter turn about z when horizontal] * local * turn about x * parent.
    void UpdateWorld(const D3DXMATRIX& parent);
    void SetTurnAngle(const D3DXMATRIX& parent, double angle);
    double* GetTurnAngle() { return &turnAngle_; }
    // Writable: the magazine places the spindle tool through it.
    D3DXMATRIX* GetWorldMatrix() { return &world_; }
    const D3DXMATRIX* GetWorldMatrix() const { return &world_; }
    void SetWorldMatrix(const D3DXMATRIX& world) { world_ = world; }

    void SetHighlight(unsigned char highlight) { highlight_ = highlight; }
    unsigned char GetHighlight() const { return highlight_; }

    // The shank's body mesh, which the magazine picks on; null without one.
    const ModelMesh* GetShankMesh() const;
    const std::shared_ptr<CToolShank>& GetShank() const { return shank_; }
    const std::shared_ptr<CToolInsert>& GetInsert() const { return insert_; }
    const CMaterialMesh& GetMesh() const { return mesh_.mesh; }

    // Nothing for tool number 0; otherwise world := world matrix * parent,
    // then the shank (with its own material when setMaterial) and the insert
    // (always with its own).
    virtual void Render(DrawSink& sink, const D3DXMATRIX& parent, bool setMaterial) const;

    void ReleaseParts();
    // Number, type and sizes 0, highlight and offsets 0, parts released; the
    // station, the place ratio, the turn angle and the matrices stay.
    void Clear();

private:
    // The tool's own material mesh is never filled or drawn here; a copy
    // gets an empty one with the same material.
    struct OwnMesh {
        OwnMesh() = default;
        OwnMesh(const OwnMesh& other) { mesh.material = other.mesh.material; }
        OwnMesh& operator=(const OwnMesh& other) {
            mesh.material = other.mesh.material;
            return *this;
        }
        CMaterialMesh mesh;
    };

    OwnMesh mesh_;
    D3DXMATRIX local_;
    D3DXMATRIX world_;
    double turnAngle_ = 0.0;
    double offsetX_ = 0.0;
    double offsetZ_ = 0.0;
    unsigned char highlight_ = 0;
    TOOL_INFO record_;
    std::shared_ptr<CToolShank> shank_;
    std::shared_ptr<CToolInsert> insert_;
};
