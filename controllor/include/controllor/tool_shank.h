#pragma once
// The part of a placed tool between the holder face and the insert: a
// drill's body, an end mill's clamping body with its cone and fluted cutter
// body, a boring bar, an edge finder's body with its probe stem and touch
// pads. Its build decides the shank length and writes it into the record it
// is given; the insert then starts there. Its body mesh is the one the
// magazine picks with the mouse. Tool coordinates as for the inserts. Used
// under the engine mutex; no lock of its own.
#include <controllor/surface_mesh.h>
#include <controllor/tool_info.h>

class DrawSink;

class CToolShank {
public:
    CToolShank() = default;
    CToolShank(const CToolShank&) = delete;
    CToolShank& operator=(const CToolShank&) = delete;
    virtual ~CToolShank() = default;

    // With setMaterial the body's own material, otherwise the sink's current
    // one (the magazine draws a highlighted tool that way).
    virtual void Render(DrawSink& sink, bool setMaterial) const;
    // Builds the mesh and writes the shank length into the record. value is
    // not read by any kind.
    virtual void Build(TOOL_INFO& record, double value) = 0;
    const ModelMesh* GetMesh() const { return body_.GetMesh(); }
    const CSurfaceMesh& GetBody() const { return body_; }

protected:
    CSurfaceMesh body_;
    int vertexCount_ = 0;
    int faceCount_ = 0;
};

class CToolShankHorizontal : public CToolShank {};

// A ten-sided prism from the holder face over 0.45 of the tool length, of
// the tool's radius or of a fixed one.
class CToolShankDrill : public CToolShankHorizontal {
public:
    CToolShankDrill(bool fixedRadius, double radius) : radius_(radius), fixedRadius_(fixedRadius) {}
    void Build(TOOL_INFO& record, double value) override;

    bool HasFixedRadius() const { return fixedRadius_; }
    double GetFixedRadius() const { return radius_; }

private:
    double radius_;
    bool fixedRadius_;
};

// A prism over 0.55 of the tool length, or none when the ball would not fit.
class CToolShankBallEndDrill : public CToolShankHorizontal {
public:
    void Build(TOOL_INFO& record, double value) override;
};

// The drill body, then the bar of 0.6 of the radius up to the tip.
class CToolShankBoring : public CToolShankDrill {
public:
    CToolShankBoring() : CToolShankDrill(false, 0.0) {}
    void Build(TOOL_INFO& record, double value) override;
};

// The body of radius 12 with a probe stem, and four touch pads that turn
// green while the probe touches the stock.
class CToolShankEdgeFinder : public CToolShankDrill {
public:
    CToolShankEdgeFinder(bool fixedRadius, double radius) : CToolShankDrill(fixedRadius, radius) {}
    void Render(DrawSink& sink, bool setMaterial) const override;
    void Build(TOOL_INFO& record, double value) override;
    // Only the pads' colour changes; their mesh's generation rises.
    void SetTouch(bool touching);
    const CSurfaceMesh& GetPads() const { return pads_; }

private:
    CSurfaceMesh pads_;
    int padVertexCount_ = 0;
    int padFaceCount_ = 0;
};

// The clamping body of radius 15, a cone down to the cutter, and the cutter
// body with five teeth, drawn with culling off.
class CToolShankEndFaceMill : public CToolShankDrill {
public:
    CToolShankEndFaceMill(bool fixedRadius, double radius) : CToolShankDrill(fixedRadius, radius) {}
    void Render(DrawSink& sink, bool setMaterial) const override;
    void Build(TOOL_INFO& record, double value) override;
};
