#pragma once
// A generated model loaded through the engine's .x loader (Assimp), as the
// scene loads it, with the frame lookups the contract tests need.
#include <engine/d3dx_math.h>
#include <engine/machine_mesh.h>
#include <engine/mesh.h>
#include <engine/mesh_hierarchy.h>

#include <platform/codec.h>

#include "generated_models.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace modeldata_test {

inline std::string Folded(std::string_view name) {
    std::string folded(name);
    std::transform(folded.begin(), folded.end(), folded.begin(), [](unsigned char c) { return std::tolower(c); });
    return folded;
}

class LoadedModel {
public:
    explicit LoadedModel(const std::filesystem::path& file) : mesh_(nullptr) {
        if (!mesh_.Load(file.wstring().c_str()) || !mesh_.GetFrame())
            throw std::runtime_error("cannot load " + file.string());
    }

    D3DXFRAME_EXTENDED* Root() { return static_cast<D3DXFRAME_EXTENDED*>(mesh_.GetFrame()); }

    // The frame the scene finds by that name (without regard to case); null when none.
    D3DXFRAME_EXTENDED* Find(std::string_view name) {
        return static_cast<D3DXFRAME_EXTENDED*>(
            SearchMesh(mesh_.GetFrame(), platform::utf8ToWide(std::string(name)).c_str()));
    }
    D3DXFRAME_EXTENDED& Get(std::string_view name) {
        D3DXFRAME_EXTENDED* frame = Find(name);
        if (!frame) throw std::runtime_error("no frame " + std::string(name));
        return *frame;
    }

    // Every frame, parents before their children.
    std::vector<D3DXFRAME_EXTENDED*> Frames() {
        std::vector<D3DXFRAME_EXTENDED*> frames;
        collect(mesh_.GetFrame(), frames);
        return frames;
    }

    // Whether ancestor is above frame in the tree.
    static bool IsAncestor(const D3DXFRAME* ancestor, const D3DXFRAME* frame) {
        for (const D3DXFRAME* child = ancestor->pFrameFirstChild; child; child = child->pFrameSibling) {
            if (child == frame || IsAncestor(child, frame)) return true;
        }
        return false;
    }

    // Every frame with its world matrix: its transformation matrix times
    // those of the frames above it.
    std::vector<std::pair<D3DXFRAME_EXTENDED*, D3DXMATRIX>> PlacedFrames() {
        std::vector<std::pair<D3DXFRAME_EXTENDED*, D3DXMATRIX>> frames;
        D3DXMATRIX identity;
        D3DXMatrixIdentity(&identity);
        collectPlaced(mesh_.GetFrame(), identity, frames);
        return frames;
    }

    DWORD TriangleCount() {
        DWORD count = 0;
        for (D3DXFRAME_EXTENDED* frame : Frames()) {
            for (D3DXMESHCONTAINER* c = frame->pMeshContainer; c; c = c->pNextMeshContainer) {
                count += c->MeshData.pMesh->GetNumFaces();
            }
        }
        return count;
    }

private:
    static void collect(D3DXFRAME* frame, std::vector<D3DXFRAME_EXTENDED*>& frames) {
        for (; frame; frame = frame->pFrameSibling) {
            frames.push_back(static_cast<D3DXFRAME_EXTENDED*>(frame));
            collect(frame->pFrameFirstChild, frames);
        }
    }

    static void collectPlaced(D3DXFRAME* frame, const D3DXMATRIX& parent,
                              std::vector<std::pair<D3DXFRAME_EXTENDED*, D3DXMATRIX>>& frames) {
        for (; frame; frame = frame->pFrameSibling) {
            D3DXMATRIX world;
            D3DXMatrixMultiply(&world, &frame->TransformationMatrix, &parent);
            frames.emplace_back(static_cast<D3DXFRAME_EXTENDED*>(frame), world);
            collectPlaced(frame->pFrameFirstChild, world, frames);
        }
    }

    CMachineMesh mesh_;
};

// The corners of every face of a frame's meshes, three a face, placed by a
// matrix (identity for the frame's own coordinates).
inline std::vector<D3DXVECTOR3> FaceCorners(const D3DXFRAME& frame, const D3DXMATRIX& matrix) {
    std::vector<D3DXVECTOR3> corners;
    for (const D3DXMESHCONTAINER* c = frame.pMeshContainer; c; c = c->pNextMeshContainer) {
        const Mesh& mesh = *c->MeshData.pMesh;
        for (DWORD i = 0; i < mesh.GetNumFaces() * 3; ++i) {
            const D3DXVECTOR3 own = mesh.GetPosition(mesh.GetIndex(i));
            D3DXVECTOR3 placed;
            D3DXVec3TransformCoord(&placed, &own, &matrix);
            corners.push_back(placed);
        }
    }
    return corners;
}

// A frame's mesh box in its own coordinates: maximum, minimum.
struct Box {
    D3DXVECTOR3 maximum, minimum;
};

inline Box MeshBox(const D3DXFRAME_EXTENDED& frame) {
    Box box;
    if (!frame.GetBBox(box.maximum, box.minimum)) throw std::runtime_error(std::string("no mesh in ") + frame.Name);
    return box;
}

// The mesh box placed by a matrix (the frame's, for the box in its parent's
// coordinates, as the scene registers it).
inline Box PlacedBox(const D3DXFRAME_EXTENDED& frame, const D3DXMATRIX& matrix) {
    const Box own = MeshBox(frame);
    Box placed;
    D3DXVec3TransformCoord(&placed.maximum, &own.maximum, &matrix);
    D3DXVec3TransformCoord(&placed.minimum, &own.minimum, &matrix);
    // A turn may swap the corners; keep maximum and minimum apart.
    for (float D3DXVECTOR3::*axis : {&D3DXVECTOR3::x, &D3DXVECTOR3::y, &D3DXVECTOR3::z}) {
        if (placed.maximum.*axis < placed.minimum.*axis) std::swap(placed.maximum.*axis, placed.minimum.*axis);
    }
    return placed;
}

inline D3DXVECTOR3 Translation(const D3DXMATRIX& m) { return {m._41, m._42, m._43}; }

}  // namespace modeldata_test
