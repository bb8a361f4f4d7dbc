// Highlighting of frames: shared (any number of frames, each remembering its
// own materials) and exclusive (one current frame per registered element).
#include <engine/machine_model.h>
#include <engine/mesh_hierarchy.h>

namespace {

// A null frame and a frame without a mesh container both come back as null, so callers need one
// test for the two cases.
D3DXMESHCONTAINER_EXTENDED* containerOf(D3DXFRAME_EXTENDED* frame) {
    return frame ? static_cast<D3DXMESHCONTAINER_EXTENDED*>(frame->pMeshContainer) : nullptr;
}

void setAll(D3DXMESHCONTAINER_EXTENDED* container, const D3DMATERIAL9& material) {
    for (DWORD i = 0; i < container->NumMaterials; ++i) container->Materials[i] = material;
}

void saveAll(D3DXMESHCONTAINER_EXTENDED* container, std::vector<D3DMATERIAL9>& saved) {
    saved.assign(container->Materials, container->Materials + container->NumMaterials);
}

void restoreAll(D3DXMESHCONTAINER_EXTENDED* container, const std::vector<D3DMATERIAL9>& saved) {
    // The loop stops at the shorter of the two counts: with 5 materials and 3 saved, the last two
    // keep what they have, and a container with fewer materials than were saved is not written
    // past its end.
    for (DWORD i = 0; i < container->NumMaterials && i < saved.size(); ++i) container->Materials[i] = saved[i];
}

// Gives the element's current frame its own materials back.
void clearCurrent(HighlightElement& element) {
    D3DXFRAME_EXTENDED* current = element.CurrentFrame;
    // The flag says whether SavedMaterials still has to go back. A second call finds it false and
    // changes nothing.
    if (!current || !current->Highlighted) return;
    if (D3DXMESHCONTAINER_EXTENDED* container = containerOf(current)) restoreAll(container, element.SavedMaterials);
    current->Highlighted = false;
}

}  // namespace

HighlightElement::HighlightElement(D3DXFRAME_EXTENDED* frame) : Frame(frame) {
    if (D3DXMESHCONTAINER_EXTENDED* container = containerOf(frame)) SavedMaterials.resize(container->NumMaterials);
}

void CMachineModel::SharedHighLight(D3DXFRAME_EXTENDED* frame, const D3DMATERIAL9& material, bool on) {
    D3DXMESHCONTAINER_EXTENDED* container = containerOf(frame);
    if (!container || !container->Materials) return;
    auto remembered = m_SharedHighlights.find(container);
    if (on) {
        // Saved on the first switch-on alone. Switching on again with another material finds the
        // entry and skips this, so a highlight colour is not remembered as the container's own.
        if (remembered == m_SharedHighlights.end()) saveAll(container, m_SharedHighlights[container]);
        setAll(container, material);
    } else if (remembered != m_SharedHighlights.end()) {
        restoreAll(container, remembered->second);
        m_SharedHighlights.erase(remembered);
    }
}

// Forgets the saved materials without writing them back; a later switch-off of the same container
// finds no entry and leaves it as it is.
void CMachineModel::FreeSharedHighlights() { m_SharedHighlights.clear(); }

void CMachineModel::AddHighlightElement(D3DXFRAME_EXTENDED* frame) {
    m_HighlightElements.push_back(new HighlightElement(frame));
}

void CMachineModel::ExclusiveHighLight(const int& index, const D3DMATERIAL9& material, bool on) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_HighlightElements.size()) return;
    HighlightElement& element = *m_HighlightElements[static_cast<std::size_t>(index)];
    // This has to come before saveAll below, which would otherwise store the highlight material as
    // the frame's own.
    clearCurrent(element);
    if (!on) {
        element.CurrentFrame = nullptr;
        return;
    }
    D3DXFRAME_EXTENDED* frame = element.Frame;
    D3DXMESHCONTAINER_EXTENDED* container = containerOf(frame);
    // clearCurrent has just reset this element's own highlight, so a frame that is still marked
    // was not lit through this element. Saving its materials now would keep the wrong ones.
    if (!container || !container->Materials || frame->Highlighted) return;
    saveAll(container, element.SavedMaterials);
    setAll(container, material);
    frame->Highlighted = true;
    element.CurrentFrame = frame;
}
