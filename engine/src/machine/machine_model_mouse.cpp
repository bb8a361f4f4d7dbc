// The render window's messages: what each button, move, wheel, size and
// session message does to the scene, and which hooks it calls with or
// without the engine mutex.
#include <engine/machine_model.h>
#include <engine/window_services.h>

#include <cfloat>
#include <mutex>

namespace {

// The distance a search starts with and still holds when nothing was hit. It must equal the
// constant of the same name in the picking code, because the hover branch compares the result with
// it exactly.
constexpr float kNoHit = FLT_EPSILON;

// The macros sign-extend each half, so a captured drag that leaves the window to the left or top
// gives negative coordinates instead of values near 65535.
POINT pointOf(LPARAM lParam) { return POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}; }

// The window's services are optional: a host without a real window (tools,
// tests) still gets the scene's side of every message.
void setCapture(WindowServices* services) {
    if (services) services->SetCapture();
}
void releaseCapture(WindowServices* services) {
    if (services) services->ReleaseCapture();
}
void setCursor(WindowServices* services, StandardCursor cursor) {
    if (services) services->SetCursor(cursor);
}

}  // namespace

// Before the device exists the message is dropped without touching the scene. The result is 1 in
// every case, whether or not the message was used.
LRESULT CMachineModel::HandleMessages(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!m_bDeviceCreated) return 1;
    WindowServices* const services = FindWindowServices(window);
    const POINT point = pointOf(lParam);
    float distance = kNoHit;
    switch (message) {
        case WM_LBUTTONDOWN: {
            // In host mouse mode a left press does nothing here: no capture, no picking and no
            // drag.
            if (m_bHostMouseMode) break;
            if (!m_bMouseOverPanel && !m_bSubObject) setCursor(services, StandardCursor::Drag);
            // Capture keeps moves and the button release coming to this window when the cursor
            // leaves it during the drag.
            setCapture(services);
            // OnModelEventClick reads this flag to choose between the hover rule and the press
            // rule for searching frames, so it is set before MouseClick.
            m_bHovering = false;
            {
                // The block ends before SetMeshTip and OnBegin, which lock the engine mutex
                // themselves, and before the button hook, which runs without it.
                std::lock_guard lock(*GetMutex());
                // While a sub-object is active the node from the earlier click stays selected.
                if (!m_bSubObject) m_pClickedNode = MouseClick(point, distance);
                if (m_PickingMode == 4) {
                    float second = kNoHit;
                    m_bTakenBySubclass = OnDisplayFrameName(distance, second, point);
                }
                // When the subclass took the point, the picked frame is cleared along with the
                // node, so SetMeshTip and HitObject do not act on it.
                if (m_bTakenBySubclass && m_pClickedNode) {
                    m_pClickedNode->pPickedFrame = nullptr;
                    m_pClickedNode = nullptr;
                }
                if (m_PickingMode == 4 && m_pClickedNode) HitObject(m_pClickedNode->pPickedFrame);
            }
            SetMeshTip(point);
            OnObjectButtonDown(m_pClickedNode, point, m_szTip);
            OnBegin(point.x, point.y);
            break;
        }
        case WM_LBUTTONUP:
            releaseCapture(services);
            OnObjectButtonUp(m_pClickedNode, point, m_szTip);
            OnEnd();
            break;
        // Windows sends this in place of the second button-down, so the drag for the second press
        // has to be started here as well. The double-click hook runs under the mutex, unlike the
        // press and release hooks.
        case WM_LBUTTONDBLCLK:
            m_bHovering = false;
            {
                std::lock_guard lock(*GetMutex());
                m_pClickedNode = MouseClick(point, distance);
                if (m_pClickedNode) OnObjectDbClicked(m_pClickedNode, point, m_szTip);
            }
            m_bSubObject = CheckSubObject();
            OnBegin(point.x, point.y);
            break;
        case WM_MBUTTONDOWN:
            setCursor(services, StandardCursor::SizeAll);
            [[fallthrough]];
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_MBUTTONDBLCLK: {
            setCapture(services);
            std::lock_guard lock(*GetMutex());
            // Button 1, where OnBegin passes 0. For 1, OnModelEventBegin just stores the point and
            // starts no arcball drag.
            ButtonBegin(point, 1);
            // The starting point that TranslateCamera is given when the middle button is dragged.
            m_ptLast = point;
            m_pClickedNode = MouseClick(point, distance);
            break;
        }
        case WM_RBUTTONUP:
        case WM_MBUTTONUP:
            releaseCapture(services);
            OnEnd();
            break;
        case WM_CAPTURECHANGED:
            // lParam is the window that gains the capture. If it is this one, nothing was lost and
            // the drag goes on. Ending a drag twice is harmless, since OnEnd just clears a flag.
            if (reinterpret_cast<HWND>(lParam) != window) {
                releaseCapture(services);
                OnEnd();
            }
            break;
        case WM_MOUSEMOVE:
            OnMouseMoveMessage(services, wParam, point);
            break;
        case WM_MOUSEWHEEL:
            OnWheelMessage(GET_WHEEL_DELTA_WPARAM(wParam));
            break;
        case WM_SIZE: {
            std::lock_guard lock(*GetMutex());
            // The size is ignored while the device is lost.
            if (!m_bDeviceLost) Resize(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            break;
        }
        case WM_WTSSESSION_CHANGE:
            if (wParam == WTS_CONSOLE_CONNECT || wParam == WTS_SESSION_UNLOCK) {
                {
                    // Device recovery runs under the mutex and is finished before the hook hears
                    // that the session is back; the hook itself is called unlocked.
                    std::lock_guard lock(*GetMutex());
                    ProcessDeviceLost();
                }
                OnWTSsessionChange(true);
            } else if (wParam == WTS_CONSOLE_DISCONNECT || wParam == WTS_SESSION_LOCK) {
                OnWTSsessionChange(false);
            }
            break;
        default:
            break;
    }
    return 1;
}

void CMachineModel::OnMouseMoveMessage(WindowServices* services, WPARAM wParam, POINT point) {
    // The buttons are tested in a fixed order, so with left and middle both held the move counts
    // as a left drag.
    if (wParam & MK_LBUTTON) {
        if (m_bMouseOverPanel || m_bHostMouseMode) return;
        if (m_bSubObject) {
            OnObjectMouseMove(m_pClickedNode, point, m_szTip);
            return;
        }
        std::lock_guard lock(*GetMutex());
        // A drag that began on empty space falls back to the first top-level node.
        if (!m_pClickedNode) m_pClickedNode = FirstTopLevelNode();
        OnMouseMove(point);
        // A node that may not rotate by itself passes the turn to the first top-level node.
        MeshRotate(m_pClickedNode && m_pClickedNode->bRotatable ? m_pClickedNode : FirstTopLevelNode(), point);
        return;
    }
    if (wParam & MK_MBUTTON) {
        std::lock_guard lock(*GetMutex());
        TranslateCamera(point.x, point.y, m_ptLast);
        return;
    }
    if (wParam & MK_RBUTTON) return;

    // From here on no button of the three is held, and the hover rule applies to the search in
    // OnModelEventClick.
    m_bHovering = true;
    float distance = kNoHit;
    float second = kNoHit;
    {
        std::lock_guard lock(*GetMutex());
        m_pClickedNode = MouseClick(point, distance);
        m_bTakenBySubclass = OnDisplayFrameName(distance, second, point);
        OnMouseMove(point);
        if (m_bTakenBySubclass && m_pClickedNode) {
            m_pClickedNode->pPickedFrame = nullptr;
            m_pClickedNode = nullptr;
        }
        // Unlike a press in mode 4, this passes null too, so HitObject also hears when the cursor
        // is over nothing.
        if (m_PickingMode == 3) HitObject(m_pClickedNode ? m_pClickedNode->pPickedFrame : nullptr);
    }
    SetMeshTip(point);
    if (m_bMouseOverPanel) return;
    // A distance still equal to kNoHit means no hit, and then OnSetCursor is not asked. If the
    // hook returns true, the arrow is not set over its choice.
    if (distance != kNoHit && OnSetCursor(m_pClickedNode, point, m_szTip)) {
        if (services) services->ClearClassCursor();
    } else {
        setCursor(services, StandardCursor::Arrow);
    }
}

void CMachineModel::OnWheelMessage(int delta) {
    std::lock_guard lock(*GetMutex());
    if (!m_bHostMouseMode) {
        MoveCamera(static_cast<float>(delta));
        return;
    }
    if (!FirstTopLevelNode()) return;
    // Half a step a notch, in floating point, so that single notches count.
    const float sum = m_fScale + static_cast<float>(delta) / 240.0f;
    // One notch is 120, which adds 0.5: 1.5 becomes 2.0. A sum below 1 is raised to 1, while a sum
    // at or above m_fMaxScale leaves the scale unchanged: with a maximum of 3, a notch up from 2.8
    // gives 3.3 and the scale stays 2.8.
    if (sum < 1.0f)
        m_fScale = 1.0f;
    else if (sum < m_fMaxScale)
        m_fScale = sum;
    ScaleFirstNode();
}
