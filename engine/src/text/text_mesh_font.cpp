/*
 * Converts a point size to a font height, makes the font and passes it to CreateTextMesh with
 * fixed deviation and extrusion.
 */
#include "text/text_mesh_font.h"

#include "text/text_mesh.h"

#include <platform/qt/fonts.h>

#include <climits>

namespace engine::text {

namespace {

constexpr int kScreenDotsPerInch = 96;
constexpr float kDeviation = 0.009f;
constexpr float kExtrusion = 0.02f;

}  // namespace

HRESULT CreateFontTextMesh(RenderDevice* device, Mesh** out, const wchar_t* face, DWORD pointSize, int bold,
                           int italic, const wchar_t* text) {
    if (!out || !text) return E_INVALIDARG;
    if (!platform::qt::fontsAvailable()) return E_OUTOFMEMORY;
    // Clamped first, since a size above INT_MAX could turn negative in the cast.
    const int points = pointSize > static_cast<DWORD>(INT_MAX) ? INT_MAX : static_cast<int>(pointSize);
    // For 50 points, 50 x 96 / 72 = 66.67 rounds to 67, so the height is -67.
    const int height = -MulDiv(points, kScreenDotsPerInch, 72);
    const QFont font = platform::qt::makeFont(face ? face : L"", height, bold ? 700 : 400, italic != 0);
    Mesh* mesh = nullptr;
    const HRESULT result = CreateTextMesh(device, font, text, kDeviation, kExtrusion, &mesh);
    // The result goes through a local, so a failure leaves the caller's pointer as it was.
    if (SUCCEEDED(result) && mesh) *out = mesh;
    return result;
}

}  // namespace engine::text
