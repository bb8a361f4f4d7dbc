#pragma once
// CToolHolder: carries one placed tool. It knows where in its own
// coordinates the tool sits (a length offset scaled by the tool's place
// ratio, and a side offset), stamps its number into the tool's station and
// passes placement, drawing and queries through to the tool. The magazine's
// pockets and spindle derive from it. Copying a holder copies its tool,
// which shares the shank and insert with the original. No lock: holders are
// changed and drawn under the engine mutex.
#include <controllor/tool.h>

class CToolHolder {
public:
    CToolHolder(double sideOffset, double lengthOffset, double placeRatio);
    CToolHolder(const CToolHolder&) = default;
    CToolHolder& operator=(const CToolHolder&) = default;
    virtual ~CToolHolder() = default;

    // The tool's local matrix := translation (side offset, length offset * place ratio, 0).
    void ResetPlacement();
    // Takes the record's place ratio, resets the placement, copies the record
    // into the tool and stamps the holder number as its station. Nothing is
    // built: Place does that.
    void SetToolInfo(const TOOL_INFO& record);
    void SetTool(const CTool& libraryTool) { SetToolInfo(*libraryTool.GetToolInfo()); }
    void Place(double toolOffset) { tool_.Place(toolOffset); }
    void SetTurnAngle(const D3DXMATRIX& parent, double angle) { tool_.SetTurnAngle(parent, angle); }
    void Update(const D3DXMATRIX& parent) { tool_.UpdateWorld(parent); }
    void Render(DrawSink& sink, const D3DXMATRIX& parent, bool setMaterial) const {
        tool_.Render(sink, parent, setMaterial);
    }

    // Keeps the low byte.
    void SetHolderNumber(int number) { holderNumber_ = static_cast<unsigned char>(number); }
    unsigned char GetHolderNumber() const { return holderNumber_; }

    std::int32_t GetToolNumber() const { return tool_.GetToolNumber(); }
    unsigned char GetStationNumber() const { return tool_.GetStationNumber(); }
    unsigned char GetToolType() const { return tool_.GetType(); }
    TOOL_INFO* GetToolInfo() { return tool_.GetToolInfo(); }
    const TOOL_INFO* GetToolInfo() const { return tool_.GetToolInfo(); }
    D3DXMATRIX* GetToolWorldMatrix() { return tool_.GetWorldMatrix(); }
    double* GetTurnAngle() { return tool_.GetTurnAngle(); }
    const ModelMesh* GetShankMesh() const { return tool_.GetShankMesh(); }
    void SetHighlight(unsigned char highlight) { tool_.SetHighlight(highlight); }
    void CopyToolWorldMatrix(const CToolHolder& other) { tool_.SetWorldMatrix(*other.tool_.GetWorldMatrix()); }
    void ReleaseParts() { tool_.ReleaseParts(); }
    // Empties the tool; the place ratio, the offsets and the holder number stay.
    void Clear() { tool_.Clear(); }

    CTool& GetTool() { return tool_; }
    const CTool& GetTool() const { return tool_; }
    double GetPlaceRatio() const { return placeRatio_; }

private:
    CTool tool_;
    double placeRatio_;
    double sideOffset_;
    double lengthOffset_;
    unsigned char holderNumber_ = 0;
};
