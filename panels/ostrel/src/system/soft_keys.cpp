// The seven soft-key buttons under the screen: a dark face picture with the
// label the status strip shows above them; a click is the window's command
// of that control.
#include "system/ostrel_system.h"
#include "system/screen_fonts.h"

#include <panelframe/control_id.h>
#include <panelframe/plain_control.h>

namespace {

constexpr UINT kSoftKeyPicture = 1214;

}  // namespace

void OstrelSystem::CreateSoftKeys()
{
    for (int index = 0; index < static_cast<int>(m_softKeys.size()); ++index) {
        const int controlId = kSoftKeyPrevious + index;
        auto button = std::make_unique<CCtrlButtonCustom>(this);
        panelframe::SetControlId(button.get(), controlId);
        panelframe::TagAsPlainControl(button.get());
        QObject::connect(button.get(), &QAbstractButton::clicked, this, [this, controlId] { OnCommand(controlId); });
        m_softKeys[static_cast<size_t>(index)] = std::move(button);
    }
}

void OstrelSystem::StyleSoftKeys()
{
    m_pictureStreams.Add(kSoftKeyPicture);
    const COLORREF face = RGB(68, 69, 73);
    for (const auto& button : m_softKeys) {
        button->SetFonts(&PluginScreenFonts().arial, nullptr);
        button->SetColors(face, face, face, 0);
        button->SetPngStream(m_pictureStreams.GetStream(kSoftKeyPicture));
    }
    m_softKeys.front()->SetCaption(QString(QChar(0x25C4)));
    m_softKeys.back()->SetCaption(QString(QChar(0x25BA)));
}
