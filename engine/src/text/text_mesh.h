#pragma once
// CreateTextMesh: an extruded 3D mesh of one line of text, in em units (an em
// is 1 whatever the font's size): the line starts at x = 0 on the baseline
// y = 0 and advances along +x with y up; the front faces z = -extrusion, the
// back z = 0. Vertices hold a position and a normal; left-handed, clockwise
// front faces. Curves deviate at most deviation em from the glyphs' own.
//
// Results: S_OK with one mesh reference in *out; D3DERR_INVALIDCALL for a
// null out or a deviation or extrusion that is not a positive number; E_FAIL
// (no mesh) for a text without ink, without a QGuiApplication (no fonts) or
// for an outline that cannot be filled; E_OUTOFMEMORY. On failure *out is
// left untouched.
#include <engine/mesh.h>
#include <engine/render_device.h>

#include <QFont>

#include <string_view>

HRESULT CreateTextMesh(RenderDevice* device, const QFont& font, std::wstring_view text, float deviation,
                       float extrusion, Mesh** out);
