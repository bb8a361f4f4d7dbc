// The orbit camera set: wheel zoom, panning, resets and the matrices it keeps.
#include <engine/d3dx_math.h>
#include <engine/model_camera.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace {

// Lives in the unnamed namespace, so a helper of the same name in another test source does not
// clash at link time.
void ExpectMatrixNear(const D3DXMATRIX& actual, const D3DXMATRIX& expected, float tolerance = 1e-5f) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(actual.m[r][c], expected.m[r][c], tolerance) << "element _" << r + 1 << c + 1;
}

// Returns the matrix by value so that expected views can be written inside an expectation.
D3DXMATRIX LookAt(const D3DXVECTOR3& eye, const D3DXVECTOR3& at, const D3DXVECTOR3& up) {
    D3DXMATRIX m;
    D3DXMatrixLookAtLH(&m, &eye, &at, &up);
    return m;
}

// A camera set with one perspective camera at (0, 0, -radius), made current.
class OrbitCamera : public ::testing::Test {
protected:
    // The new camera gets index 0 only in an empty set, so call this before adding others. The
    // false argument asks for perspective; the orthographic test below passes true.
    void Make(float radius) {
        cameras.CreateCamera(D3DXVECTOR3(0, 0, -radius), D3DXVECTOR3(0, 0, 0), D3DXVECTOR3(0, 1, 0), 1, 30000,
                             false, 800, 600);
        cameras.SetMainCamera(0);
    }
    // Wheel and turning input is only collected until a frame runs, so tests call this before they
    // look at the outcome.
    void Frame() { cameras.FrameMoveCam(0.016f); }

    // The test framework builds a new fixture object for each test, so no camera or setting
    // carries over.
    CModelCamera cameras;
};

TEST_F(OrbitCamera, WheelNotchesChangeTheRadiusByATenthAtTheNextFrame) {
    struct Case {
        float radius;
        std::vector<float> notches;
        float expected;
    };
    // One notch is 120 and takes a tenth of the current radius: 250 - 25 = 225. Two notches in one
    // frame take 50 and not 25 and then 22.5, because they are summed first. From 35 three notches
    // would lead to 24.5, which is held at 30.
    const Case cases[] = {
        {250, {120}, 225},
        {250, {-120}, 275},
        {250, {120, 120}, 200},  // summed between frames, applied once
        {250, {}, 250},
        {35, {120, 120, 120}, 30},  // clamped at the minimum
    };
    for (const Case& c : cases) {
        // Each case needs its own set, since the radius and any pending movement would otherwise
        // leak into the next one.
        CModelCamera fresh;
        fresh.CreateCamera(D3DXVECTOR3(0, 0, -c.radius), D3DXVECTOR3(0, 0, 0), D3DXVECTOR3(0, 1, 0), 1, 30000,
                           false, 800, 600);
        fresh.SetMainCamera(0);
        for (float notch : c.notches) fresh.Move(notch);
        EXPECT_FLOAT_EQ(fresh.GetRadius(), c.radius) << "nothing moves before the frame";
        // An elapsed time of zero still applies the full zoom, so the wheel step does not depend
        // on the frame rate.
        fresh.FrameMoveCam(0.0f);
        EXPECT_FLOAT_EQ(fresh.GetRadius(), c.expected) << c.radius;
        EXPECT_FLOAT_EQ(fresh.GetCamera(0).eye.z, -c.expected);
        // Identity orientation: the view is a plain translation to the eye.
        EXPECT_FLOAT_EQ(fresh.GetCamera(0).view._43, c.expected);
        // The movement was used up.
        fresh.FrameMoveCam(0.0f);
        EXPECT_FLOAT_EQ(fresh.GetRadius(), c.expected);
    }
}

TEST_F(OrbitCamera, ParametersKeepTheirRanges) {
    EXPECT_FLOAT_EQ(cameras.GetSlerpSpeed(), 0.1f);
    // A slerp speed outside 0 to 1 is ignored and the old value stays. Speed and RPM behave
    // differently below: a negative value becomes 0.
    cameras.SetSlerpSpeed(1.5f);
    EXPECT_FLOAT_EQ(cameras.GetSlerpSpeed(), 0.1f);
    cameras.SetSlerpSpeed(-0.1f);
    EXPECT_FLOAT_EQ(cameras.GetSlerpSpeed(), 0.1f);
    cameras.SetSlerpSpeed(1.0f);
    EXPECT_FLOAT_EQ(cameras.GetSlerpSpeed(), 1.0f);
    cameras.SetSpeed(-1);
    EXPECT_EQ(cameras.GetSpeed(), 0.0f);
    cameras.SetRPM(-5);
    EXPECT_EQ(cameras.GetRPM(), 0.0f);
    cameras.SetRPM(120);
    EXPECT_EQ(cameras.GetRPM(), 120.0f);

    // SetAsCurCam ignores an index without a camera, so one has to exist before the defaults can
    // come back.
    Make(250);
    cameras.SetAsCurCam(0);  // back to the defaults
    EXPECT_FLOAT_EQ(cameras.GetSlerpSpeed(), 0.1f);
    EXPECT_EQ(cameras.GetSpeed(), 10.0f);
    EXPECT_EQ(cameras.GetRPM(), 60.0f);
}

TEST_F(OrbitCamera, WithoutCamerasTheDefaultCameraAnswers) {
    EXPECT_EQ(cameras.GetCameraCount(), 0);
    const _CAMERA& fallback = cameras.GetCamera(0);
    EXPECT_EQ(fallback.eye, D3DXVECTOR3(0, 0, -50));
    EXPECT_EQ(fallback.up, D3DXVECTOR3(0, 1, 0));
    EXPECT_EQ(fallback.nearZ, 1.0f);
    EXPECT_EQ(fallback.farZ, 3000.0f);
    ExpectMatrixNear(fallback.view, LookAt({0, 0, -50}, {0, 0, 0}, {0, 1, 0}));
    D3DXMATRIX projection;
    D3DXMatrixPerspectiveFovLH(&projection, D3DX_PI / 4, 800.0f / 600.0f, 1, 3000);
    ExpectMatrixNear(fallback.projection, projection);
    // With no camera of either kind, the orthographic and the perspective getters all point into
    // the same default camera. Callers therefore get a usable matrix and not null.
    EXPECT_EQ(cameras.GetOrthoMatrix(), &cameras.GetCamera(0).projection);
    EXPECT_EQ(cameras.GetOViewMatrix(), &cameras.GetCamera(0).view);
    EXPECT_EQ(cameras.GetViewMatrix(), &cameras.GetCamera(0).view);

    // Nothing to move: the frame, panning and resets change nothing.
    POINT last{100, 100};
    cameras.TranslateCamera(150, 120, 800, 600, last);
    // The cursor position is stored only when a pan really happens, so here it keeps its old
    // value.
    EXPECT_EQ(last.x, 100);
    cameras.Move(120);
    cameras.FrameMoveCam(0);
    cameras.ResetViewMatrix();
    EXPECT_EQ(cameras.GetCamera(0).eye, D3DXVECTOR3(0, 0, -50));
}

TEST_F(OrbitCamera, IndicesThatNameNoCameraAreHarmless) {
    Make(250);
    // Compares addresses: indices too high and too low both lead to the one default camera.
    EXPECT_EQ(&cameras.GetCamera(3), &cameras.GetCamera(-1));
    EXPECT_EQ(cameras.GetCamera(3).eye, D3DXVECTOR3(0, 0, -50));
    // Each of these calls has to leave the current camera and its radius as they were, rather than
    // switch to the default one.
    cameras.SetMainCamera(3);
    cameras.SetAsCurCam(3);
    cameras.SetRadius(3);
    EXPECT_TRUE(cameras.IsCurCam(0));
    EXPECT_FLOAT_EQ(cameras.GetRadius(), 250.0f);
}

TEST_F(OrbitCamera, PanningMovesTheEyeWithTheCursorAndResetRestoresIt) {
    Make(250);
    Frame();
    POINT last{100, 100};
    cameras.TranslateCamera(110, 100, 800, 600, last);
    EXPECT_EQ(last.x, 110);
    EXPECT_EQ(last.y, 100);
    // 2 x radius x pixels / view size, against the cursor's motion.
    EXPECT_NEAR(cameras.GetCamera(0).eye.x, -2 * 250 * 10 / 800.0f, 1e-4f);
    EXPECT_NEAR(cameras.GetCamera(0).eye.y, 0.0f, 1e-6f);
    cameras.TranslateCamera(110, 130, 800, 600, last);
    // The first pan stored x = 110, so this one sees only the 30 pixels down. Screen y grows
    // downwards, which makes the eye rise: 2 * 250 * 30 / 600 = 25.
    EXPECT_NEAR(cameras.GetCamera(0).eye.y, 2 * 250 * 30 / 600.0f, 1e-4f);

    cameras.Move(-240);
    Frame();
    // Makes sure the zoom took effect, otherwise the radius check after the reset would prove
    // nothing.
    EXPECT_NE(cameras.GetRadius(), 250.0f);
    cameras.ResetViewMatrix();
    EXPECT_EQ(cameras.GetCamera(0).eye, D3DXVECTOR3(0, 0, -250));
    EXPECT_FLOAT_EQ(cameras.GetRadius(), 250.0f);
    ExpectMatrixNear(cameras.GetCamera(0).view, LookAt({0, 0, -250}, {0, 0, 0}, {0, 1, 0}));
}

TEST_F(OrbitCamera, PanningInAViewWithoutSizeChangesNothing) {
    Make(250);
    POINT last{100, 100};
    // The pan divides by the view's width and height, so a zero in either one has to stop it
    // before anything is written, the stored cursor position included.
    cameras.TranslateCamera(150, 150, 0, 600, last);
    cameras.TranslateCamera(150, 150, 800, 0, last);
    EXPECT_EQ(cameras.GetCamera(0).eye, D3DXVECTOR3(0, 0, -250));
    EXPECT_EQ(last.x, 100);
    EXPECT_EQ(last.y, 100);
}

TEST_F(OrbitCamera, CameraResetRebuildsPerspectiveViewsButOnlyOrthographicProjections) {
    Make(250);
    // Becomes camera 1. An orthographic view may start behind the eye, hence the near plane at
    // -1000.
    cameras.CreateCamera(D3DXVECTOR3(0, 0, -500), D3DXVECTOR3(0, 0, 0), D3DXVECTOR3(0, 1, 0), -1000, 1000, true,
                         800, 600);
    D3DXMATRIX ortho;
    ExpectMatrixNear(*cameras.GetOrthoMatrix(), *D3DXMatrixOrthoLH(&ortho, 800, 600, -1000, 1000));
    // The 7 marks both views. A view that is rebuilt loses the mark and one left alone keeps it,
    // which is how the reset is observed below.
    cameras.GetCamera(1).view._41 = 7;
    cameras.GetCamera(0).view._41 = 7;

    cameras.CameraReset(1024, 768);
    EXPECT_EQ(cameras.GetCamera(1).view._41, 7.0f);
    ExpectMatrixNear(cameras.GetCamera(1).projection, *D3DXMatrixOrthoLH(&ortho, 1024, 768, -1000, 1000));
    EXPECT_EQ(cameras.GetOViewMatrix(), &cameras.GetCamera(1).view);
    ExpectMatrixNear(cameras.GetCamera(0).view, LookAt({0, 0, -250}, {0, 0, 0}, {0, 1, 0}));
    D3DXMATRIX perspective;
    D3DXMatrixPerspectiveFovLH(&perspective, D3DX_PI / 4, 1024.0f / 768.0f, 1, 30000);
    // 1024 / 768 and 800 / 600 are both 4 / 3, so a projection kept from creation equals this one
    // as well.
    ExpectMatrixNear(cameras.GetCamera(0).projection, perspective);
}

TEST_F(OrbitCamera, OrientationTurnsTheViewAtTheNextFrame) {
    Make(100);
    cameras.Yaw(D3DX_PI / 2);  // RPM 60: the angle itself
    Frame();
    // Turned a quarter about y, the view looks along +x.
    const D3DXVECTOR3 forward = cameras.GetAxisZ();
    EXPECT_NEAR(forward.x, 1.0f, 1e-5f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-5f);
    EXPECT_NEAR(cameras.GetAxisY().y, 1.0f, 1e-5f);
    const D3DXQUATERNION q = cameras.GetRotation();
    // The rotation has to stay of unit length, because a matrix built from a longer or shorter
    // quaternion would also scale the view.
    EXPECT_NEAR(std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w), 1.0f, 1e-6f);

    // The eye is at the origin of the view whatever the orientation.
    D3DXVECTOR3 eyeInView;
    const D3DXVECTOR3 eye = cameras.GetCamera(0).eye;
    // The view has to be built from the eye as it is after the turn. Pairing a new orientation
    // with an old eye position would leave a distance here.
    D3DXVec3TransformCoord(&eyeInView, &eye, &cameras.GetCamera(0).view);
    EXPECT_NEAR(D3DXVec3Length(&eyeInView), 0.0f, 1e-4f);
}

TEST_F(OrbitCamera, SlerpStepsTowardsTheTargetUntilThere) {
    D3DXQUATERNION target;
    const D3DXVECTOR3 axis(0, 0, 1);
    D3DXQuaternionRotationAxis(&target, &axis, 1.0f);
    EXPECT_FALSE(cameras.Slerp(nullptr));
    ASSERT_TRUE(cameras.Slerp(&target));
    const D3DXQUATERNION step = cameras.GetRotation();
    // The angle of a unit quaternion is twice the arc cosine of w. Starting from no rotation, the
    // default speed of 0.1 covers 0.1 of the 1 radian.
    EXPECT_NEAR(2 * std::acos(step.w), 0.1f, 1e-4f);  // a tenth of the way
    cameras.SetOrientation(target);
    // False here means there is nothing left to turn, so a caller can repeat the call until it
    // returns false.
    EXPECT_FALSE(cameras.Slerp(&target));
}

TEST(CameraRotation, RotateAxisTurnsAboutTheAlreadyTurnedAxis) {
    D3DXVECTOR3 axis(1, 0, 0);
    EXPECT_FALSE(CModelCamera::RotateAxis(nullptr, &axis, 1.0f));
    D3DXQUATERNION q;
    D3DXQuaternionIdentity(&q);
    EXPECT_FALSE(CModelCamera::RotateAxis(&q, nullptr, 1.0f));

    ASSERT_TRUE(CModelCamera::RotateYAxis(&q, D3DX_PI / 2));
    D3DXVECTOR3 v(0, 0, 1);
    CModelCamera::TransformVector(&q, &v);
    EXPECT_NEAR(v.x, 1.0f, 1e-6f);
    // The X axis of the turned frame is the world's -z.
    axis = D3DXVECTOR3(1, 0, 0);
    // The axis is both input and output: it comes back turned by the rotation held in q. With an
    // angle of 0 nothing is added to q, so only this turning of the axis is seen.
    CModelCamera::RotateAxis(&q, &axis, 0.0f);
    EXPECT_NEAR(axis.z, -1.0f, 1e-6f);
}

}  // namespace
