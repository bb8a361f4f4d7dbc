#pragma once
// The vise model's naming convention and its start-up settings, apart from
// the scene: which frames of a vise model are its base and the packages of
// its four jaws, in the order they are registered with the controller, and
// what config.ini [CLAMP] says.
#include <engine/d3dx_types.h>

#include <filesystem>
#include <string>
#include <vector>

struct D3DXFRAME;
struct D3DXFRAME_EXTENDED;

struct ViseRegistration {
    enum class Call { Base, Jaw, Package };
    Call call = Call::Base;
    int jaw = 0;                             // Jaw, Package
    D3DXFRAME_EXTENDED* frame = nullptr;     // Base, Package
    unsigned char kind = 0;                  // 2 base, 0 bolt, 1 holder
    D3DXVECTOR3 maximum{0, 0, 0};
    D3DXVECTOR3 minimum{0, 0, 0};
    unsigned char noLift = 0;
};

// The registrations of the vise whose frame tree starts at root: the base
// (a frame named "base" in any case), then for jaws 0 to 3 ("left",
// "right", "up", "down") the jaw, its "bolt" packages and its "holder"
// packages (names containing both words, case-sensitive; "_noZ" sets
// no-lift). Each search visits a frame, its next sibling's walk, then its
// first child's.
std::vector<ViseRegistration> WalkVise(D3DXFRAME* root);

// A vise frame's box: its mesh's own box, or, without a mesh, its first
// child's box moved by that child's local transform; zero when neither.
void ViseFrameBox(const D3DXFRAME* frame, D3DXVECTOR3& maximum, D3DXVECTOR3& minimum);

// One plain file name (no folder, no separator, not "." or "..").
bool IsPlainFileName(const std::wstring& name);

struct ClampSettings {
    float position[3] = {0, 0, 0};  // X, Y, Z; a missing or wordless value is 0
    std::wstring file;              // [CLAMP] clamp, as written
};
ClampSettings ReadClampSettings(const std::filesystem::path& configFile);
