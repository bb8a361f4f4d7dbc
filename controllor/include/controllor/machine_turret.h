#pragma once
// CMachineTurret: the disc magazine of tool pockets beside the spindle, with
// the spindle as one more holder (the last, number 25). It keeps which tool
// sits where, lays the pockets out on a circle about the disc centre, turns
// them, finds and exchanges tools, mounts and removes them on request, picks
// the tool under the mouse, draws everything with the pocket numbers, and
// saves and restores the assignment in the tool-in-pocket file.
//
// Numbering: holder index 0..N-1 are the pockets, N the spindle, 255 none;
// pocket number k is holder index k-1; the spindle's number is 25. Matrices
// are row-vector (p * M; A * B applies A first).
//
// No lock of its own: every change and Render run under the engine mutex.
// Message boxes are posted, never waited for.
#include <controllor/machine_holder.h>
#include <controllor/tool_info.h>
#include <engine/d3dx_types.h>
#include <engine/render_types.h>
#include <platform/wintypes.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

class CMachineSimpleMesh;
class CMachineTexts;
class DrawSink;
class ProgressiveMesh;
class ModelMesh;
class TextLookup;
class TextMeshFactory;
class ToolLibrary;

// The file under the user data folder that keeps the assignment between runs.
inline constexpr const wchar_t* kDefaultToolsFile = L"\\default_tools_On_Turret_milling.tls";

class CMachineTurret {
public:
    static constexpr unsigned char kNoHolder = 255;
    static constexpr unsigned char kSpindleNumber = 25;
    static constexpr unsigned char kMaxPockets = 24;

    // defaultToolsFile: where the assignment is read at set-up and written at
    // destruction; empty when the user data folder is unknown.
    CMachineTurret(ToolLibrary& library, const TextLookup& texts, TextMeshFactory& textMeshes,
                   std::filesystem::path defaultToolsFile);
    ~CMachineTurret();
    CMachineTurret(const CMachineTurret&) = delete;
    CMachineTurret& operator=(const CMachineTurret&) = delete;

    // Set-up, in this order.
    void SetHLMaterial(D3DMATERIAL9 material) { highlightMaterial_ = material; }
    void SetMaterial(D3DMATERIAL9 pocket, D3DMATERIAL9 holder);
    void SetMatrix(D3DXMATRIX pocketFrame, D3DXMATRIX holderFrame, D3DXMATRIX spindleFrame);
    void SetMesh(const ModelMesh* pocketMesh, const ModelMesh* holderMesh);
    // pocketCount is clamped to 1..24; discFrame must outlive the magazine.
    // The corners of the holder's box may come in either order.
    // True when the default tools file was found and read.
    bool InitToolStationMesh(int pocketCount, const D3DXMATRIX* discFrame, const D3DXVECTOR3& firstCorner,
                             const D3DXVECTOR3& secondCorner);
    // Render stops between pockets once this is raised.
    void SetQuitFlag(const std::atomic<bool>* quit) { quit_ = quit; }

    void OnFrameMove(const D3DXMATRIX& world) { parentWorld_ = world; }
    const D3DXMATRIX& GetParentWorld() const { return parentWorld_; }
    void Render(DrawSink& sink);

    // Queries.
    int GetHolderCount() const { return static_cast<int>(holders_.size()); }
    int GetPocketCount() const { return pocketCount_; }
    const ModelMesh* GetMeshPocket() const { return pocketMesh_; }
    unsigned char IsMouseOnPart() const { return mouseOnPocket_; }
    void SetMouseOnPocket(unsigned char on) { mouseOnPocket_ = on; }
    unsigned char GetNearestHolderIndex() const { return nearestIndex_; }
    void SetNearestHolderIndex(unsigned char index) { nearestIndex_ = index; }
    unsigned char GetCurrentPocket() const { return currentPocket_; }
    unsigned char GetTargetPocket() const { return targetPocket_; }
    // False for no holder; otherwise copies the record and answers whether
    // the holder is the current pocket.
    bool GetToolInfo2(int index, TOOL_INFO& out) const;
    std::int32_t GetToolNumberAt(int index) const;
    unsigned char GetToolNum(int index) const { return static_cast<unsigned char>(GetToolNumberAt(index)); }
    unsigned char GetCurrentPocketToolNumber() const;
    // False (out untouched) for no holder.
    bool GetPocketMatrix(int index, D3DXMATRIX& out) const;
    double GetToolLength(std::int32_t toolNumber) const;
    bool HasToolAtPocket() const;
    bool HasToolNumber(std::int32_t toolNumber) const;
    unsigned char GetSpindleToolNumber() const;
    unsigned char GetSpindleToolType() const;
    const TOOL_INFO& GetSpindleToolInfo() const;
    const double* GetSpindleToolDiameter() const;
    D3DXMATRIX* GetSpindleToolMountMatrix();
    D3DXMATRIX* GetSpindleToolMatrix();
    D3DXMATRIX* GetCurrentPocketMatrix();
    D3DXMATRIX* GetCurrentPocketToolMountMatrix();
    D3DXMATRIX* GetCurrentPocketToolMatrix();
    double GetSpindleToolTipHeight() const;
    double GetSpindleNoseHeight() const;
    double GetHalfHolderWidth() const { return halfHolderWidth_; }
    const CMachineHolder* GetHolder(int index) const;
    const CMachineTexts* GetPocketNumberText(int pocket) const;
    const D3DXMATRIX* GetPocketNumberMatrix(int pocket) const;

    // Changes (under the engine mutex).
    unsigned char FindToolPocket(std::int32_t toolNumber);
    bool ComputeIndexAngle(double& angle);
    void StepCurrentPocket(unsigned char direction);
    void Rotate(float angle);
    D3DXMATRIX* ExchangeSpindleTool();
    bool PutTool(int pocketNumber, const CTool& libraryTool);
    bool PutToolAt(int index, const CTool& libraryTool);
    bool RemoveTool(int index, unsigned char all);
    void RemoveToolByNumber(std::int32_t toolNumber);
    void UpdateMountedTool(const TOOL_INFO& record, std::int32_t oldToolNumber);
    D3DXMATRIX* SetSpindleToolPosition(const D3DXMATRIX* spindle);
    void SetEdgeFinderTouch(unsigned char touching);
    void SetHighlightTool(int index, unsigned char on);
    void SetNearestHighlightTool();
    // Keeps a tool mesh (taking over the mesh reference) with subsetCount
    // copies of a green material of its own; kept until the magazine goes,
    // not drawn.
    void AddToolMesh(ProgressiveMesh* mesh, DWORD subsetCount);
    std::size_t GetExtraToolMeshCount() const { return extraToolMeshes_.size(); }
    bool PickTool(POINT point, const D3DXMATRIX& pickWorld, const D3DXMATRIX& view, const D3DXMATRIX& projection,
                  int width, int height);

    // The tool-in-pocket file: one 5-byte record (tool number, station) per
    // holder. Writing replaces the file atomically; false when it failed.
    bool WriteTools(const std::filesystem::path& path) const;
    // False when the file cannot be read or is longer than a record per
    // holder (refused unread); a refused mount ends the reading.
    bool ReadTools(const std::filesystem::path& path);

private:
    struct ExtraToolMesh {
        ExtraToolMesh();
        ExtraToolMesh(ExtraToolMesh&&) noexcept;
        ~ExtraToolMesh();
        std::vector<D3DMATERIAL9> materials;  // the mesh points into them
        std::unique_ptr<CMachineSimpleMesh> mesh;
    };
    struct PocketNumber {
        std::unique_ptr<CMachineTexts> text;
        D3DXMATRIX matrix;
        float angle = 0.0f;
    };

    CMachineHolder& Spindle() { return holders_.back(); }
    const CMachineHolder& Spindle() const { return holders_.back(); }
    bool IsHolderIndex(int index) const { return index >= 0 && index < GetHolderCount(); }
    // Holder of a pocket number (1..N, or 25 the spindle); null otherwise.
    CMachineHolder* HolderOfNumber(int number);
    CMachineHolder* CurrentPocketHolder();
    D3DXMATRIX CentreTranslation() const;
    D3DXVECTOR3 DiscCentre() const;
    D3DXMATRIX NumberPlacement(float angle) const;
    void TurnPocketOffset(float angle, D3DXMATRIX& pocket) const;
    D3DXMATRIX PocketMountMatrix(const D3DXMATRIX& pocket) const;
    D3DXMATRIX SpindleMountMatrix() const;
    void PlaceSpindleTool();
    void BuildPockets();
    void BuildMountedTool(CMachineHolder& holder);
    // Mounts into the holder without any check (PutTool and PutToolAt).
    void Mount(CMachineHolder& holder, const CTool& libraryTool);
    void PostBox(const wchar_t* key) const;

    ToolLibrary& library_;
    const TextLookup& texts_;
    TextMeshFactory& textMeshes_;
    std::filesystem::path defaultToolsFile_;
    const std::atomic<bool>* quit_ = nullptr;

    D3DXMATRIX numberRotation_;
    D3DXMATRIX numberOffset_;
    D3DXMATRIX numberScale_;
    D3DXMATRIX parentWorld_;
    const D3DXMATRIX* discFrame_ = nullptr;
    D3DXMATRIX holderFrame_;
    D3DXMATRIX pocketFrame_;
    D3DXMATRIX spindleFrame_;
    const ModelMesh* pocketMesh_ = nullptr;
    const ModelMesh* holderMesh_ = nullptr;
    D3DMATERIAL9 pocketMaterial_{};
    D3DMATERIAL9 holderMaterial_{};
    D3DMATERIAL9 highlightMaterial_{};
    D3DXVECTOR3 firstCorner_{};
    D3DXVECTOR3 secondCorner_{};
    double halfHolderWidth_ = 0.0;
    unsigned char mouseOnPocket_ = 0;
    unsigned char edgeFinderTouch_ = 0;
    std::vector<CMachineHolder> holders_;
    unsigned char targetPocket_ = 0;
    unsigned char currentPocket_ = 13;
    unsigned char pocketCount_ = kMaxPockets;
    unsigned char nearestIndex_ = 13;
    std::vector<PocketNumber> numbers_;
    std::vector<ExtraToolMesh> extraToolMeshes_;
};
