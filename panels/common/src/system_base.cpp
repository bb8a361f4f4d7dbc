/*
 * Gives a system window its default behaviour and carries external keys to it across threads. Most
 * hooks do nothing until a derived window overrides them. PostExternalKey packs four key bytes
 * into one message parameter, and WindowProc unpacks them and calls OnExternalKey when the message
 * is handled.
 */
#include <panelframe/system_base.h>

#include <platform/message.h>
#include <platform/registered_message.h>

namespace {

// Carries a key of the external panel from a foreign thread: the four bytes
// packed into wParam, so that nothing of the sender's frame is read later.
UINT ExternalKeyMessage()
{
    // The name is registered once, on first use; sender and receiver then compare the same number.
    static const UINT message = platform::RegisterWindowMessage(L"PanelFrame.ExternalKey");
    return message;
}

WPARAM PackKey(unsigned char raw, unsigned char keyCode, unsigned char extra, unsigned char state)
{
    // Each byte is widened before the shift, since a state of 0x80 shifted as an int would reach
    // the sign bit. Bytes 0x12, 0x34, 0x56 and 0x01 pack to 0x01563412, and KeyByte reads them
    // back by the same positions.
    return static_cast<WPARAM>(raw) | static_cast<WPARAM>(keyCode) << 8 | static_cast<WPARAM>(extra) << 16 |
           static_cast<WPARAM>(state) << 24;
}

unsigned char KeyByte(WPARAM packed, int index)
{
    return static_cast<unsigned char>((packed >> (8 * index)) & 0xFF);
}

}  // namespace

CSystemBase::CSystemBase(int templateId) : CPanelDialog(templateId) {}

void CSystemBase::SetTemplateId(int* id)
{
    if (id != nullptr)
        m_templateId = *id;
}
int CSystemBase::GetTemplateId() const { return m_templateId; }
// With no program view, ImportProgramIntoEditor shows its warning and leaves the program alone.
QWidget* CSystemBase::GetProgramView() { return nullptr; }
bool CSystemBase::IsProgramOpenForEdit() { return false; }
// The caller's strings stay as they were passed in.
void CSystemBase::GetCurrentProgram(std::wstring&, std::wstring&) {}
void CSystemBase::OnPowerOff() {}
void CSystemBase::OnPowerOn() {}
void CSystemBase::OnModeChanged(int*) {}
void CSystemBase::ReloadProgramText() {}
void CSystemBase::OnCycleStart() {}
void CSystemBase::OnFeedHold() {}
void CSystemBase::OnExternalKey(unsigned char*, unsigned char*, unsigned char*, unsigned char*) {}
void CSystemBase::GetScreenRect(int*, int*, int*, int*) {}

bool CSystemBase::PostExternalKey(HWND window, unsigned char raw, unsigned char keyCode, unsigned char extra,
                                  unsigned char state)
{
    return platform::PostMessage(window, ExternalKeyMessage(), PackKey(raw, keyCode, extra, state), 0);
}

LRESULT CSystemBase::WindowProc(UINT message, WPARAM wParam, LPARAM)
{
    if (message == ExternalKeyMessage()) {
        unsigned char raw = KeyByte(wParam, 0);
        unsigned char keyCode = KeyByte(wParam, 1);
        unsigned char extra = KeyByte(wParam, 2);
        unsigned char state = KeyByte(wParam, 3);
        // The pointers refer to locals of this call, so a handler must copy the bytes it wants to
        // keep.
        OnExternalKey(&raw, &keyCode, &extra, &state);
    }
    return 0;
}
