// Stand-in so that the panels link until the text facility is merged.
#include <engine/machine_texts.h>

class TextLineFont {};

CMachineTexts::CMachineTexts(RenderDevice* device) : m_pDevice(device) {}
CMachineTexts::~CMachineTexts() = default;
bool CMachineTexts::CreateD3DFont(int, bool, const wchar_t*) { return false; }
void CMachineTexts::DrawTextLine(const wchar_t*, RECT, DWORD, DWORD) {}
void CMachineTexts::Resize(int, int) {}
void CMachineTexts::OnLostDevice() {}
void CMachineTexts::OnResetDevice() {}
