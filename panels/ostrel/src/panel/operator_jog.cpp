// The jog keys of the operator panel move the selected axis while a mouse
// button holds them: they act on the mouse messages themselves (as the host
// hands them on before dispatching), not on the click, which comes only at
// the release.
#include "panel/operator_panel_ids.h"
#include "panel/ostrel_control.h"

#include <controllor/con.h>
#include <platform/qt/qt_dispatcher.h>

using namespace ostrel::panel_id;

BOOL OstrelControl::PreTranslateMessage(platform::MSG* message)
{
    if (message == nullptr)
        return 1;
    switch (message->message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: {
        if (conGetController() == nullptr)
            return 0;
        const QObject* target = message->hwnd != nullptr ? platform::qt::objectOf(message->hwnd) : nullptr;
        if (target == nullptr)
            return 1;
        if (target == Key(kJogPlus) || target == Key(kJogMinus)) {
            conOnTravelAxis(conGetCurAxis(), target == Key(kJogPlus) ? 0 : 1);
            m_jogButton = message->message;
        }
        return 1;
    }
    case WM_LBUTTONUP:
        if (conGetController() == nullptr)
            return 0;
        conStopTravelAxis(1);
        m_jogButton = 0;
        return 1;
    case WM_RBUTTONUP:
        // A jog the right button started stops when that button is let go.
        if (m_jogButton != WM_RBUTTONDOWN)
            return 1;
        m_jogButton = 0;
        if (conGetController() == nullptr)
            return 0;
        conStopTravelAxis(1);
        return 1;
    default: return 1;
    }
}
