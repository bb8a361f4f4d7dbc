/*
 * Turns a vise model's frame tree into an ordered list of registrations and reads where the vise
 * is to stand. WalkVise goes through the whole tree once for the base and once more for each
 * pairing of jaw word and package word, nine walks in all, so the list comes out grouped by jaw
 * and kind instead of in tree order. Each matching frame gets its box from ViseFrameBox as it is
 * added. Reading the settings shares nothing with the walk.
 */
#include "scene/vise.h"

#include <engine/d3dx_math.h>
#include <engine/mesh_hierarchy.h>
#include <platform/ini.h>
#include <platform/text_number.h>

#include <array>
#include <cstring>
#include <string_view>
#include <strings.h>

namespace {

constexpr std::array<const char*, 4> kJawWords = {"left", "right", "up", "down"};
constexpr std::array<const char*, 2> kPackageWords = {"bolt", "holder"};  // kind 0, kind 1
constexpr const char* kBaseName = "base";
constexpr const char* kNoLift = "_noZ";
// Frame names are read as at most this many characters.
constexpr std::size_t kNameCharacters = 256;

// The view has no terminating null when a name is cut at the limit, so callers have to go by its
// size. A frame without a name gives an empty view, which matches none of the words.
std::string_view FrameName(const D3DXFRAME* frame) {
    if (!frame->Name) return {};
    return std::string_view(frame->Name, strnlen(frame->Name, kNameCharacters));
}

// Visits root, then the walk of its next sibling, then that of its first
// child: an explicit stack, so a long sibling chain cannot exhaust the stack.
template <class Visit>
void WalkFrames(D3DXFRAME* root, Visit&& visit) {
    std::vector<D3DXFRAME*> pending;
    if (root) pending.push_back(root);
    while (!pending.empty()) {
        D3DXFRAME* frame = pending.back();
        pending.pop_back();
        visit(frame);
        // The child goes on the stack first so that the sibling, pushed last, is popped first. For
        // a root A with child B and sibling C the visits are A, C, B.
        if (frame->pFrameFirstChild) pending.push_back(frame->pFrameFirstChild);
        if (frame->pFrameSibling) pending.push_back(frame->pFrameSibling);
    }
}

ViseRegistration Registered(ViseRegistration::Call call, int jaw, D3DXFRAME* frame, unsigned char kind,
                            unsigned char noLift) {
    ViseRegistration entry;
    entry.call = call;
    entry.jaw = jaw;
    entry.frame = static_cast<D3DXFRAME_EXTENDED*>(frame);
    entry.kind = kind;
    entry.noLift = noLift;
    ViseFrameBox(frame, entry.maximum, entry.minimum);
    return entry;
}

}  // namespace

void ViseFrameBox(const D3DXFRAME* frame, D3DXVECTOR3& maximum, D3DXVECTOR3& minimum) {
    maximum = minimum = D3DXVECTOR3(0, 0, 0);
    if (!frame) return;
    if (frame->pMeshContainer) {
        static_cast<const D3DXFRAME_EXTENDED*>(frame)->GetBBox(maximum, minimum);
        return;
    }
    const auto* child = static_cast<const D3DXFRAME_EXTENDED*>(frame->pFrameFirstChild);
    D3DXVECTOR3 childMaximum, childMinimum;
    // Returning here leaves both corners at the zero set on entry; the child's corners stay in
    // locals until GetBBox has succeeded.
    if (!child || !child->GetBBox(childMaximum, childMinimum)) return;
    D3DXVec3TransformCoord(&maximum, &childMaximum, &child->LocalTransformationMatrix);
    D3DXVec3TransformCoord(&minimum, &childMinimum, &child->LocalTransformationMatrix);
}

std::vector<ViseRegistration> WalkVise(D3DXFRAME* root) {
    std::vector<ViseRegistration> found;
    WalkFrames(root, [&](D3DXFRAME* frame) {
        const std::string_view name = FrameName(frame);
        // The sizes are compared first, so "base2" is refused and the null data of an unnamed
        // frame is not handed to strncasecmp.
        if (name.size() == std::strlen(kBaseName) && strncasecmp(name.data(), kBaseName, name.size()) == 0)
            found.push_back(Registered(ViseRegistration::Call::Base, 0, frame, 2, 0));
    });
    for (int jaw = 0; jaw < static_cast<int>(kJawWords.size()); ++jaw) {
        ViseRegistration jawEntry;
        jawEntry.call = ViseRegistration::Call::Jaw;
        jawEntry.jaw = jaw;
        // The jaw is entered even if no package frame matches it, so the list holds four jaw
        // entries for every model.
        found.push_back(jawEntry);
        for (unsigned char kind = 0; kind < kPackageWords.size(); ++kind) {
            WalkFrames(root, [&](D3DXFRAME* frame) {
                const std::string_view name = FrameName(frame);
                if (name.find(kJawWords[jaw]) == std::string_view::npos ||
                    name.find(kPackageWords[kind]) == std::string_view::npos)
                    return;
                // For example, "bolt_left_noZ" becomes a package of jaw 0 with kind 0 and noLift
                // 1. A name that holds both package words is entered once under each kind.
                const unsigned char noLift = name.find(kNoLift) != std::string_view::npos ? 1 : 0;
                found.push_back(Registered(ViseRegistration::Call::Package, jaw, frame, kind, noLift));
            });
        }
    }
    return found;
}

bool IsPlainFileName(const std::wstring& name) {
    if (name.empty() || name == L"." || name == L"..") return false;
    return name.find_first_of(L"/\\") == std::wstring::npos && name.find(L'\0') == std::wstring::npos;
}

ClampSettings ReadClampSettings(const std::filesystem::path& configFile) {
    constexpr std::size_t kValueCharacters = 260;
    ClampSettings settings;
    const wchar_t* const keys[] = {L"posx", L"posy", L"posz"};
    for (int axis = 0; axis < 3; ++axis) {
        std::wstring text = platform::getProfileString(configFile, L"CLAMP", keys[axis]);
        if (text.size() > kValueCharacters) text.resize(kValueCharacters);
        settings.position[axis] = static_cast<float>(platform::textToDouble(text));
    }
    settings.file = platform::getProfileString(configFile, L"CLAMP", L"clamp");
    return settings;
}
