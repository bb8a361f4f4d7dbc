#pragma once
// CMachineHolder: one holder of the tool magazine, a pocket of the disc or
// the spindle. Besides its tool it keeps where the pocket sits, where the
// holder body and its tool are mounted, and whether the mouse marked it.
// Copied whole (tool, matrices, mark); copies share the tool's parts.
#include <controllor/tool_holder.h>
#include <engine/d3dx_types.h>

class CMachineHolder : public CToolHolder {
public:
    CMachineHolder();
    CMachineHolder(const CMachineHolder&) = default;
    CMachineHolder& operator=(const CMachineHolder&) = default;
    ~CMachineHolder() override = default;

    D3DXMATRIX pocketMatrix;     // only its translation moves once set up
    D3DXMATRIX toolMountMatrix;  // where the holder body is drawn and the tool carried
    unsigned char highlightMark = 0;
};
