#pragma once
// The scene's cameras: a list of _CAMERA records and one current camera that
// the user moves as an orbit. The eye keeps its x and y and sits at
// z = -radius; the wheel changes the radius between a minimum and a maximum,
// middle-button drags pan the eye, and an orientation quaternion turns the
// view. FrameMoveCam rebuilds the current camera's view every frame.
//
// The host reads the records' matrices directly. No lock of its own: the
// redraw thread and the host's UI thread use the cameras under the engine
// mutex. An index that names no camera is tolerated: GetCamera then gives the
// default camera and the operations that select or change a camera do nothing.
#include <engine/d3dx_types.h>
#include <engine/engine_api.h>

#include <vector>

struct ENGINE_API _CAMERA {
    D3DXMATRIX view;        // identity after construction
    D3DXMATRIX projection;  // identity after construction
    D3DXVECTOR3 eye;
    D3DXVECTOR3 at;
    D3DXVECTOR3 up;
    D3DXVECTOR3 initialEye;  // the values given at creation, restored by ResetViewMatrix
    D3DXVECTOR3 initialAt;
    D3DXVECTOR3 initialUp;
    float nearZ = 0.0f;
    float farZ = 0.0f;
    bool orthographic = false;

    _CAMERA();
    _CAMERA(const _CAMERA&) = default;
    _CAMERA& operator=(const _CAMERA&) = default;
};

class ENGINE_API CModelCamera {
public:
    enum eDir { dirMove = 0, dirStrafe = 1, dirUp = 2 };
    enum eOrient { orientPitch = 0, orientRoll = 1, orientYaw = 2 };

    CModelCamera();
    virtual ~CModelCamera();

    // Slerp speed 0.1, speed 10, RPM 60, no wheel movement, identity
    // orientation, radius bounds 30 and FLT_MAX; the radius itself is kept.
    void ResetCamParam();
    // The default camera: eye (0, 0, -50) looking at the origin, perspective
    // with the aspect width / height, near 1, far 3000.
    void CreateDefCam(int width, int height);
    void CreateCamera(D3DXVECTOR3 eye, D3DXVECTOR3 at, D3DXVECTOR3 up, float nearZ, float farZ, bool orthographic,
                      int width, int height);
    // The default camera while the index names no camera.
    _CAMERA& GetCamera(const int& index);
    int GetCameraCount() const;
    bool IsCurCam(const unsigned char& index) const;
    void SetMainCamera(unsigned char index);
    // As SetMainCamera, and the movement parameters back to their defaults.
    void SetAsCurCam(const unsigned char& index);
    // Radius = -(z of camera index's eye).
    void SetRadius(unsigned char index);
    float GetRadius() const;
    // The current camera back to its creation values.
    void ResetViewMatrix();
    // Every camera's matrices for a new view size; orthographic views kept.
    void CameraReset(int width, int height);
    // Applies the wheel movement and rebuilds the current camera's view from
    // eye, radius and orientation. seconds is not used.
    void FrameMoveCam(const float& seconds);

    const D3DXMATRIX* GetViewMatrix();
    // Projection and view of the last camera (the host's orthographic one).
    D3DXMATRIX* GetOrthoMatrix();
    D3DXMATRIX* GetOViewMatrix();
    // Right, up and forward axes of the current view in world space.
    D3DXVECTOR3 GetAxisX();
    D3DXVECTOR3 GetAxisY();
    D3DXVECTOR3 GetAxisZ();

    // Move adds wheel movement (120 a notch) for the next frame; Strafe and Up
    // shift the eye along the view's axes by amount x speed.
    void Move(float amount);
    void Strafe(float amount);
    void Up(float amount);
    // Turns the orientation about its own axes by amount x RPM / 60 radians.
    void Pitch(float amount);
    void Roll(float amount);
    void Yaw(float amount);

    D3DXQUATERNION GetRotation() const;
    void SetOrientation(D3DXQUATERNION orientation);
    // One step from the orientation towards target; false for a null target
    // or when already there.
    bool Slerp(D3DXQUATERNION* target);

    void SetSpeed(float speed);          // negative values stored as 0
    void SetRPM(float rpm);              // negative values stored as 0
    void SetSlerpSpeed(float slerpSpeed);  // kept unless in [0, 1]
    float GetSpeed() const;
    float GetRPM() const;
    float GetSlerpSpeed() const;

    // q = q x rotation by angle about axis, the axis first turned by q (in
    // place). False when a pointer is null.
    static bool RotateAxis(D3DXQUATERNION* q, D3DXVECTOR3* axis, float angle);
    static bool RotateXAxis(D3DXQUATERNION* q, float angle);
    static bool RotateYAxis(D3DXQUATERNION* q, float angle);
    static bool RotateZAxis(D3DXQUATERNION* q, float angle);
    // v = v turned by q; returns v.
    static D3DXVECTOR3* TransformVector(D3DXQUATERNION* q, D3DXVECTOR3* v);

    // Middle-button panning from last to (x, y) in a view of width x height
    // pixels: the eye follows the cursor. last becomes (x, y).
    void TranslateCamera(int x, int y, int width, int height, POINT& last);

protected:
    void Init();

private:
    void ApplyTranslation(float amount, eDir direction);
    void ApplyRotate(float amount, eOrient kind);
    bool HasCamera(int index) const;
    _CAMERA& CurrentOrDefault();

    float m_fMinRadius;
    float m_fMaxRadius;
    float m_fRadius = 0.0f;
    _CAMERA m_DefaultCamera;
    unsigned char m_CurCam = 0;
    std::vector<_CAMERA> m_Cameras;
    float m_fWheelDelta = 0.0f;
    D3DXQUATERNION m_qOrientation;
    float m_fSlerpSpeed;
    float m_fSpeed;
    float m_fRPM;
};
