#pragma once
// Engine, the 3D engine library: everything it offers its hosts in one
// include. Records and maths with the D3DX conventions (row vectors,
// left-handed, depth 0..1), the CPU mesh, the orbit cameras, picking and view
// conversions, the render device, and the machine's sounds.
#include <engine/colour_value.h>
#include <engine/d3dx_math.h>
#include <engine/d3dx_types.h>
#include <engine/device_factory.h>
#include <engine/effect.h>
#include <engine/engine_api.h>
#include <engine/gl_device.h>
#include <engine/mesh.h>
#include <engine/model_camera.h>
#include <engine/picking.h>
#include <engine/recording_device.h>
#include <engine/render_device.h>
#include <engine/render_surface.h>
#include <engine/scene_manager.h>
#include <engine/sound.h>
#include <engine/sound_backend.h>
#include <engine/vertex_layout.h>
