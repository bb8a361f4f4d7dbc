// The mouse on the machine's doors and on the handwheel pendant: the hand
// cursor over what can be worked, the door knobs, docking the pendant, its
// two buttons, its wheel and its two knobs. The engine calls these hooks on
// the render window's thread; frames and cameras are read and turned under
// the engine mutex, which the redraw thread holds while it draws them.
#include "scene/derived_machine_model.h"

#include "controller/controller_link.h"
#include "scene/knob_rule.h"

#include <controllor/messages.h>
#include <engine/d3dx_math.h>
#include <engine/machine_mesh.h>
#include <engine/mesh_hierarchy.h>
#include <engine/picking.h>
#include <engine/window_services.h>
#include <platform/message.h>
#include <platform/notifier.h>

#include <initializer_list>
#include <mutex>

namespace {

constexpr const wchar_t* kPendantNode = L"wheelhandle";
constexpr const wchar_t* kMachineNode = L"machine";

// Frame names come from the model files in any case.
bool SameName(const wchar_t* a, const wchar_t* b) {
    // A null name matches nothing, not even another null, so callers may pass the engine's frame
    // name unchecked.
    if (!a || !b) return false;
    // Folds the letters A to Z and compares other characters exactly.
    auto fold = [](wchar_t c) { return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c; };
    for (; *a && *b; ++a, ++b)
        if (fold(*a) != fold(*b)) return false;
    // The loop stops at the end of the shorter name; both must have ended there, so "wheel" does
    // not match "wheelhandle".
    return *a == *b;
}

bool OneOf(const wchar_t* frame, std::initializer_list<const wchar_t*> names) {
    for (const wchar_t* name : names)
        if (SameName(frame, name)) return true;
    return false;
}

bool IsNode(const CMeshInfo* node, const wchar_t* name) { return node && node->HasName(name); }

bool IsPendantButton(const wchar_t* frame) { return OneOf(frame, {L"cycstart", L"feedhold"}); }
// Knob names count on the machine node alone; a frame of the same name in another model is no door
// knob.
bool IsDoorKnob(const CMeshInfo* node, const wchar_t* frame) {
    return IsNode(node, kMachineNode) && OneOf(frame, {L"knobleft", L"knobright"});
}

}  // namespace

bool CDerivedMachineModel::OnSetCursor(CMeshInfo* const node, POINT, const wchar_t* frameName) {
    const bool workable =
        (IsNode(node, kPendantNode) &&
         OneOf(frameName, {L"wheel", L"switch1", L"switch2", L"cycstart", L"feedhold", L"point1", L"point2"})) ||
        IsDoorKnob(node, frameName);
    if (!workable) return false;
    // The return value depends on the frame, not on this call: a workable frame gives true even
    // when the window has no services to set the cursor.
    if (WindowServices* services = FindWindowServices(m_hWnd)) services->SetCursor(handCursor);
    return true;
}

// Door knobs are dealt with first and without the engine mutex, since they lead to a message box
// or a controller call. For the wheel and knobs a press just records the starting angle; for the
// two buttons it pushes the frame in.
void CDerivedMachineModel::OnObjectButtonDown(CMeshInfo* const node, POINT point, const wchar_t* frameName) {
    if (Controller().IsInstantMode()) return;
    if (IsDoorKnob(node, frameName)) {
        if (!Controller().IsPowerOn() || Controller().IsEStop())
            platform::messageBox(Controller().LanguageText(L"APP_OPENDOORWARNING"),
                                 Controller().LanguageText(L"APP_TITLE"));
        else
            Controller().OnOpenDoor();
        return;
    }
    if (!IsNode(node, kPendantNode)) return;
    std::lock_guard lock(*GetMutex());
    if (OneOf(frameName, {L"wheel", L"switch1", L"point1", L"switch2", L"point2"})) {
        if (auto* frame = static_cast<D3DXFRAME_EXTENDED*>(SearchMesh(GetMeshData(kPendantNode), frameName))) {
            const _CAMERA& camera = GetCamera(1);
            const float angle = GetRadian(frame->LocalTransformationMatrix, pendantViewport, point,
                                          camera.projection, camera.view, pendantWorld);
            CheckRadian(lastAngle, angle);
            // OnObjectMouseMove measures its first turn from this value. Without it the wheel
            // would jump by the angle between the last drag and this press.
            lastAngle = angle;
        }
    } else if (IsPendantButton(frameName)) {
        PressFrame(static_cast<D3DXFRAME_EXTENDED*>(SearchMesh(GetMeshData(kPendantNode), frameName)), true);
    }
}

// Lets the button frame out again and asks for its action, so a cycle start or feed hold is sent
// on release and not on press.
void CDerivedMachineModel::OnObjectButtonUp(CMeshInfo* const node, POINT, const wchar_t* frameName) {
    if (!IsNode(node, kPendantNode) || !IsPendantButton(frameName)) return;
    // The test above leaves two possible names, so anything but "cycstart" is the feed hold.
    const UINT request = SameName(frameName, L"cycstart") ? WM_CON_CYCLE_START_REQUEST : WM_CON_FEED_HOLD_REQUEST;
    {
        // The lock covers the frame change alone and is released before the request is posted.
        std::lock_guard lock(*GetMutex());
        PressFrame(static_cast<D3DXFRAME_EXTENDED*>(SearchMesh(GetMeshData(kPendantNode), frameName)), false);
    }
    // The plug-in's system window runs its own cycle start or feed hold.
    if (const HWND system = Controller().GetSysHwnd()) platform::PostMessage(system, request, 0, 0);
}

// On a button this stands in for the second press: Win32 sends a double click in place of the
// second button down. The frame then moves +5, -5, +5, -5 and ends where it began. Elsewhere on
// the pendant it switches between main view and sub view, and true means it has just left the main
// view.
bool CDerivedMachineModel::OnObjectDbClicked(CMeshInfo* const node, POINT, const wchar_t* frameName) {
    if (!IsNode(node, kPendantNode)) return false;
    if (IsPendantButton(frameName)) {
        PressFrame(static_cast<D3DXFRAME_EXTENDED*>(SearchMesh(GetMeshData(kPendantNode), frameName)), true);
        return false;
    }
    node->bShownInMainView = !node->bShownInMainView;
    return !node->bShownInMainView;
}

// True also when there is no pendant at all, not just when it is out of the main view.
bool CDerivedMachineModel::CheckSubObject() { return !(pendantNode && pendantNode->bShownInMainView); }

// Picks a pendant frame in the sub view, and so refuses a node that is shown in the main view. The
// hit comes back through distance, found and the node's pPickedFrame.
bool CDerivedMachineModel::OnObjectClickedInSubView(CMeshInfo* node, POINT point, float& distance, bool& found) {
    if (!node || !node->pMesh || node->bShownInMainView) return false;
    if (point.x < static_cast<LONG>(pendantViewport.X) || point.y < static_cast<LONG>(pendantViewport.Y))
        return false;
    // The point is mapped from the sub view to back buffer coordinates before the pick, which uses
    // camera 1 as the angle measurements do.
    const POINT mapped = SubViewToScreen(point, pendantViewport, static_cast<int>(m_d3dpp.BackBufferWidth),
                                         static_cast<int>(m_d3dpp.BackBufferHeight));
    const _CAMERA& camera = GetCamera(1);
    DisplayFrameName(node->pMesh->GetFrame(), camera.view, camera.projection, mapped, distance,
                     node->pPickedFrame, found);
    return found;
}

// Turns the wheel or a knob by the change in the pointer's angle since the last call. The wheel
// passes each difference on as a jog, while a knob goes through knob::Turn, which decides how far
// it turns and whether the controller hears of it.
void CDerivedMachineModel::OnObjectMouseMove(CMeshInfo* const node, POINT point, const wchar_t* frameName) {
    if (!IsNode(node, kPendantNode)) return;
    const bool wheel = SameName(frameName, L"wheel");
    const bool incrementKnob = OneOf(frameName, {L"switch2", L"point2"});
    const bool axisKnob = OneOf(frameName, {L"switch1", L"point1"});
    if (!wheel && !incrementKnob && !axisKnob) return;

    // The controller is told after the engine mutex is let go: it may take
    // the mutex itself or tell the user why it refuses.
    float jog = 0;
    bool report = false;
    float reported = 0;
    {
        std::lock_guard lock(*GetMutex());
        D3DXFRAME* frames = GetMeshData(kPendantNode);
        auto frameNamed = [frames](const wchar_t* name) {
            return static_cast<D3DXFRAME_EXTENDED*>(SearchMesh(frames, name));
        };
        // Both knobs turn about their switch frame, also when the pointer was dragged.
        const wchar_t* centre = wheel ? L"wheel" : incrementKnob ? L"switch2" : L"switch1";
        D3DXFRAME_EXTENDED* centreFrame = frameNamed(centre);
        // Leaves before lastAngle changes, and nothing is reported.
        if (!centreFrame) return;
        const _CAMERA& camera = GetCamera(1);
        const float angle = GetRadian(centreFrame->LocalTransformationMatrix, pendantViewport, point,
                                      camera.projection, camera.view, pendantWorld);
        CheckRadian(lastAngle, angle);
        // Previous minus current: with lastAngle at 0.5 and the new angle at 0.3, d is +0.2 rad.
        // lastAngle has to be replaced after this line, or d would be zero.
        const float d = lastAngle - angle;
        lastAngle = angle;
        D3DXMATRIX rotation;
        if (wheel) {
            // The scale and its text are frames of their own and must turn with the wheel.
            // RotateFrameX skips a name the model lacks.
            for (const wchar_t* turned : {L"wheel", L"scale", L"text"}) RotateFrameX(rotation, frameNamed(turned), d);
            jog = d;
        } else {
            // A reference, so storing the new angle below updates the member of the knob being
            // turned.
            float& k = incrementKnob ? incrementKnobAngle : axisKnobAngle;
            const knob::Step step = knob::Turn(k, d);
            if (step.turn != 0) {
                RotateFrameX(rotation, centreFrame, step.turn);
                RotateFrameX(rotation, frameNamed(incrementKnob ? L"point2" : L"point1"), step.turn);
            }
            // Stored even when no frame turned, so an angle that Turn has changed carries over to
            // the next mouse move.
            k = step.angle;
            report = step.report;
            reported = k;
        }
    }
    if (wheel)
        Controller().OnJogAxisByHnd(jog);
    else if (report && incrementKnob)
        Controller().OnSelIncRate(reported);
    else if (report)
        Controller().OnSelAxis(reported);
}

// Shifts the frame by 5 along x relative to where it is, so presses and releases must come in
// pairs: 10 goes to 15 and back to 10. False means that the frame was not found.
bool CDerivedMachineModel::PressFrame(D3DXFRAME_EXTENDED* frame, bool down) {
    if (!frame) return false;
    frame->LocalTransformationMatrix._41 += down ? 5.0f : -5.0f;
    return true;
}

// Turns a frame about an x axis through its own position. rotation is also an output: it holds the
// turn, or identity when the frame is null.
void CDerivedMachineModel::RotateFrameX(D3DXMATRIX& rotation, D3DXFRAME_EXTENDED* frame, float angle) {
    D3DXMatrixIdentity(&rotation);
    if (!frame) return;
    D3DXMATRIX& local = frame->LocalTransformationMatrix;
    D3DXMATRIX toOrigin, back;
    // Both translations are taken from the matrix before it is overwritten. For a frame at (10,
    // 20, 30) the first brings it to the origin, where the turn cannot move it, and the second
    // puts it back; without them it would circle the parent's origin.
    D3DXMatrixTranslation(&toOrigin, -local._41, -local._42, -local._43);
    D3DXMatrixTranslation(&back, local._41, local._42, local._43);
    D3DXMatrixRotationX(&rotation, angle);
    D3DXMATRIX turned;
    D3DXMatrixMultiply(&turned, &local, &toOrigin);
    D3DXMatrixMultiply(&turned, &turned, &rotation);
    D3DXMatrixMultiply(&local, &turned, &back);
}
