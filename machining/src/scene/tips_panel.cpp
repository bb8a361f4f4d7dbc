/*
 * Builds, places and draws a tip panel made of a textured quad, a wrapped text and a check box.
 * Setup needs the device from Create and makes the check box last; until then checkBoxMade_ keeps
 * the resize, draw, mouse and device calls away from it. Placing or moving the panel recomputes
 * the text rectangle from the panel's transform, and OnRender uses that rectangle. A click on the
 * check box goes through the controller to the settings.
 */
#include "scene/tips_panel.h"

#include "controller/controller_link.h"

#include <engine/machine_texts.h>
#include <engine/render_device.h>
#include <engine/render_resources.h>
#include <engine/vertex_layout.h>
#include <platform/drawtext_flags.h>
#include <platform/notifier.h>

#include <QImage>
#include <QString>

#include <cstring>

namespace {

// Field order and sizes must match kPictureFVF: position, colour, one texture coordinate pair, 24
// bytes in all.
struct PictureVertex {
    float x, y, z;
    DWORD colour;
    float u, v;
};
constexpr DWORD kPictureFVF = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;
constexpr DWORD kTipColour = 0xFF76B900;
constexpr int kPanelWidth = 400;
constexpr int kPanelHeight = 150;
constexpr std::size_t kPathCharacters = 1024;

}  // namespace

// The caller owns the returned texture and must release it; CMachineToolBar does so in its
// destructor.
Texture* LoadPictureTexture(RenderDevice* device, const std::wstring& path) {
    if (!device) return nullptr;
    // Format_ARGB32 has the same 32-bit pixel layout as D3DFMT_A8R8G8B8, which lets the rows be
    // copied unchanged. An unreadable file stays a null image through the conversion.
    const QImage image = QImage(QString::fromStdWString(path)).convertToFormat(QImage::Format_ARGB32);
    if (image.isNull()) return nullptr;
    Texture* texture = nullptr;
    if (device->CreateTexture(static_cast<UINT>(image.width()), static_cast<UINT>(image.height()), 1, 0,
                              D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture) != S_OK ||
        !texture)
        return nullptr;
    D3DLOCKED_RECT locked;
    if (texture->LockRect(0, &locked, nullptr, 0) != S_OK) {
        texture->Release();
        return nullptr;
    }
    const auto rowBytes = static_cast<std::size_t>(image.width()) * 4;
    // Copied row by row because the texture's pitch may be larger than the image row: 100 pixels
    // fill 400 bytes, and the next row starts at Pitch.
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(static_cast<unsigned char*>(locked.pBits) + static_cast<std::size_t>(y) * locked.Pitch,
                    image.constScanLine(y), rowBytes);
    texture->UnlockRect(0);
    return texture;
}

CMachineToolBar::CMachineToolBar() : userTip(Controller().LanguageText(L"APP_USERTIPS")) {}

CMachineToolBar::~CMachineToolBar() {
    quad.ShutDown();
    if (picture) picture->Release();
    picture = nullptr;
}

bool CMachineToolBar::Setup(const std::wstring& programFolder) {
    picturePath = programFolder + L"/pic/mice.bmp";
    if (picturePath.size() > kPathCharacters) return false;
    picture = LoadPictureTexture(m_pDevice, picturePath);
    if (!picture) return false;
    // Managed buffers and textures survive a device reset, so LostDevice and ResetDevice need not
    // rebuild the picture or its quad.
    if (!quad.CreateVB(m_pDevice, 4, kPictureFVF, 0, D3DPOOL_MANAGED)) return false;
    void* data = nullptr;
    if (quad.LockVB(0, 4, &data, 0)) {
        // A strip of two triangles. y runs up while v runs down the picture, so the lower corners
        // take v = 1.
        const PictureVertex vertices[4] = {
            {0, 0, 0, 0xFFFFFFFF, 0, 1},
            {0, 128, 0, 0xFFFFFFFF, 0, 0},
            {128, 0, 0, 0xFFFFFFFF, 1, 1},
            {128, 128, 0, 0xFFFFFFFF, 1, 0},
        };
        std::memcpy(data, vertices, sizeof vertices);
        quad.UnlockVB();
    }
    SetTextColor(kTipColour);
    checkBox.Create(m_pDevice, this);
    checkBox.InitVerBuf(D3DDLG_CHECKBOX | D3DDLG_FIXED);
    checkBox.SetCaption(Controller().LanguageText(L"APP_NOSHOWAGAIN").c_str());
    checkBoxMade_ = true;
    return true;
}

// Converts from the transform's space, with its origin in the middle and y up, to pixels from the
// top left. With px -200, py -384 and a 1024 x 768 buffer the text runs from 450, 642 to 720, 730.
void CMachineToolBar::UpdateTextRect() {
    const float px = m_Transform._41;
    const float py = m_Transform._42;
    textRect.left = static_cast<LONG>(px + m_BackBufferWidth / 2.0f + 138);
    textRect.top = static_cast<LONG>(m_BackBufferHeight / 2.0f - py - 126);
    textRect.right = textRect.left + 270;
    textRect.bottom = textRect.top + 88;
}

void CMachineToolBar::OnResize(int width, int height) {
    // A 1024 x 768 view puts the panel at 312, 618.
    SetWindowPos((width - kPanelWidth) / 2, height - kPanelHeight, kPanelWidth, kPanelHeight);
    if (checkBoxMade_) {
        checkBox.Resize(width, height);
        checkBox.SetWindowPos(90, 125, 120, 20);
        checkBox.LostDevice();
    }
    // Comes after SetWindowPos because it reads the panel's transform.
    UpdateTextRect();
}

void CMachineToolBar::OnMoveWindow(float dx, float dy) {
    UpdateTextRect();
    if (checkBoxMade_) checkBox.MoveWindow(dx, dy);
}

void CMachineToolBar::OnRender() {
    if (!m_pDevice) return;
    if (picture && quad.GetVB()) {
        m_pDevice->SetTransform(D3DTS_WORLD, &m_Transform);
        quad.Stream(m_pDevice);
        m_pDevice->SetFVF(kPictureFVF);
        m_pDevice->SetTexture(0, picture);
        m_pDevice->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
        m_pDevice->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        // Takes the texture colour alone, so neither vertex colour nor lighting tints the picture.
        m_pDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        quad.Render(m_pDevice, 0, 2, D3DPT_TRIANGLESTRIP);
        // Unbound so that later untextured drawing does not pick up the picture.
        m_pDevice->SetTexture(0, nullptr);
    }
    if (m_pTexts) m_pTexts->DrawTextLine(userTip.c_str(), textRect, DT_LEFT | DT_WORDBREAK, kTipColour);
    if (checkBoxMade_) checkBox.Render();
}

void CMachineToolBar::OnChildCtrlClicked() {
    // The setting is the reverse of the tick: ticked writes 0, cleared writes 1.
    const int value = checkBox.GetCheck() ? 0 : 1;
    ControllerLink& controller = Controller();
    controller.IniWriteInt(L"MODEL", L"showtip", value);
    // The controller's write says nothing of a failure: read it back.
    if (controller.IniReadInt(L"MODEL", L"showtip") != value)
        platform::postMessageBox(controller.LanguageText(L"APP_WRITEFAILED"));
}

LRESULT CMachineToolBar::HandleMouse(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The check box sees the message first, but its result is dropped; the caller gets the panel's
    // own answer.
    if (checkBoxMade_) checkBox.HandleMouseMessages(window, message, wParam, lParam);
    return HandleMouseMessages(window, message, wParam, lParam);
}

void CMachineToolBar::LostDevice() {
    if (checkBoxMade_) checkBox.LostDevice();
    CD3DDialog::LostDevice();
}

void CMachineToolBar::ResetDevice() {
    if (checkBoxMade_) checkBox.ResetDevice();
    CD3DDialog::ResetDevice();
}
