#pragma once
// CMachineWorkpiece: the stock the tool cuts, a block (CWPCube) or a cylinder
// (CWPCyclinder) standing in the vise. Origin at the centre of its bottom;
// x = machine X (width), y = machine Z (height, up), z = machine Y (length).
// Its surface is a list of faces (stock_face.h): the top tiles, then the
// walls. The controller owns it, places it every frame, cuts it at the tool
// tip (CutAt) and asks it before each motion step whether the tool would run
// into it (ContactTest). No lock of its own: every caller holds the engine
// mutex, and cutting and drawing run on the redraw thread.
#include <controllor/face_grid.h>
#include <controllor/stock_face.h>
#include <controllor/stock_shared_state.h>
#include <controllor/workpiece_info.h>
#include <engine/d3dx_types.h>

#include <memory>
#include <optional>
#include <vector>

class CClamp;
class DrawSink;

class CMachineWorkpiece {
public:
    // shared outlives the stock; the stock drops its cutting strategy when it goes.
    explicit CMachineWorkpiece(StockSharedState& shared);
    virtual ~CMachineWorkpiece();
    CMachineWorkpiece(const CMachineWorkpiece&) = delete;
    CMachineWorkpiece& operator=(const CMachineWorkpiece&) = delete;

    // Copies the descriptor, sets the half sizes and, unless sizeOnly,
    // replaces the faces. A descriptor that cannot be built (split count
    // below 1, a size or quality outside 0.001 to 100,000, a grid beyond
    // 2^26 vertices) is refused: false, and the stock stays as it
    // was. The base builds nothing.
    virtual bool Build(const WORKPIECE_INFO& info, bool sizeOnly);
    // Every stock answers true.
    virtual bool IsWorkpiece() const { return true; }
    // When built: the world matrix, then every face in list order.
    virtual void Render(DrawSink& sink);
    // Whether a step of the tool would touch the stock body: 0 no contact,
    // 1 contact (distance written), 2 the tool is already inside (distance
    // 0). axis 0 x, 1 z, 2 y; direction 1 toward smaller coordinates. The
    // base answers 0.
    virtual int ContactTest(unsigned char axis, unsigned char direction, double toolX, double toolBottom, double toolZ,
                            double originX, double originY, double originZ, double step, double& distance) const;

    void SetVise(const CClamp* vise) { vise_ = vise; }
    // World = T(vise X, vise base height, vise Y) x worktable x parent.
    void UpdatePlacement(const D3DXMATRIX& parent);
    // Measuring mode: world = rotation x offset x scaling(2) x parent.
    void UpdatePanelMatrix(const D3DXMATRIX& parent);
    // World to identity and the measuring view of panel 0 to 4.
    void SetPanel(int panel);
    // The tool in the spindle. Nothing when toolMatrix is null; otherwise
    // also replaces the shared cutting strategy (ball for type 16, flat
    // otherwise) and forgets where the last cut ended.
    void SetCutter(unsigned char toolType, const void* toolInfo, double radius, double length,
                   const D3DXMATRIX* toolMatrix);
    // Cuts at the tool tip given in machine space: 0 when the tip is not
    // below the top (or nothing is built), 2 otherwise. The cutter sweeps the
    // path from the previous tip through every point noted since, to this tip.
    int CutAt(double x, double y, double z);
    // The motion notes each tip it passes (machine space, as CutAt), under
    // the engine mutex it holds for the step, so that the next cut follows
    // the path and not the chord between two frames. Points along one
    // straight run collapse into its end; a full queue is cut at once.
    void NotePathPoint(double x, double y, double z);

    void BuildMachinedHighlight();
    void ReleaseMachinedHighlight();

    double GetHalfWidth() const { return halfWidth_; }
    double GetHalfLength() const { return halfLength_; }
    double GetGrownHalfWidth() const { return grownHalfWidth_; }
    double GetGrownHalfLength() const { return grownHalfLength_; }
    double GetCutterRadius() const { return cutterRadius_; }
    double GetCutterLength() const { return cutterLength_; }
    double GetHeight() const { return info_.height; }
    const WORKPIECE_INFO& GetInfo() const { return info_; }
    unsigned char GetToolType() const { return toolType_; }
    void SetContact(const unsigned char* contact) { contact_ = *contact != 0; }
    bool IsContact() const { return contact_; }
    bool IsBuilt() const { return built_; }
    const D3DXMATRIX& GetWorld() const { return world_; }
    const std::vector<std::unique_ptr<CSquare>>& Faces() const { return faces_; }
    // The faces of a read stock replace the current ones; it counts as new.
    void ReplaceFaces(std::vector<std::unique_ptr<CSquare>> faces);
    // The sizes and the cutter a file recorded.
    void RestoreSizes(double halfWidth, double halfLength, double grownHalfWidth, double grownHalfLength,
                      double cutterRadius, double cutterLength);

protected:
    // Whether the descriptor can be built, and the shape's grown half sizes.
    static bool Buildable(const WORKPIECE_INFO& info, double vertices);
    void SetSizes(const WORKPIECE_INFO& info, double halfWidth, double halfLength);
    // The new faces replace the old ones; the sweep starts afresh.
    void Replace(std::vector<std::unique_ptr<CSquare>> faces);

    StockSharedState& shared_;
    const CClamp* vise_ = nullptr;
    WORKPIECE_INFO info_{};
    double halfWidth_ = 0.0;
    double halfLength_ = 0.0;
    double grownHalfWidth_ = 0.0;
    double grownHalfLength_ = 0.0;
    double cutterRadius_ = 0.0;
    double cutterLength_ = 0.0;
    std::vector<std::unique_ptr<CSquare>> faces_;
    D3DXMATRIX world_;
    D3DXMATRIX parent_;
    bool built_ = false;
    bool contact_ = false;
    D3DXMATRIX panelRotation_;
    D3DXMATRIX panelScaling_;
    D3DXMATRIX panelOffset_;
    double lastTip_[3] = {-10000.0, -10000.0, -10000.0};  // y, x, z
    unsigned char toolType_ = 0;

private:
    struct Tip {
        double x, y, z;
    };
    Tip ToStock(double x, double y, double z) const;
    // Cuts the path from sweepFrom_ through the noted points to last (when
    // given); leaves sweepFrom_ at the path's end and the queue empty. True
    // when a vertex changed.
    bool CutPath(const Tip* last);

    // Where the uninterrupted cut stands; none after a cut answered 0 with
    // no path noted, a new cutter or new faces.
    std::optional<Tip> sweepFrom_;
    // The tip the last cut saw, where a noted path starts.
    std::optional<Tip> frameTip_;
    // The points passed since sweepFrom_, at most kPathCapacity.
    std::vector<Tip> path_;
    // The straight run the last noted point ends: its start and direction.
    Tip runStart_{};
    Tip runDirection_{};
    bool runOpen_ = false;
    // A cut of a full queue changed the stock since the last frame.
    bool pathContact_ = false;
};

class CWPCube : public CMachineWorkpiece {
public:
    using CMachineWorkpiece::CMachineWorkpiece;
    bool Build(const WORKPIECE_INFO& info, bool sizeOnly) override;
    int ContactTest(unsigned char axis, unsigned char direction, double toolX, double toolBottom, double toolZ,
                    double originX, double originY, double originZ, double step, double& distance) const override;
};

class CWPCyclinder : public CMachineWorkpiece {
public:
    using CMachineWorkpiece::CMachineWorkpiece;
    bool Build(const WORKPIECE_INFO& info, bool sizeOnly) override;
    int ContactTest(unsigned char axis, unsigned char direction, double toolX, double toolBottom, double toolZ,
                    double originX, double originY, double originZ, double step, double& distance) const override;
};
