// The Welmarc window's keys and messages: clicks to the keypad, soft keys
// and machine keys, PC keys through the keypad, the external key panel and
// the controller's notifications.
#include "system/welmarc_ids.h"
#include "system/welmarc_system.h"

using namespace welmarc;

void WelmarcSystem::OnCommand(int id)
{
    // The 50 ids from 510 to 559 are the keypad's, soft keys F1 to F10 included. Id 560, the first
    // machine key, fails the test and goes to the operator panel, as do picture button ids such as
    // 704.
    if (id >= kFirstKey && id < kFirstKey + 50) {
        m_keypad.OnKey(id);
        return;
    }
    m_operatorPanel.OnCommand(id);
}

void WelmarcSystem::TypeChar(QChar character)
{
    m_keypad.TypeChar(static_cast<wchar_t>(character.unicode()));
}

BOOL WelmarcSystem::PreTranslateMessage(platform::MSG* message)
{
    if (message == nullptr) return 0;
    return m_keypad.PreTranslateMessage(*message);
}

BOOL WelmarcSystem::BaseDialogPreTranslate(const platform::MSG& message)
{
    // The base takes a pointer it could write through, so it gets a copy and the caller's const
    // message stays as it was.
    platform::MSG copy = message;
    return CSystemBase::PreTranslateMessage(&copy);
}

void WelmarcSystem::OnExternalKey(unsigned char*, unsigned char* keyCode, unsigned char*, unsigned char* state)
{
    if (keyCode == nullptr || state == nullptr) return;
    m_externalKeys.OnExternalKey(*keyCode, *state);
}

LRESULT WelmarcSystem::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // For WM_COMMAND the low 16 bits of wParam hold the control id. The mask drops the
    // notification code above them.
    if (message == WM_COMMAND) {
        OnCommand(static_cast<int>(wParam & 0xFFFF));
        return 0;
    }
    // A notification reported as Done is answered with 1 and stops here. With another result the
    // message goes on to the base class.
    if (m_notifications.Handle(message, wParam, lParam) == NotifyResult::Done) return 1;
    return CSystemBase::WindowProc(message, wParam, lParam);
}

void WelmarcSystem::OnCycleStart()
{
    m_operatorPanel.OnCommand(operator_key::CycleStart);
}

void WelmarcSystem::OnFeedHold()
{
    m_operatorPanel.OnCommand(operator_key::FeedHold);
}

void WelmarcSystem::PressSoftKey(int index)
{
    m_softKeys.OnSoftKey(index);
}
