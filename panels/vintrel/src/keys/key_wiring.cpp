// The window's keys connected to their handler, and the gate that keeps
// clicks from the keys while the panel's power is off (only emergency stop
// and the power keys work then).
#include "system/vintrel_ids.h"
#include "system/vintrel_sys.h"

#include <panelframe/control_id.h>

#include <QEvent>

#include <set>

using namespace vintrel;

namespace {

// Keys the window's set-up already connects.
const std::set<int>& ConnectedBySetup()
{
    static const std::set<int> ids = {kEmergencyButton, kPowerOnButton, kPowerOffButton, kPosKey, kPrgKey,
                                      kOftKey,          kParKey,        kGraKey,         kSetKey, kIndKey,
                                      kJogKey,          kX1000Key};
    return ids;
}

class PowerOffClickGate : public QObject {
public:
    PowerOffClickGate(const CVintrelSYS& window, QObject* parent) : QObject(parent), m_window(window) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: return !m_window.PanelPowerOn();
        default: return false;
        }
    }

private:
    const CVintrelSYS& m_window;
};

}  // namespace

void CVintrelSYS::ConnectOperatorKeys()
{
    auto* gate = new PowerOffClickGate(*this, this);
    auto wire = [this, gate](QAbstractButton* button) {
        const int controlId = panelframe::ControlId(button);
        if (controlId != kEmergencyButton && controlId != kPowerOnButton && controlId != kPowerOffButton)
            button->installEventFilter(gate);
        if (!ConnectedBySetup().contains(controlId))
            QObject::connect(button, &QAbstractButton::clicked, this, [this, controlId] { OnCommand(controlId); });
    };
    for (CCtrlButtonCustom* key : m_panelKeys)
        if (key != nullptr) wire(key);
    for (const auto& [controlId, button] : m_bitmapButtons)
        if (button != nullptr) wire(button);
}
