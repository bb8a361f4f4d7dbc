// The keys on the system window: the MDI keypad's picture buttons and the
// seven soft-key buttons under the screen (a dark face picture with the
// label the status strip shows above them). A click is the window's command
// of that control.
#include "system/ostrel_system.h"
#include "system/screen_fonts.h"

#include "keypad/keypad_buttons.h"

#include <panelframe/bitmap_button_ex.h>
#include <panelframe/control_id.h>

#include <algorithm>

namespace {

constexpr UINT kSoftKeyPicture = 1214;

}  // namespace

void OstrelSystem::CreateKeys()
{
    ostrel::keypad::KeypadButtons buttons =
        ostrel::keypad::CreateKeypadButtons(this, [this](int controlId) { OnCommand(controlId); });
    m_keys = std::move(buttons.keys);
    std::copy_n(buttons.softKeys.begin(), std::min(buttons.softKeys.size(), m_softKeys.size()), m_softKeys.begin());
}

void OstrelSystem::StyleKeys()
{
    // The template gives every key the same cell; a key shows its picture
    // whole.
    for (CBitmapButtonEx* key : m_keys)
        key->SizeToContent();
    m_pictureStreams.Add(kSoftKeyPicture);
    const COLORREF face = RGB(68, 69, 73);
    for (CCtrlButtonCustom* button : m_softKeys) {
        button->SetFonts(&PluginScreenFonts().arial, nullptr);
        button->SetColors(face, face, face, 0);
        button->SetPngStream(m_pictureStreams.GetStream(kSoftKeyPicture));
    }
    m_softKeys.front()->SetCaption(QString(QChar(0x25C4)));
    m_softKeys.back()->SetCaption(QString(QChar(0x25BA)));
}

CBitmapButtonEx* OstrelSystem::KeypadKey(int controlId) const
{
    const auto found = std::find_if(m_keys.begin(), m_keys.end(), [controlId](const CBitmapButtonEx* key) {
        return panelframe::ControlId(key) == controlId;
    });
    return found == m_keys.end() ? nullptr : *found;
}
