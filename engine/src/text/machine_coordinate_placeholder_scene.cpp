// Stand-in so that the scene links before the axis triad lands; draws nothing.
#include <engine/machine_coordinate.h>

CMachineCoordinate::CMachineCoordinate(RenderDevice* device) : m_pDevice(device) {}
CMachineCoordinate::~CMachineCoordinate() = default;
void CMachineCoordinate::Render(const D3DXMATRIX&, const D3DXMATRIX&, const D3DXMATRIX&) {}
void CMachineCoordinate::SetText(const int&, const wchar_t*) {}
