// The OpenGL device against values computed here: clears, the light model,
// culling, depth, texture orientation, fill mode and blending.
#include "gl_test_support.h"

#include <engine/d3dx_math.h>
#include <engine/mesh.h>

#include <algorithm>
#include <cmath>
#include <thread>

namespace {

using engine_test::colourNear;
using engine_test::GlDeviceFixture;
using engine_test::kClearColour;

using engine_test::ColourVertex;
using engine_test::kColourFVF;

// Draws small scenes into an offscreen target and compares single pixels with colours worked out
// on the CPU. A typical test creates a GlDeviceFixture, sets transforms and states, draws between
// begin and end, and then reads pixels. useClipSpace lets vertices be given directly in clip
// coordinates, and pixelX and pixelY find the pixel that belongs to such a point. lightAt gives
// the expected colour for lit triangles. States stay on the device until changed, so a test that
// departs from a helper's settings does so after calling it.
struct LitVertex {
    float x, y, z, nx, ny, nz;
};
// The flags must match the fields of LitVertex in order and size: three floats of position, three
// of normal, 24 bytes in all.
constexpr DWORD kLitFVF = D3DFVF_XYZ | D3DFVF_NORMAL;

// Position and one pair of texture coordinates, 20 bytes, in the order that kTexFVF names. In the
// quads below v = 0 belongs to the upper edge.
struct TexVertex {
    float x, y, z, u, v;
};
constexpr DWORD kTexFVF = D3DFVF_XYZ | D3DFVF_TEX1;

// The sides differ, so mixing up width and height shows as a wrong pixel. Perspective tests use
// their ratio of 1.5 as the aspect.
constexpr UINT kWidth = 96, kHeight = 64;

// Positions are clip coordinates under identity transforms; unlit.
void useClipSpace(RenderDevice& device) {
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    device.SetTransform(D3DTS_WORLD, &identity);
    device.SetTransform(D3DTS_VIEW, &identity);
    device.SetTransform(D3DTS_PROJECTION, &identity);
    // The vertices used with this have no normals, so lighting has to be off for their own colour
    // to reach the pixel.
    device.SetRenderState(D3DRS_LIGHTING, FALSE);
}

// A clockwise triangle as seen on screen, around (cx, cy) in clip space.
std::vector<ColourVertex> clockwiseTriangle(float cx, float cy, float size, float z, D3DCOLOR colour) {
    // The order is bottom left, top, bottom right, with y pointing up. Swapping the last two
    // corners turns the winding round, which the culling and stencil tests do to get a
    // counter-clockwise triangle.
    return {{cx - size, cy - size, z, colour}, {cx, cy + size, z, colour}, {cx + size, cy - size, z, colour}};
}

// Pixel of a clip-space point.
int pixelX(float x) { return static_cast<int>((x + 1.0f) / 2.0f * kWidth); }
// Clip y points up while rows count downwards, hence the flip. For y = -0.2 this gives 1.2 / 2 *
// 64 = 38.4, so row 38. The lower edge y = -1 gives 64, one past the last row.
int pixelY(float y) { return static_cast<int>((1.0f - y) / 2.0f * kHeight); }

// A material of this diffuse colour and nothing else.
D3DMATERIAL9 useDiffuseMaterial(RenderDevice& device, const D3DCOLORVALUE& diffuse) {
    D3DMATERIAL9 material;
    material.Diffuse = diffuse;
    device.SetMaterial(&material);
    // Returned so that a test can hand the same diffuse colour to lightAt.
    return material;
}

// A white light of the given type along direction, as light 0, enabled.
D3DLIGHT9 useWhiteLight(RenderDevice& device, D3DLIGHTTYPE type, const D3DXVECTOR3& direction) {
    D3DLIGHT9 light;
    light.Type = type;
    light.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    light.Direction = direction;
    device.SetLight(0, &light);
    device.LightEnable(0, TRUE);
    // A test that changes the returned light, for a cone or a specular colour, passes it to
    // SetLight again.
    return light;
}

TEST(GlDevice, ClearFillsTheTargetWithTheColour) {
    SKIP_WITHOUT_GL();
    GlDeviceFixture gl(kWidth, kHeight);
    EXPECT_FALSE(gl.device().RendererName().empty());
    gl.begin();
    gl.end();
    // The points lie just inside the four corners: (2, 2), (93, 2), (2, 61) and (93, 61). The
    // masks leave alpha out of the comparison.
    for (auto [x, y] : {std::pair{2, 2}, {int(kWidth) - 3, 2}, {2, int(kHeight) - 3}, {int(kWidth) - 3, int(kHeight) - 3}})
        EXPECT_EQ(gl.pixel(x, y) & 0xFFFFFFu, kClearColour & 0xFFFFFFu) << x << "," << y;
}

TEST(GlDevice, ClearKeepsToTheViewport) {
    SKIP_WITHOUT_GL();
    GlDeviceFixture gl(kWidth, kHeight);
    gl.begin();
    // The viewport covers columns 0 to 47. OpenGL's own clear ignores the viewport, so the device
    // has to limit it; otherwise the pixel at column 86 would turn red as well.
    D3DVIEWPORT9 half{0, 0, kWidth / 2, kHeight, 0.0f, 1.0f};
    gl.device().SetViewport(&half);
    gl.device().Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF0000u, 1.0f, 0);
    gl.end();
    EXPECT_TRUE(colourNear(gl.pixel(10, 10), 0xFF0000u));
    EXPECT_TRUE(colourNear(gl.pixel(kWidth - 10, 10), kClearColour));
}

// The device's light model for one vertex, written out independently:
// emissive + ambient + sum of attenuated diffuse terms, clamped.
struct LightCase {
    const char* name;
    D3DLIGHT9 light;
};

// Spot lights take the same branch as point lights and no cone factor is applied, so for them the
// result holds only inside the inner cone. Specular, ambient and emissive parts are not included
// either.
D3DXVECTOR3 lightAt(const D3DLIGHT9& light, const D3DXVECTOR3& position, const D3DXVECTOR3& normal,
                    const D3DCOLORVALUE& diffuse) {
    D3DXVECTOR3 toLight;
    float attenuation = 1.0f;
    if (light.Type == D3DLIGHT_DIRECTIONAL) {
        // Direction is the way the light travels, so the vector towards the light is its opposite.
        toLight = -light.Direction;
    } else {
        toLight = light.Position - position;
        const float distance = std::sqrt(toLight.x * toLight.x + toLight.y * toLight.y + toLight.z * toLight.z);
        if (distance > light.Range) return {};
        // With the point light below, 0.6 and 0.05 at distance 4 give 1 / (0.6 + 0.2) = 1.25. The
        // factor can exceed one, which is why channel clamps the product.
        attenuation = 1.0f / (light.Attenuation0 + light.Attenuation1 * distance +
                              light.Attenuation2 * distance * distance);
    }
    D3DXVec3Normalize(&toLight, &toLight);
    // A surface turned away from the light gives a negative product; it counts as unlit and must
    // not take light away.
    const float lambert = std::max(0.0f, normal.x * toLight.x + normal.y * toLight.y + normal.z * toLight.z);
    auto channel = [&](float material, float lightColour) {
        return std::clamp(attenuation * lambert * material * lightColour, 0.0f, 1.0f);
    };
    return {channel(diffuse.r, light.Diffuse.r), channel(diffuse.g, light.Diffuse.g),
            channel(diffuse.b, light.Diffuse.b)};
}

TEST(GlDevice, LitTriangleCentreFollowsTheLightModel) {
    SKIP_WITHOUT_GL();
    D3DLIGHT9 directional;
    directional.Type = D3DLIGHT_DIRECTIONAL;
    directional.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    directional.Direction = {0.4f, -0.3f, 0.866f};
    D3DXVec3Normalize(&directional.Direction, &directional.Direction);
    D3DLIGHT9 point;
    point.Type = D3DLIGHT_POINT;
    point.Diffuse = {0.9f, 0.8f, 0.7f, 1.0f};
    point.Position = {1.5f, 1.0f, 2.0f};
    point.Range = 100.0f;
    point.Attenuation0 = 0.6f;
    point.Attenuation1 = 0.05f;
    for (const LightCase& c : {LightCase{"directional", directional}, LightCase{"point", point}}) {
        SCOPED_TRACE(c.name);
        // Each light gets a device of its own, so no state from the first case reaches the second.
        GlDeviceFixture gl(kWidth, kHeight);
        RenderDevice& device = gl.device();
        D3DXMATRIX world, projection, view;
        // A scaled world: only NORMALIZENORMALS keeps the normals unit length.
        D3DXMatrixScaling(&world, 2.0f, 2.0f, 2.0f);
        D3DXMatrixIdentity(&view);
        D3DXMatrixPerspectiveFovLH(&projection, D3DX_PI / 3.0f, float(kWidth) / kHeight, 1.0f, 100.0f);
        device.SetTransform(D3DTS_WORLD, &world);
        device.SetTransform(D3DTS_VIEW, &view);
        device.SetTransform(D3DTS_PROJECTION, &projection);
        device.SetRenderState(D3DRS_NORMALIZENORMALS, TRUE);
        device.SetRenderState(D3DRS_AMBIENT, 0);
        D3DMATERIAL9 material;
        material.Diffuse = {1.0f, 0.0f, 0.0f, 1.0f};
        device.SetMaterial(&material);
        device.SetLight(0, &c.light);
        device.LightEnable(0, TRUE);

        // Facing the camera (normal towards -z), clockwise on screen, at z = 2.5 x 2.
        const std::vector<LitVertex> vertices = {
            {-1.0f, -0.8f, 2.5f, 0, 0, -1}, {0.0f, 1.0f, 2.5f, 0, 0, -1}, {1.0f, -0.8f, 2.5f, 0, 0, -1}};
        gl.begin();
        gl.drawTriangles(vertices, kLitFVF);
        gl.end();

        // Lit per vertex, interpolated: the centroid gets the mean of the corners.
        D3DXVECTOR3 expected{}, centre{};
        for (const LitVertex& v : vertices) {
            D3DXVECTOR3 p{v.x, v.y, v.z};
            // Light positions are in world space, so the corner is scaled before it is lit: (-1,
            // -0.8, 2.5) becomes (-2, -1.6, 5). The normal passed to lightAt stays at unit length
            // because the device normalizes it.
            D3DXVec3TransformCoord(&p, &p, &world);
            expected += lightAt(c.light, p, {0, 0, -1}, material.Diffuse) * (1.0f / 3.0f);
            centre += p * (1.0f / 3.0f);
        }
        D3DXMATRIX viewProjection;
        D3DXMatrixMultiply(&viewProjection, &view, &projection);
        // The transform divides by w, so the centre can go straight to pixelX and pixelY. All
        // three corners lie at depth 5, so perspective leaves their equal weights of one third
        // unchanged.
        D3DXVec3TransformCoord(&centre, &centre, &viewProjection);
        EXPECT_GT(expected.x, 0.2f);  // the case lights the triangle at all
        EXPECT_TRUE(colourNear(gl.pixel(pixelX(centre.x), pixelY(centre.y)), expected.x, expected.y, expected.z));
    }
}

TEST(GlDevice, SpotLightLightsInsideItsConeOnly) {
    SKIP_WITHOUT_GL();
    GlDeviceFixture gl(kWidth, kHeight);
    RenderDevice& device = gl.device();
    D3DXMATRIX projection;
    // The view is 120 degrees high. At depth 1.5 it reaches 1.5 * tan 60 * 1.5 = 3.9 to either
    // side, so the second triangle, which extends to x = -3, is inside the picture.
    D3DXMatrixPerspectiveFovLH(&projection, D3DX_PI * 2.0f / 3.0f, float(kWidth) / kHeight, 0.5f, 100.0f);
    device.SetTransform(D3DTS_PROJECTION, &projection);
    const D3DMATERIAL9 material = useDiffuseMaterial(device, {0.0f, 1.0f, 0.0f, 1.0f});
    D3DLIGHT9 spot = useWhiteLight(device, D3DLIGHT_SPOT, {0.0f, 0.0f, 1.0f});
    spot.Range = 50.0f;
    spot.Attenuation0 = 1.0f;
    spot.Falloff = 1.0f;
    spot.Theta = 80.0f * D3DX_PI / 180.0f;   // inner cone: 40 degrees either side
    spot.Phi = 100.0f * D3DX_PI / 180.0f;    // outer cone: 50 degrees either side
    // The helper has already set this light without range or cone; this call replaces it with the
    // finished one.
    device.SetLight(0, &spot);
    // One triangle within 33 degrees of the axis, one seen at 54 degrees and more.
    const std::vector<LitVertex> vertices = {
        {-1.5f, -1.2f, 3.0f, 0, 0, -1}, {0.0f, 1.2f, 3.0f, 0, 0, -1},  {1.5f, -1.2f, 3.0f, 0, 0, -1},
        {-3.0f, -0.5f, 1.5f, 0, 0, -1}, {-2.5f, 0.5f, 1.5f, 0, 0, -1}, {-2.0f, -0.5f, 1.5f, 0, 0, -1}};
    gl.begin();
    gl.drawTriangles(vertices, kLitFVF);
    gl.end();
    D3DXVECTOR3 inside{};
    // Only the first triangle is summed up. Its farthest corners are 1.92 off the axis at depth 3,
    // an angle of 32.6 degrees and so within the inner 40, where lightAt needs no cone factor.
    for (int i = 0; i < 3; ++i)
        inside += lightAt(spot, {vertices[i].x, vertices[i].y, vertices[i].z}, {0, 0, -1}, material.Diffuse) *
                  (1.0f / 3.0f);
    EXPECT_GT(inside.y, 0.1f);
    // This is the mean of the first three corners, (-1.2 + 1.2 - 1.2) / 3 = -0.4 in y, the place
    // where the mean of their colours is expected.
    D3DXVECTOR3 centre{0.0f, -0.4f, 3.0f};
    D3DXVec3TransformCoord(&centre, &centre, &projection);
    EXPECT_TRUE(colourNear(gl.pixel(pixelX(centre.x), pixelY(centre.y)), inside.x, inside.y, inside.z));
    D3DXVECTOR3 outside{-2.5f, -0.17f, 1.5f};
    D3DXVec3TransformCoord(&outside, &outside, &projection);
    // Black differs from the clear colour, so this shows that the second triangle was drawn but
    // received no light.
    EXPECT_TRUE(colourNear(gl.pixel(pixelX(outside.x), pixelY(outside.y)), 0.0f, 0.0f, 0.0f));
}

TEST(GlDevice, SpecularHighlightAddsAfterTheDiffuseTerm) {
    SKIP_WITHOUT_GL();
    GlDeviceFixture gl(kWidth, kHeight);
    RenderDevice& device = gl.device();
    D3DMATERIAL9 material;
    material.Diffuse = {0.5f, 0.0f, 0.0f, 1.0f};
    // Diffuse is red only and specular blue only, so each term can be read from its own channel:
    // 0.5 from the material's diffuse, 1.0 from the highlight.
    material.Specular = {0.0f, 0.0f, 1.0f, 1.0f};
    material.Power = 8.0f;
    device.SetMaterial(&material);
    D3DLIGHT9 light = useWhiteLight(device, D3DLIGHT_DIRECTIONAL, {0.0f, 0.0f, 1.0f});
    light.Specular = {1.0f, 1.0f, 1.0f, 1.0f};
    device.SetLight(0, &light);
    device.SetRenderState(D3DRS_SPECULARENABLE, TRUE);
    // Without a local viewer the direction to the eye is the same for each vertex. With it on, the
    // half vector would change from corner to corner and the highlight would fall below one.
    device.SetRenderState(D3DRS_LOCALVIEWER, FALSE);
    // Light and viewer both along the normal: the half vector is the normal, (N.H)^P = 1.
    const std::vector<LitVertex> vertices = {
        {-0.5f, -0.5f, 0.5f, 0, 0, -1}, {0.0f, 0.5f, 0.5f, 0, 0, -1}, {0.5f, -0.5f, 0.5f, 0, 0, -1}};
    gl.begin();
    gl.drawTriangles(vertices, kLitFVF);
    gl.end();
    EXPECT_TRUE(colourNear(gl.pixel(kWidth / 2, pixelY(-0.2f)), 0.5f, 0.0f, 1.0f));
}

TEST(GlDevice, WithoutNormalizeNormalsAScaledWorldDarkens) {
    SKIP_WITHOUT_GL();
    GlDeviceFixture gl(kWidth, kHeight);
    RenderDevice& device = gl.device();
    D3DXMATRIX world;
    // Positions grow with the scale, so x = 0.4 becomes 0.8 and z = 0.25 becomes 0.5, still inside
    // the clip volume. Normals go through the inverse and end up 0.5 long, which halves the cosine
    // term.
    D3DXMatrixScaling(&world, 2.0f, 2.0f, 2.0f);
    device.SetTransform(D3DTS_WORLD, &world);
    device.SetRenderState(D3DRS_NORMALIZENORMALS, FALSE);
    useDiffuseMaterial(device, {1.0f, 1.0f, 1.0f, 1.0f});
    useWhiteLight(device, D3DLIGHT_DIRECTIONAL, {0.0f, 0.0f, 1.0f});
    // Normals shrink by the inverse scale: half the light.
    const std::vector<LitVertex> vertices = {
        {-0.4f, -0.4f, 0.25f, 0, 0, -1}, {0.0f, 0.4f, 0.25f, 0, 0, -1}, {0.4f, -0.4f, 0.25f, 0, 0, -1}};
    gl.begin();
    gl.drawTriangles(vertices, kLitFVF);
    gl.end();
    EXPECT_TRUE(colourNear(gl.pixel(kWidth / 2, pixelY(-0.2f)), 0.5f, 0.5f, 0.5f));
}

TEST(GlDevice, VertexColourIsTheDiffuseSourceWhenLit) {
    SKIP_WITHOUT_GL();
    GlDeviceFixture gl(kWidth, kHeight);
    RenderDevice& device = gl.device();
    useWhiteLight(device, D3DLIGHT_DIRECTIONAL, {0.0f, 0.0f, 1.0f});
    // Direct3D by default takes the diffuse colour from the vertex when the vertex has one. The
    // material is red and the vertices are green, so a red pixel would mean that the wrong source
    // was used.
    useDiffuseMaterial(device, {1.0f, 0.0f, 0.0f, 1.0f});
    struct Vertex {
        float x, y, z, nx, ny, nz;
        D3DCOLOR colour;
    };
    const D3DCOLOR green = 0xFF00C000u;
    const std::vector<Vertex> vertices = {{-0.5f, -0.5f, 0.5f, 0, 0, -1, green},
                                          {0.0f, 0.5f, 0.5f, 0, 0, -1, green},
                                          {0.5f, -0.5f, 0.5f, 0, 0, -1, green}};
    gl.begin();
    gl.drawTriangles(vertices, D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE);
    gl.end();
    EXPECT_TRUE(colourNear(gl.pixel(kWidth / 2, pixelY(-0.2f)), 0x00C000u));
}

TEST(GlDevice, CullCounterClockwiseShowsOnlyTheClockwiseTriangle) {
    SKIP_WITHOUT_GL();
    GlDeviceFixture gl(kWidth, kHeight);
    useClipSpace(gl.device());
    // D3DCULL_CCW names the faces to be dropped, so the clockwise ones remain.
    gl.device().SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    auto left = clockwiseTriangle(-0.5f, 0.0f, 0.35f, 0.5f, 0xFFFF0000u);
    auto right = clockwiseTriangle(0.5f, 0.0f, 0.35f, 0.5f, 0xFF00FF00u);
    std::swap(right[1], right[2]);  // counter-clockwise
    // Both triangles go into one draw under the same states, so only their winding can make the
    // difference. They span x = -0.85 to -0.15 and 0.15 to 0.85 and do not touch.
    left.insert(left.end(), right.begin(), right.end());
    gl.begin();
    gl.drawTriangles(left, kColourFVF);
    gl.end();
    EXPECT_TRUE(colourNear(gl.pixel(pixelX(-0.5f), pixelY(-0.1f)), 0xFF0000u));
    EXPECT_TRUE(colourNear(gl.pixel(pixelX(0.5f), pixelY(-0.1f)), kClearColour));
}

TEST(GlDevice, NearTriangleHidesFarOneInEitherOrder) {
    SKIP_WITHOUT_GL();
    // Far first would give the right picture even without a depth test, since the near triangle is
    // painted last. Near first passes only if depth is really compared.
    for (bool nearFirst : {true, false}) {
        SCOPED_TRACE(nearFirst ? "near first" : "far first");
        GlDeviceFixture gl(kWidth, kHeight);
        useClipSpace(gl.device());
        const auto nearOne = clockwiseTriangle(0.0f, 0.0f, 0.5f, 0.3f, 0xFFFF0000u);
        const auto farOne = clockwiseTriangle(0.0f, 0.0f, 0.8f, 0.7f, 0xFF0000FFu);
        gl.begin();
        gl.drawTriangles(nearFirst ? nearOne : farOne, kColourFVF);
        gl.drawTriangles(nearFirst ? farOne : nearOne, kColourFVF);
        gl.end();
        EXPECT_TRUE(colourNear(gl.pixel(kWidth / 2, pixelY(-0.1f)), 0xFF0000u));
        // The near triangle ends at y = -0.5, so at y = -0.7 only the far one can be seen.
        EXPECT_TRUE(colourNear(gl.pixel(pixelX(-0.6f), pixelY(-0.7f)), 0x0000FFu));  // far one outside the near one
    }
}

TEST(GlDevice, TriangleJustInsideTheFarPlaneShows) {
    SKIP_WITHOUT_GL();
    GlDeviceFixture gl(kWidth, kHeight);
    RenderDevice& device = gl.device();
    useClipSpace(device);
    D3DXMATRIX projection;
    D3DXMatrixPerspectiveFovLH(&projection, D3DX_PI / 2.0f, 1.0f, 1.0f, 100.0f);
    // This replaces the identity projection that useClipSpace has set, so it has to come after
    // that call.
    device.SetTransform(D3DTS_PROJECTION, &projection);
    // With near 1 and far 100 the depth becomes 100 / 99 * (1 - 1 / 99.5) = 0.99995, just below
    // the 1.0 of the far plane. The corners are multiplied by z so that the division by w brings
    // them back to 0.5 on screen.
    const float z = 99.5f;
    const std::vector<ColourVertex> vertices = {
        {-0.5f * z, -0.5f * z, z, 0xFFFFFF00u}, {0.0f, 0.5f * z, z, 0xFFFFFF00u}, {0.5f * z, -0.5f * z, z, 0xFFFFFF00u}};
    gl.begin();
    gl.drawTriangles(vertices, kColourFVF);
    gl.end();
    EXPECT_TRUE(colourNear(gl.pixel(kWidth / 2, pixelY(-0.2f)), 0xFFFF00u));
}

TEST(GlDevice, TopLeftTexelLandsTopLeft) {
    SKIP_WITHOUT_GL();
    GlDeviceFixture gl(kWidth, kHeight);
    RenderDevice& device = gl.device();
    useClipSpace(device);
    Texture* texture = nullptr;
    ASSERT_EQ(device.CreateTexture(2, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), S_OK);
    D3DLOCKED_RECT locked;
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), S_OK);
    auto* row0 = static_cast<std::uint32_t*>(locked.pBits);
    // Pitch is the distance between rows in bytes and may be larger than the 8 bytes of two
    // texels, so the second row is found through it.
    auto* row1 = reinterpret_cast<std::uint32_t*>(static_cast<char*>(locked.pBits) + locked.Pitch);
    row0[0] = 0xFFFF0000u;  // top left red
    row0[1] = 0xFF00FF00u;  // top right green
    row1[0] = 0xFF0000FFu;  // bottom left blue
    row1[1] = 0xFFFFFFFFu;
    texture->UnlockRect(0);
    device.SetTexture(0, texture);
    // The stage passes on its first argument, by default the texture, so the pixels show the
    // texels unchanged. These vertices carry no colour to multiply with.
    device.SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    const std::vector<TexVertex> quad = {{-1, -1, 0.5f, 0, 1}, {-1, 1, 0.5f, 0, 0}, {1, 1, 0.5f, 1, 0},
                                         {-1, -1, 0.5f, 0, 1}, {1, 1, 0.5f, 1, 0},  {1, -1, 0.5f, 1, 1}};
    gl.begin();
    gl.drawTriangles(quad, kTexFVF);
    gl.end();
    // The device lets go of the texture before the test gives up its own reference.
    device.SetTexture(0, nullptr);
    texture->Release();
    // The quarter points lie practically at the texel centres, so each pixel shows one texel even
    // under linear filtering.
    EXPECT_TRUE(colourNear(gl.pixel(kWidth / 4, kHeight / 4), 0xFF0000u));
    EXPECT_TRUE(colourNear(gl.pixel(3 * kWidth / 4, kHeight / 4), 0x00FF00u));
    EXPECT_TRUE(colourNear(gl.pixel(kWidth / 4, 3 * kHeight / 4), 0x0000FFu));
}

TEST(GlDevice, TextureStageModulatesAndDisables) {
    SKIP_WITHOUT_GL();
    GlDeviceFixture gl(kWidth, kHeight);
    RenderDevice& device = gl.device();
    useClipSpace(device);
    Texture* texture = nullptr;
    ASSERT_EQ(device.CreateTexture(1, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), S_OK);
    D3DLOCKED_RECT locked;
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), S_OK);
    *static_cast<std::uint32_t*>(locked.pBits) = 0xFF808080u;
    texture->UnlockRect(0);
    device.SetTexture(0, texture);
    // The fields follow the order of the vertex format: position, colour, texture coordinates. The
    // coordinates can all be zero because the texture has a single texel.
    struct Vertex {
        float x, y, z;
        D3DCOLOR colour;
        float u, v;
    };
    auto triangle = [](float cx) {
        return std::vector<Vertex>{{cx - 0.3f, -0.3f, 0.5f, 0xFFFF8000u, 0, 0},
                                   {cx, 0.3f, 0.5f, 0xFFFF8000u, 0, 0},
                                   {cx + 0.3f, -0.3f, 0.5f, 0xFFFF8000u, 0, 0}};
    };
    const DWORD fvf = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;
    gl.begin();
    gl.drawTriangles(triangle(-0.5f), fvf);  // the default stage: texture x diffuse
    // The change comes between two draws of one scene and may affect only the second, so the
    // device must apply the stage states anew for each draw.
    device.SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_DISABLE);
    gl.drawTriangles(triangle(0.5f), fvf);  // diffuse alone
    gl.end();
    device.SetTexture(0, nullptr);
    texture->Release();
    // The texel 0x80 is 128 / 255 = 0.502. Red 1.0 becomes 0.502, green 0x80 becomes 0.502 * 0.502
    // = 0.252, and blue stays 0.
    const float half = 128.0f / 255.0f;
    EXPECT_TRUE(colourNear(gl.pixel(pixelX(-0.5f), pixelY(-0.1f)), half, half * 128.0f / 255.0f, 0.0f));
    EXPECT_TRUE(colourNear(gl.pixel(pixelX(0.5f), pixelY(-0.1f)), 0xFF8000u));
}

TEST(GlDevice, WireframeLeavesTheInsideClear) {
    SKIP_WITHOUT_GL();
    GlDeviceFixture gl(kWidth, kHeight);
    useClipSpace(gl.device());
    gl.device().SetRenderState(D3DRS_FILLMODE, D3DFILL_WIREFRAME);
    gl.begin();
    gl.drawTriangles(clockwiseTriangle(0.0f, 0.0f, 0.8f, 0.5f, 0xFFFFFFFFu), kColourFVF);
    gl.end();
    EXPECT_TRUE(colourNear(gl.pixel(kWidth / 2, kHeight / 2), kClearColour));
    // Only the outline is drawn: about the perimeter in pixels, far below the area.
    const std::size_t drawn = gl.countNot(kClearColour);
    // The base is about 77 pixels long and each side 64, some 205 in all, while the filled
    // triangle would cover about 1966. The bounds leave room for how lines are rasterized.
    EXPECT_GT(drawn, 100u);
    EXPECT_LT(drawn, 400u);
}

TEST(GlDevice, SourceColourBlendingMixesByTheSourceColour) {
    SKIP_WITHOUT_GL();
    GlDeviceFixture gl(kWidth, kHeight);
    RenderDevice& device = gl.device();
    useClipSpace(device);
    device.SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device.SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCCOLOR);
    device.SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCCOLOR);
    const D3DCOLOR source = 0xFFC04010u;
    gl.begin();
    gl.drawTriangles(clockwiseTriangle(0.0f, 0.0f, 0.8f, 0.5f, source), kColourFVF);
    gl.end();
    // Source times itself plus target times the rest. Red gives 0.753 * 0.753 + 0.176 * 0.247 =
    // 0.61. The second argument at each call is that channel of the clear colour.
    auto mix = [](unsigned s, unsigned d) {
        const float sf = s / 255.0f, df = d / 255.0f;
        return sf * sf + df * (1.0f - sf);
    };
    EXPECT_TRUE(colourNear(gl.pixel(kWidth / 2, kHeight / 2), mix(0xC0, 0x2D), mix(0x40, 0x32), mix(0x10, 0xAA)));
}

TEST(GlDevice, TwoSidedStencilCountsClockwiseUpAndCounterClockwiseDown) {
    SKIP_WITHOUT_GL();
    GlDeviceFixture gl(kWidth, kHeight);
    RenderDevice& device = gl.device();
    useClipSpace(device);
    gl.begin();
    // Marking pass: no colour, clockwise faces add one, counter-clockwise ones take one away.
    device.SetRenderState(D3DRS_COLORWRITEENABLE, 0);
    // Culling would drop one of the two windings before it could reach the stencil.
    device.SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device.SetRenderState(D3DRS_STENCILENABLE, TRUE);
    device.SetRenderState(D3DRS_TWOSIDEDSTENCILMODE, TRUE);
    device.SetRenderState(D3DRS_STENCILFUNC, D3DCMP_ALWAYS);
    device.SetRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_INCR);
    // In two-sided mode the plain stencil states govern clockwise faces and the CCW ones the
    // others. Each side therefore needs its own function and operation.
    device.SetRenderState(D3DRS_CCW_STENCILFUNC, D3DCMP_ALWAYS);
    device.SetRenderState(D3DRS_CCW_STENCILPASS, D3DSTENCILOP_DECR);
    auto both = clockwiseTriangle(-0.5f, 0.0f, 0.3f, 0.5f, 0xFFFFFFFFu);  // one on the left
    auto down = clockwiseTriangle(0.5f, 0.0f, 0.3f, 0.5f, 0xFFFFFFFFu);   // wraps to 255 on the right
    std::swap(down[1], down[2]);
    both.insert(both.end(), down.begin(), down.end());
    gl.drawTriangles(both, kColourFVF);
    // Colour pass where the count is exactly one.
    device.SetRenderState(D3DRS_COLORWRITEENABLE, 0xF);
    device.SetRenderState(D3DRS_TWOSIDEDSTENCILMODE, FALSE);
    device.SetRenderState(D3DRS_STENCILFUNC, D3DCMP_EQUAL);
    device.SetRenderState(D3DRS_STENCILREF, 1);
    // The quad must leave the counts alone while it is painted; they are only read here.
    device.SetRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_KEEP);
    // The marking triangles have left their own depth at 0.5. With the depth test off, the stencil
    // alone decides where the quad shows.
    device.SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    const std::vector<ColourVertex> quad = {{-1, -1, 0.5f, 0xFFFF0000u}, {-1, 1, 0.5f, 0xFFFF0000u},
                                            {1, 1, 0.5f, 0xFFFF0000u},   {-1, -1, 0.5f, 0xFFFF0000u},
                                            {1, 1, 0.5f, 0xFFFF0000u},   {1, -1, 0.5f, 0xFFFF0000u}};
    gl.drawTriangles(quad, kColourFVF);
    gl.end();
    EXPECT_TRUE(colourNear(gl.pixel(pixelX(-0.5f), pixelY(-0.1f)), 0xFF0000u));
    EXPECT_TRUE(colourNear(gl.pixel(pixelX(0.5f), pixelY(-0.1f)), kClearColour));
    // No triangle touched this corner, so its count is still zero and the quad is rejected here as
    // well.
    EXPECT_TRUE(colourNear(gl.pixel(2, 2), kClearColour));
}

TEST(GlDevice, IndexedDrawsWithBaseVertexAnd32BitIndices) {
    SKIP_WITHOUT_GL();
    GlDeviceFixture gl(kWidth, kHeight);
    RenderDevice& device = gl.device();
    useClipSpace(device);
    std::vector<ColourVertex> vertices = clockwiseTriangle(-0.5f, 0.0f, 0.3f, 0.5f, 0xFFFF0000u);
    const auto second = clockwiseTriangle(0.5f, 0.0f, 0.3f, 0.5f, 0xFF00FF00u);
    vertices.insert(vertices.end(), second.begin(), second.end());
    VertexBuffer* vb = gl.buffer(vertices, kColourFVF);
    IndexBuffer* ib = nullptr;
    // Three indices of four bytes each. The format has to agree with the std::uint32_t array
    // copied in below.
    ASSERT_EQ(device.CreateIndexBuffer(3 * 4, 0, D3DFMT_INDEX32, D3DPOOL_MANAGED, &ib), S_OK);
    void* data = nullptr;
    ASSERT_EQ(ib->Lock(0, 0, &data, 0), S_OK);
    const std::uint32_t indices[3] = {0, 1, 2};
    std::memcpy(data, indices, sizeof indices);
    ib->Unlock();
    device.SetFVF(kColourFVF);
    device.SetStreamSource(0, vb, 0, sizeof(ColourVertex));
    device.SetIndices(ib);
    gl.begin();
    // The base vertex 3 is added to each index, so 0, 1, 2 fetch vertices 3, 4, 5, the green
    // triangle on the right.
    EXPECT_EQ(device.DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 3, 0, 3, 0, 1), S_OK);  // the second triangle
    // Starting at index 1, a triangle needs indices 1 to 3, but the buffer ends at 2. The call
    // must report this and draw nothing.
    EXPECT_EQ(device.DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 3, 1, 1), D3DERR_INVALIDCALL);  // past the end
    gl.end();
    device.SetStreamSource(0, nullptr, 0, 0);
    device.SetIndices(nullptr);
    vb->Release();
    ib->Release();
    EXPECT_TRUE(colourNear(gl.pixel(pixelX(-0.5f), pixelY(-0.1f)), kClearColour));
    EXPECT_TRUE(colourNear(gl.pixel(pixelX(0.5f), pixelY(-0.1f)), 0x00FF00u));
}

TEST(GlDevice, DeclarationDescribesTheVertices) {
    SKIP_WITHOUT_GL();
    GlDeviceFixture gl(kWidth, kHeight);
    RenderDevice& device = gl.device();
    useClipSpace(device);
    // Colour first, position after it: an order no FVF can express.
    struct Vertex {
        D3DCOLOR colour;
        float x, y, z;
    };
    // The second number of each element is its byte offset: the colour takes bytes 0 to 3, so the
    // position begins at 4. D3DDECL_END closes the list and has to come last.
    const D3DVERTEXELEMENT9 elements[] = {{0, 0, D3DDECLTYPE_D3DCOLOR, 0, D3DDECLUSAGE_COLOR, 0},
                                          {0, 4, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_POSITION, 0}, D3DDECL_END()};
    VertexDeclaration* declaration = nullptr;
    ASSERT_EQ(device.CreateVertexDeclaration(elements, &declaration), S_OK);
    const std::vector<Vertex> vertices = {
        {0xFF00FFFFu, -0.5f, -0.5f, 0.5f}, {0xFF00FFFFu, 0.0f, 0.5f, 0.5f}, {0xFF00FFFFu, 0.5f, -0.5f, 0.5f}};
    // The format is given as 0 because the declaration, and not an FVF, describes these vertices.
    VertexBuffer* vb = gl.buffer(vertices, 0);
    device.SetVertexDeclaration(declaration);
    device.SetStreamSource(0, vb, 0, sizeof(Vertex));
    gl.begin();
    EXPECT_EQ(device.DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), S_OK);
    gl.end();
    device.SetStreamSource(0, nullptr, 0, 0);
    device.SetVertexDeclaration(nullptr);
    vb->Release();
    declaration->Release();
    EXPECT_TRUE(colourNear(gl.pixel(kWidth / 2, pixelY(-0.2f)), 0x00FFFFu));
}

TEST(GlDevice, MeshSubsetDrawsOnlyItsFaces) {
    SKIP_WITHOUT_GL();
    GlDeviceFixture gl(kWidth, kHeight);
    RenderDevice& device = gl.device();
    useClipSpace(device);
    Mesh* mesh = nullptr;
    ASSERT_EQ(D3DXCreateMeshFVF(2, 6, D3DXMESH_MANAGED, kColourFVF, &device, &mesh), S_OK);
    std::vector<ColourVertex> vertices = clockwiseTriangle(-0.5f, 0.0f, 0.3f, 0.5f, 0xFFFF0000u);
    const auto second = clockwiseTriangle(0.5f, 0.0f, 0.3f, 0.5f, 0xFF00FF00u);
    vertices.insert(vertices.end(), second.begin(), second.end());
    void* data = nullptr;
    mesh->LockVertexBuffer(0, &data);
    std::memcpy(data, vertices.data(), vertices.size() * sizeof(ColourVertex));
    mesh->UnlockVertexBuffer();
    mesh->LockIndexBuffer(0, &data);
    // The mesh was created without the 32-bit flag, so its index buffer holds 16-bit values.
    const std::uint16_t indices[6] = {0, 1, 2, 3, 4, 5};
    std::memcpy(data, indices, sizeof indices);
    mesh->UnlockIndexBuffer();
    DWORD* attributes = nullptr;
    mesh->LockAttributeBuffer(0, &attributes);
    // Face 0 goes to subset 1 and face 1 to subset 0. Drawing subset 0 must therefore show the
    // second triangle; a mix-up of face and subset numbers would show the red one.
    attributes[0] = 1;
    attributes[1] = 0;
    mesh->UnlockAttributeBuffer();
    gl.begin();
    EXPECT_EQ(device.DrawMeshSubset(mesh, 0), S_OK);
    EXPECT_EQ(device.DrawMeshSubset(mesh, 7), S_OK);  // no faces: nothing drawn
    gl.end();
    mesh->Release();
    EXPECT_TRUE(colourNear(gl.pixel(pixelX(-0.5f), pixelY(-0.1f)), kClearColour));
    EXPECT_TRUE(colourNear(gl.pixel(pixelX(0.5f), pixelY(-0.1f)), 0x00FF00u));
}

TEST(GlDevice, ResetResizesTheTargetAndKeepsResources) {
    SKIP_WITHOUT_GL();
    GlDeviceFixture gl(kWidth, kHeight);
    RenderDevice& device = gl.device();
    // The buffer is filled before the reset and drawn after it, which shows that its contents
    // survive.
    VertexBuffer* vb = gl.buffer(clockwiseTriangle(0.0f, 0.0f, 0.5f, 0.5f, 0xFFFF0000u), kColourFVF);
    D3DPRESENT_PARAMETERS parameters = device.PresentParameters();
    parameters.BackBufferWidth = 40;
    parameters.BackBufferHeight = 30;
    // Another thread may reset; the render thread re-allocates before its next frame.
    std::thread([&] { EXPECT_EQ(device.Reset(&parameters), S_OK); }).join();
    useClipSpace(device);
    device.SetFVF(kColourFVF);
    device.SetStreamSource(0, vb, 0, sizeof(ColourVertex));
    ASSERT_EQ(device.BeginScene(), S_OK);
    device.Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kClearColour, 1.0f, 0);
    EXPECT_EQ(device.DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), S_OK);
    device.EndScene();
    UINT w = 0, h = 0;
    // The size comes back from the device, so it tells whether the target was really re-allocated.
    const auto pixels = gl.device().ReadPixels(&w, &h);
    device.SetStreamSource(0, nullptr, 0, 0);
    vb->Release();
    ASSERT_EQ(w, 40u);
    ASSERT_EQ(h, 30u);
    // The row is 30 / 2 + 2 = 17 and the column 20, so the index is 17 * 40 + 20 = 700, a little
    // below the centre and inside the triangle.
    EXPECT_TRUE(colourNear(pixels[static_cast<std::size_t>(h / 2 + 2) * w + w / 2], 0xFF0000u));
}

TEST(GlDevice, LostDeviceComesBackAfterResetWithItsResources) {
    SKIP_WITHOUT_GL();
    GlDeviceFixture gl(kWidth, kHeight);
    GlDevice& device = gl.device();
    VertexBuffer* vb = gl.buffer(clockwiseTriangle(0.0f, 0.0f, 0.5f, 0.5f, 0xFFFF0000u), kColourFVF);
    gl.begin();
    gl.end();
    device.SimulateContextLoss();
    // After the loss, presenting and beginning a scene both report a lost device, while
    // TestCooperativeLevel answers that a reset is due. Only the successful Reset below brings it
    // back to S_OK.
    EXPECT_EQ(device.Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
    EXPECT_EQ(device.BeginScene(), D3DERR_DEVICELOST);
    EXPECT_EQ(device.TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    D3DPRESENT_PARAMETERS parameters = device.PresentParameters();
    ASSERT_EQ(device.Reset(&parameters), S_OK);
    EXPECT_EQ(device.TestCooperativeLevel(), S_OK);
    // A new context: the buffer filled before the loss is uploaded again from its CPU copy.
    useClipSpace(device);
    device.SetFVF(kColourFVF);
    device.SetStreamSource(0, vb, 0, sizeof(ColourVertex));
    gl.begin();
    EXPECT_EQ(device.DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), S_OK);
    gl.end();
    device.SetStreamSource(0, nullptr, 0, 0);
    vb->Release();
    EXPECT_TRUE(colourNear(gl.pixel(kWidth / 2, pixelY(-0.1f)), 0xFF0000u));
    EXPECT_TRUE(colourNear(gl.pixel(2, 2), kClearColour));
}

TEST(GlDeviceDeathTest, DrawingOffTheRenderThreadIsRefused) {
    SKIP_WITHOUT_GL();
    // In this style the death test starts the program afresh for its child process and does not
    // merely fork, which matters once other threads may be running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The number is only a key: registering it ties it to a 32 x 32 offscreen surface, and no
    // window stands behind it.
    const HWND window = reinterpret_cast<HWND>(0x7777);
    ASSERT_TRUE(RegisterOffscreenSurface(window, 32, 32));
    D3DPRESENT_PARAMETERS parameters;
    RenderDevice* device = nullptr;
    ASSERT_EQ(CurrentDeviceFactory().CreateDevice(0, D3DDEVTYPE_HAL, window, 0, &parameters, &device), S_OK);
    // State only changes the CPU record: fine from any thread.
    EXPECT_EQ(device->SetRenderState(D3DRS_LIGHTING, FALSE), S_OK);
    // Death is expected in debug builds only. In a build with NDEBUG the macro simply runs the
    // statement.
    EXPECT_DEBUG_DEATH(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0), "render-thread call");
    EXPECT_DEBUG_DEATH(device->BeginScene(), "render-thread call");
    // The device goes first, while the surface it was created for is still registered.
    device->Release();
    UnregisterSurface(window);
}

TEST(GlDevice, MultisamplingBlendsEdgesOnlyWhenAskedFor) {
    SKIP_WITHOUT_GL();
    if (CurrentDeviceFactory().Capabilities().maxSamples < 4) GTEST_SKIP() << "fewer than 4 samples";
    std::size_t blended[2] = {};
    for (int multisampled = 0; multisampled < 2; ++multisampled) {
        GlDeviceFixture gl(kWidth, kHeight, multisampled ? D3DMULTISAMPLE_4_SAMPLES : D3DMULTISAMPLE_NONE);
        useClipSpace(gl.device());
        // Black under a white triangle makes each unblended pixel 0 or 255 in every channel.
        // Looking at the lowest byte is therefore enough to find the mixed ones.
        gl.begin(0xFF000000u);
        gl.drawTriangles(clockwiseTriangle(0.0f, 0.0f, 0.7f, 0.5f, 0xFFFFFFFFu), kColourFVF);
        gl.end();
        for (auto p : gl.pixels()) blended[multisampled] += (p & 0xFF) != 0 && (p & 0xFF) != 0xFF;
    }
    EXPECT_EQ(blended[0], 0u);
    EXPECT_GT(blended[1], 20u);  // the slanted edges get partial coverage
}

TEST(GlDevice, PacingAsksTheCallerToSleepUnlessUncapped) {
    SKIP_WITHOUT_GL();
    GlDeviceFixture gl(kWidth, kHeight);
    gl.begin();
    gl.end();
    // Offscreen the swap never waits: two quick frames leave most of a 60 Hz interval.
    gl.device().SwapBuffers();
    // The first swap gives the pacing a starting point; the second follows at once, so its answer
    // is the one to check.
    const auto wait = gl.device().SwapBuffers();
    EXPECT_GT(wait.count(), 0);
    // One interval at 60 Hz is 1 / 60 s = 16,666,667 ns. A longer wait would push the frame rate
    // below 60.
    EXPECT_LE(wait, std::chrono::nanoseconds(16'666'667));
    gl.device().SetUncapped(true);
    // Uncapped, the same quick succession of swaps must ask for no wait at all.
    EXPECT_EQ(gl.device().SwapBuffers().count(), 0);
}

}  // namespace
