#pragma once
// The CPU copy of a scene mesh as a ModelMesh, for code that draws through a
// DrawSink (the magazine draws its pocket and holder from the machine's own
// meshes). Positions and normals are copied; a mesh without normals gets zero
// normals. Faces, and so the triangle order, stay as they are.
#include <engine/engine_api.h>
#include <engine/model_mesh.h>

class Mesh;

ENGINE_API ModelMesh ModelMeshFromMesh(const Mesh& mesh);
