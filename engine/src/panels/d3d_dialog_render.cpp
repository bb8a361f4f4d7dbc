// Drawing a panel in the 2D pass.
#include <engine/d3d_dialog.h>

#include "panels/panel_drawing.h"

#include <platform/drawtext_flags.h>

#include <engine/machine_texts.h>
#include <engine/render_device.h>

using namespace engine::panels;

void CD3DDialog::Render() {
    if (!m_bVisible || !m_pDevice) return;
    RenderDevice* device = m_pDevice;
    device->SetTransform(D3DTS_WORLD, &m_Transform);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    // Colour blending: dark parts of the panel let the scene show through.
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCCOLOR);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCCOLOR);
    m_FrameBuf.Stream(device);
    device->SetTexture(0, nullptr);
    device->SetTexture(1, nullptr);

    if (m_Style & D3DDLG_CAPTION)
        RenderCaptioned();
    else if (m_Style & D3DDLG_SLIDING)
        RenderSliding();
    else if (m_Style & D3DDLG_CHECKBOX)
        RenderCheckFrame();

    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_DISABLE);
    OnRender();
}

void CD3DDialog::RenderCaptioned() {
    RenderDevice* device = m_pDevice;
    if (m_pTexts) m_pTexts->DrawTextLine(m_Caption.c_str(), m_rcCaption, DT_VCENTER | DT_SINGLELINE, m_TextColor);
    // The text facility draws with its own state: bind the panel's again.
    device->SetTransform(D3DTS_WORLD, &m_Transform);
    m_FrameBuf.Stream(device);
    m_FrameBuf.RenderIndexed(device, 6, 0, 7, D3DPT_LINELIST);
    m_FrameBuf.Render(device, 6, 2, D3DPT_TRIANGLESTRIP);
    m_FrameBuf.Render(device, 10, 2, D3DPT_TRIANGLESTRIP);
    m_QuadBuf.Stream(device);
    SelectTextureColour(m_CloseHover ? m_pCloseHoverTexture : m_pCloseTexture);
    m_QuadBuf.Render(device, 0, 2, D3DPT_TRIANGLESTRIP);
}

void CD3DDialog::RenderSliding() {
    RenderDevice* device = m_pDevice;
    if (m_bPanelShown) {
        m_FrameBuf.RenderIndexed(device, 7, 0, 7, D3DPT_LINELIST);
        m_FrameBuf.Render(device, 7, 2, D3DPT_TRIANGLESTRIP);
    }
    // The tab, a vertical gradient, shows also while the panel is hidden.
    m_FrameBuf.Render(device, 11, 2, D3DPT_TRIANGLESTRIP);
    // The tab is narrow: the caption wraps into a column.
    if (m_pTexts) m_pTexts->DrawTextLine(m_Caption.c_str(), m_rcTab, DT_CENTER, 0xFF000000);
}

void CD3DDialog::RenderCheckFrame() {
    m_FrameBuf.RenderIndexed(m_pDevice, 4, 0, 4, D3DPT_LINELIST);
    m_FrameBuf.Render(m_pDevice, 4, 2, D3DPT_TRIANGLESTRIP);
}

void CD3DDialog::SelectTextureColour(Texture* texture) {
    m_pDevice->SetTexture(0, texture);
    m_pDevice->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
    m_pDevice->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    m_pDevice->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
}
