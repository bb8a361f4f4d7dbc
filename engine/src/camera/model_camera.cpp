// The orbit camera set.
#include <engine/d3dx_math.h>
#include <engine/model_camera.h>

#include <cfloat>

namespace {

constexpr float kFieldOfView = D3DX_PI / 4.0f;
constexpr float kWheelNotch = 120.0f;

void buildView(_CAMERA& camera) {
    D3DXMatrixLookAtLH(&camera.view, &camera.eye, &camera.at, &camera.up);
}

// The orthographic volume is as large as the view in pixels, so one world unit covers one pixel.
// The perspective branch divides by height, which must not be 0.
void buildProjection(_CAMERA& camera, int width, int height) {
    if (camera.orthographic)
        D3DXMatrixOrthoLH(&camera.projection, static_cast<float>(width), static_cast<float>(height),
                          camera.nearZ, camera.farZ);
    else
        D3DXMatrixPerspectiveFovLH(&camera.projection, kFieldOfView,
                                   static_cast<float>(width) / static_cast<float>(height), camera.nearZ,
                                   camera.farZ);
}

}  // namespace

_CAMERA::_CAMERA() {
    D3DXMatrixIdentity(&view);
    D3DXMatrixIdentity(&projection);
}

CModelCamera::CModelCamera() {
    Init();
}

CModelCamera::~CModelCamera() = default;

// Dropping the cameras makes GetCamera fall back to the default one for any index until
// CreateCamera adds another.
void CModelCamera::Init() {
    ResetCamParam();
    m_Cameras.clear();
    CreateDefCam(800, 600);
}

// Also discards the accumulated rotation and any wheel movement not yet applied. The radius itself
// is left alone; SetRadius derives it from a camera.
void CModelCamera::ResetCamParam() {
    m_fSlerpSpeed = 0.1f;
    m_fSpeed = 10.0f;
    m_fRPM = 60.0f;
    m_fWheelDelta = 0.0f;
    D3DXQuaternionIdentity(&m_qOrientation);
    m_fMinRadius = 30.0f;
    m_fMaxRadius = FLT_MAX;
}

// This camera stays outside m_Cameras, so the moving methods, which check HasCamera first, never
// change it.
void CModelCamera::CreateDefCam(int width, int height) {
    _CAMERA camera;
    camera.eye = camera.initialEye = D3DXVECTOR3(0, 0, -50);
    camera.at = camera.initialAt = D3DXVECTOR3(0, 0, 0);
    camera.up = camera.initialUp = D3DXVECTOR3(0, 1, 0);
    camera.nearZ = 1.0f;
    camera.farZ = 3000.0f;
    camera.orthographic = false;
    buildView(camera);
    buildProjection(camera, width, height);
    m_DefaultCamera = camera;
}

// The new camera's index is the count before the call, and it does not become current here.
// Growing the vector can move the cameras, so references and matrix pointers obtained earlier must
// not be kept across this call.
void CModelCamera::CreateCamera(D3DXVECTOR3 eye, D3DXVECTOR3 at, D3DXVECTOR3 up, float nearZ, float farZ,
                                bool orthographic, int width, int height) {
    _CAMERA camera;
    camera.eye = camera.initialEye = eye;
    camera.at = camera.initialAt = at;
    camera.up = camera.initialUp = up;
    camera.nearZ = nearZ;
    camera.farZ = farZ;
    camera.orthographic = orthographic;
    buildView(camera);
    buildProjection(camera, width, height);
    m_Cameras.push_back(camera);
}

bool CModelCamera::HasCamera(int index) const {
    // The sign is tested before the cast, which would turn a negative index into a huge one.
    return index >= 0 && static_cast<std::size_t>(index) < m_Cameras.size();
}

_CAMERA& CModelCamera::GetCamera(const int& index) {
    return HasCamera(index) ? m_Cameras[static_cast<std::size_t>(index)] : m_DefaultCamera;
}

_CAMERA& CModelCamera::CurrentOrDefault() {
    return GetCamera(m_CurCam);
}

int CModelCamera::GetCameraCount() const {
    return static_cast<int>(m_Cameras.size());
}

bool CModelCamera::IsCurCam(const unsigned char& index) const {
    return index == m_CurCam;
}

// Keeps the orientation and the speeds, unlike SetAsCurCam, which resets them; both take the
// radius from the chosen camera.
void CModelCamera::SetMainCamera(unsigned char index) {
    if (!HasCamera(index)) return;
    SetRadius(index);
    m_CurCam = index;
}

void CModelCamera::SetAsCurCam(const unsigned char& index) {
    if (!HasCamera(index)) return;
    SetRadius(index);
    ResetCamParam();
    m_CurCam = index;
}

void CModelCamera::SetRadius(unsigned char index) {
    // The eye is expected on the negative z side: z = -50 gives a radius of 50. FrameMoveCam
    // writes the value back with the opposite sign.
    if (HasCamera(index)) m_fRadius = -m_Cameras[index].eye.z;
}

float CModelCamera::GetRadius() const {
    return m_fRadius;
}

// Restores the position only; m_qOrientation stays, so the next FrameMoveCam turns the view by it
// again.
void CModelCamera::ResetViewMatrix() {
    if (!HasCamera(m_CurCam)) return;
    _CAMERA& camera = m_Cameras[m_CurCam];
    camera.eye = camera.initialEye;
    camera.at = camera.initialAt;
    camera.up = camera.initialUp;
    buildView(camera);
    SetRadius(m_CurCam);
}

void CModelCamera::CameraReset(int width, int height) {
    for (_CAMERA& camera : m_Cameras) {
        // The look-at view holds no accumulated rotation; for the current camera FrameMoveCam puts
        // it back. Orthographic cameras keep the view they have.
        if (!camera.orthographic) buildView(camera);
        buildProjection(camera, width, height);
    }
}

void CModelCamera::FrameMoveCam(const float&) {
    if (!HasCamera(m_CurCam)) return;
    _CAMERA& camera = m_Cameras[m_CurCam];
    // The step is proportional to the distance: at radius 50 a delta of 120 gives 50 - 50 * 120 *
    // 0.1 / 120 = 45. The limits are applied afterwards, before the eye is placed.
    m_fRadius -= m_fRadius * m_fWheelDelta * 0.1f / kWheelNotch;
    if (m_fRadius > m_fMaxRadius) m_fRadius = m_fMaxRadius;
    if (m_fRadius < m_fMinRadius) m_fRadius = m_fMinRadius;
    camera.eye.z = -m_fRadius;
    // Clearing the delta makes each wheel movement count once.
    m_fWheelDelta = 0.0f;

    D3DXMATRIX translation, rotation;
    // The view is the inverse of the camera's placement: move the eye to the origin, then undo the
    // orientation. The conjugate is the inverse only for a unit quaternion, hence the normalising
    // after each rotation. The at and up vectors play no part here.
    D3DXMatrixTranslation(&translation, -camera.eye.x, -camera.eye.y, -camera.eye.z);
    D3DXQUATERNION inverse;
    D3DXQuaternionConjugate(&inverse, &m_qOrientation);
    D3DXMatrixRotationQuaternion(&rotation, &inverse);
    D3DXMatrixMultiply(&camera.view, &translation, &rotation);
}

const D3DXMATRIX* CModelCamera::GetViewMatrix() {
    return &CurrentOrDefault().view;
}

D3DXMATRIX* CModelCamera::GetOrthoMatrix() {
    // The camera created last is used whatever its orthographic flag, so the order of the
    // CreateCamera calls decides which matrix this returns.
    return m_Cameras.empty() ? &m_DefaultCamera.projection : &m_Cameras.back().projection;
}

D3DXMATRIX* CModelCamera::GetOViewMatrix() {
    return m_Cameras.empty() ? &m_DefaultCamera.view : &m_Cameras.back().view;
}

D3DXVECTOR3 CModelCamera::GetAxisX() {
    const D3DXMATRIX& v = CurrentOrDefault().view;
    // The columns of the view's rotation part are the camera's own axes in world space.
    return {v._11, v._21, v._31};
}

D3DXVECTOR3 CModelCamera::GetAxisY() {
    const D3DXMATRIX& v = CurrentOrDefault().view;
    return {v._12, v._22, v._32};
}

D3DXVECTOR3 CModelCamera::GetAxisZ() {
    const D3DXMATRIX& v = CurrentOrDefault().view;
    return {v._13, v._23, v._33};
}

void CModelCamera::Move(float amount) {
    ApplyTranslation(amount, dirMove);
}

void CModelCamera::Strafe(float amount) {
    ApplyTranslation(amount, dirStrafe);
}

void CModelCamera::Up(float amount) {
    ApplyTranslation(amount, dirUp);
}

void CModelCamera::ApplyTranslation(float amount, eDir direction) {
    if (direction == dirMove) {
        // Forward movement is only collected here, without m_fSpeed, and becomes a change of
        // radius in FrameMoveCam.
        m_fWheelDelta += amount;
        return;
    }
    if (!HasCamera(m_CurCam)) return;
    const D3DXVECTOR3 axis = direction == dirStrafe ? GetAxisX() : GetAxisY();
    // The view follows at the next FrameMoveCam, which also replaces the eye's z with the negated
    // radius, so only the x and y parts of this shift last.
    m_Cameras[m_CurCam].eye += axis * (amount * m_fSpeed);
}

void CModelCamera::Pitch(float amount) {
    ApplyRotate(amount, orientPitch);
}

void CModelCamera::Roll(float amount) {
    ApplyRotate(amount, orientRoll);
}

void CModelCamera::Yaw(float amount) {
    ApplyRotate(amount, orientYaw);
}

void CModelCamera::ApplyRotate(float amount, eOrient kind) {
    // At 60 RPM the amount is the angle in radians; at 30 it is halved.
    const float angle = m_fRPM / 60.0f * amount;
    switch (kind) {
    case orientPitch: RotateXAxis(&m_qOrientation, angle); break;
    case orientRoll: RotateZAxis(&m_qOrientation, angle); break;
    case orientYaw: RotateYAxis(&m_qOrientation, angle); break;
    }
    D3DXQuaternionNormalize(&m_qOrientation, &m_qOrientation);
}

D3DXQUATERNION CModelCamera::GetRotation() const {
    return m_qOrientation;
}

void CModelCamera::SetOrientation(D3DXQUATERNION orientation) {
    m_qOrientation = orientation;
}

bool CModelCamera::Slerp(D3DXQUATERNION* target) {
    // The comparison is exact. At the default speed each call covers a tenth of the remaining
    // turn, so the steps shrink towards the target and the result stays true until both are equal.
    if (!target || *target == m_qOrientation) return false;
    D3DXQuaternionSlerp(&m_qOrientation, &m_qOrientation, target, m_fSlerpSpeed);
    D3DXQuaternionNormalize(&m_qOrientation, &m_qOrientation);
    return true;
}

void CModelCamera::SetSpeed(float speed) {
    m_fSpeed = speed < 0.0f ? 0.0f : speed;
}

void CModelCamera::SetRPM(float rpm) {
    m_fRPM = rpm < 0.0f ? 0.0f : rpm;
}

void CModelCamera::SetSlerpSpeed(float slerpSpeed) {
    // A value out of range leaves the old speed in place instead of being clamped, as SetSpeed and
    // SetRPM do for negative values.
    if (slerpSpeed >= 0.0f && slerpSpeed <= 1.0f) m_fSlerpSpeed = slerpSpeed;
}

float CModelCamera::GetSpeed() const {
    return m_fSpeed;
}

float CModelCamera::GetRPM() const {
    return m_fRPM;
}

float CModelCamera::GetSlerpSpeed() const {
    return m_fSlerpSpeed;
}

bool CModelCamera::RotateAxis(D3DXQUATERNION* q, D3DXVECTOR3* axis, float angle) {
    if (!q || !axis) return false;
    // The axis is first carried into world space by the current orientation, overwriting the
    // caller's vector. Multiplying the new rotation after q then turns the camera about its own
    // axis, not the world's.
    TransformVector(q, axis);
    D3DXQUATERNION rotation;
    D3DXQuaternionRotationAxis(&rotation, axis, angle);
    D3DXQuaternionMultiply(q, q, &rotation);
    return true;
}

bool CModelCamera::RotateXAxis(D3DXQUATERNION* q, float angle) {
    D3DXVECTOR3 axis(1, 0, 0);
    return RotateAxis(q, &axis, angle);
}

bool CModelCamera::RotateYAxis(D3DXQUATERNION* q, float angle) {
    D3DXVECTOR3 axis(0, 1, 0);
    return RotateAxis(q, &axis, angle);
}

bool CModelCamera::RotateZAxis(D3DXQUATERNION* q, float angle) {
    D3DXVECTOR3 axis(0, 0, 1);
    return RotateAxis(q, &axis, angle);
}

D3DXVECTOR3* CModelCamera::TransformVector(D3DXQUATERNION* q, D3DXVECTOR3* v) {
    D3DXMATRIX rotation;
    D3DXMatrixRotationQuaternion(&rotation, q);
    return D3DXVec3TransformCoord(v, v, &rotation);
}

void CModelCamera::TranslateCamera(int x, int y, int width, int height, POINT& last) {
    // A view without size gives no scale for the movement.
    if (!HasCamera(m_CurCam) || width == 0 || height == 0) return;
    const float eyeZ = m_Cameras[m_CurCam].eye.z;
    // Scaling by the eye's distance makes the same drag move further when zoomed out. With z = -50
    // and a drag of 100 pixels right in a width of 800, sx is 1.25; Strafe(-1.25) at speed 10
    // moves the eye 12.5 units left, so the scene follows the cursor.
    const float sx = eyeZ * static_cast<float>(last.x - x) / static_cast<float>(width) / 5.0f;
    const float sy = eyeZ * static_cast<float>(last.y - y) / static_cast<float>(height) / 5.0f;
    if (x != last.x) Strafe(-sx);
    if (y != last.y) Up(sy);
    // The next call measures from here; the early return above leaves the point unchanged.
    last = POINT{x, y};
}
