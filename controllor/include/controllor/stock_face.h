#pragma once
// The faces of a stock. Each face is one tile of its surface: a regular grid
// whose CPU truth is its FACE_GRID plus one float height per grid vertex, in
// vertex order (walls: the top and the bottom height of each column). Every
// other vertex attribute is derived on demand: x and z from the grid, normals
// from neighbouring heights, colour from the machined rule (a top triangle
// that is not flat, or lies below the face's top).
//
// A tile starts as one cell and is refined to cells of the stock's quality
// when the cutter first overlaps it. The engine gets a read-only view per
// face (View); the view's dirty rows are the heights changed since the last
// view was taken. No lock: callers hold the engine mutex.
#include <controllor/face_grid.h>
#include <engine/stock_face_view.h>

#include <cstdint>
#include <vector>

class CIntersection;
struct CutterSweep;
struct StockSharedState;

class CSquare {
public:
    // A block top tile.
    CSquare() : CSquare(0, StockFaceView::Layout::TopGrid) {}
    virtual ~CSquare() = default;

    // Overlap of the rectangle with the face (touching counts).
    virtual bool ClipRect(double xMin, double xMax, double zMin, double zMax, double& outXMin, double& outZMin,
                          double& outXMax, double& outZMax) const;
    // Sets the grid up at (x - halfX, z - halfZ) and lays it flat at top;
    // false (and no triangles) when the grid would be too large.
    bool Build(double sizeZ, double sizeX, double top, double x, double z, double halfZ, double halfX,
               double quality, bool refine);
    // Refines to cells of the quality and lays the grid flat at its top;
    // false when the grid would be too large (the face then stays as it was).
    bool Refine();

    // Lowers the vertices that the sweep reaches, visiting only those inside
    // the sweep's rectangle; refines first. True when a vertex changed.
    bool Cut(const CIntersection& strategy, const CutterSweep& sweep);
    // The same result, evaluated on every vertex: the reference the clipped
    // cut is checked against.
    bool CutEveryVertex(const CIntersection& strategy, const CutterSweep& sweep);

    // The vertex records and triangles in draw order, for files, picking and
    // tests.
    std::vector<_MODEL_VERTEX> ExpandVertices(const StockSharedState& shared) const;
    std::vector<CFace> ExpandTriangles() const;
    // Position of vertex k.
    void VertexPosition(int k, float& x, float& z) const;
    // Whether a triangle is flat: its second and third heights within
    // FLT_EPSILON of its first.
    static bool IsFlat(float y0, float y1, float y2);

    // Measuring mode: collects the triangles with a vertex below the top.
    void BuildMachinedHighlight();
    void ReleaseMachinedHighlight();
    bool IsHighlighted() const { return highlighted_; }
    const std::vector<std::uint32_t>& HighlightTriangles() const { return highlight_; }

    // The engine's view; clears the dirty rows.
    StockFaceView View(const StockSharedState& shared);

    // Replaces grid and heights wholesale (reading a file); false and nothing
    // changed when they do not fit each other.
    bool Assign(const FACE_GRID& grid, std::vector<float> heights);

    void SetTile(int column, int row) {
        grid_.tileColumn = column;
        grid_.tileRow = row;
    }
    int Kind() const { return kind_; }  // 0 top, 1 wall
    double Span() const { return span_; }
    double Step() const { return step_; }
    const FACE_GRID& Grid() const { return grid_; }
    const std::vector<float>& Heights() const { return heights_; }
    StockFaceView::Layout Layout() const { return layout_; }
    std::uint64_t Generation() const { return generation_; }

protected:
    CSquare(int kind, StockFaceView::Layout layout, double span = 0.0)
        : kind_(kind), span_(span), layout_(layout) {}

    virtual void PrepareGrid() {}
    // Whether the cell's triangles are drawn (a circular tile drops cells
    // wholly outside its circle).
    virtual bool CellDrawn(int /*i*/, int /*j*/) const { return true; }

    int kind_;
    double span_;
    double step_ = 0.0;
    FACE_GRID grid_;

private:
    // Sets the counts, lays the heights flat and starts a new generation.
    bool Fill();
    bool IsWall() const { return kind_ == 1; }
    bool VertexUsed(int i, int j) const;
    // Positions of a cylinder wall's pairs.
    std::vector<float> ArcPairs() const;
    template <bool Clipped>
    bool CutGrid(const CIntersection& strategy, const CutterSweep& sweep);
    template <bool Clipped>
    bool CutWall(const CIntersection& strategy, const CutterSweep& sweep);
    void MarkDirty(int row);

    StockFaceView::Layout layout_;
    std::vector<float> heights_;
    std::vector<std::uint32_t> highlight_;
    bool highlighted_ = false;
    StockFaceIdentity identity_;
    std::uint64_t generation_ = 1;
    int dirtyBegin_ = 0;
    int dirtyEnd_ = 0;
};

// A cylinder top tile.
class CCircularFace : public CSquare {
public:
    CCircularFace() : CSquare(0, StockFaceView::Layout::CircularTop) {}

protected:
    bool CellDrawn(int i, int j) const override;
};

// A quarter of the cylinder's wall: vertex pairs along an arc.
class CSideFace : public CSquare {
public:
    explicit CSideFace(double span) : CSquare(1, StockFaceView::Layout::ArcWall, span) {}
    bool ClipRect(double xMin, double xMax, double zMin, double zMax, double& outXMin, double& outZMin,
                  double& outXMax, double& outZMax) const override;

protected:
    void PrepareGrid() override;
};

// The block's walls at x = -half width, x = +half width, z = -half length
// and z = +half length.
class CSquareLeft : public CSquare {
public:
    CSquareLeft() : CSquare(1, StockFaceView::Layout::WallLeft) {}
};
class CSquareRight : public CSquare {
public:
    CSquareRight() : CSquare(1, StockFaceView::Layout::WallRight) {}
};
class CSquareFront : public CSquare {
public:
    CSquareFront() : CSquare(1, StockFaceView::Layout::WallFront) {}
};
class CSquareBack : public CSquare {
public:
    CSquareBack() : CSquare(1, StockFaceView::Layout::WallBack) {}
};
