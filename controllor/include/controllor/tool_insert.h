#pragma once
// The cutting part of a placed tool, built from the tool record as a swept
// mesh: the fluted body of a drill, tap or ball-end cutter, a boring bar's
// tip, an end mill's five inserts, an edge finder's ball. Tool coordinates:
// y along the axis from the holder face (0) to the tip (T_L), sections in
// the x-z plane. A CTool makes one for its type, builds it once and draws it
// every frame; the mesh does not change after the build. Used under the
// engine mutex; no lock of its own.
#include <controllor/surface_mesh.h>
#include <controllor/tool_info.h>

#include <array>

class DrawSink;

class CToolInsert {
public:
    CToolInsert() = default;
    CToolInsert(const CToolInsert&) = delete;
    CToolInsert& operator=(const CToolInsert&) = delete;
    virtual ~CToolInsert() = default;

    const ModelMesh* GetMesh() const { return builder_.GetMesh(); }
    const CSurfaceMesh& GetBuilder() const { return builder_; }
    // Draws with the insert's own material under the sink's current world.
    virtual void Render(DrawSink& sink) const;
    // Builds the mesh from the record, whose shank length is already set.
    // Only the drill kinds read the point angle.
    virtual void Build(const TOOL_INFO& record, double pointAngle) = 0;

protected:
    // Draws with culling off, for the open fluted bodies and the thin tip.
    void RenderTwoSided(DrawSink& sink) const;

    CSurfaceMesh builder_;
    int vertexCount_ = 0;
    int faceCount_ = 0;
};

using InsertColour = std::array<float, 4>;

// Two flutes turning half a turn along the insert, with a flat point.
class CToolInsertDrill : public CToolInsert {
public:
    CToolInsertDrill(double arcStep, const InsertColour& colour) : colour_(colour), arcStep_(arcStep) {}
    void Render(DrawSink& sink) const override;
    void Build(const TOOL_INFO& record, double pointAngle) override;

    double GetArcStep() const { return arcStep_; }
    const InsertColour& GetColour() const { return colour_; }

protected:
    InsertColour colour_;
    double arcStep_;
};

// A fluted body whose last seven tenths carry a thread of alternating radii.
class CToolInsertTap : public CToolInsertDrill {
public:
    CToolInsertTap();
    void Build(const TOOL_INFO& record, double pointAngle) override;
};

// Four flutes on a cylinder ending in a ball of the tool's radius.
class CToolInsertBallEndDrill : public CToolInsertDrill {
public:
    CToolInsertBallEndDrill();
    void Build(const TOOL_INFO& record, double pointAngle) override;
};

// A small trapezoid block from the bar out to the tool radius at the tip.
class CToolInsertBoring : public CToolInsert {
public:
    void Render(DrawSink& sink) const override;
    void Build(const TOOL_INFO& record, double pointAngle) override;
};

// A sphere of the tool's radius whose top touches the tip.
class CToolInsertEdgeFinder : public CToolInsert {
public:
    void Build(const TOOL_INFO& record, double pointAngle) override;
};

// Five rectangular inserts at the tip, 72 degrees apart.
class CToolInsertEndFaceMill : public CToolInsert {
public:
    void Build(const TOOL_INFO& record, double pointAngle) override;
};
