#pragma once
#include <engine/mesh.h>
#include <engine/render_device.h>

#include <QFont>

#include <string_view>

HRESULT CreateTextMesh(RenderDevice* device, const QFont& font, std::wstring_view text, float deviation,
                       float extrusion, Mesh** out);
