#pragma once
// A DrawSink that draws nothing and records every call in order, for tests
// of the machine model's Render functions. Header-only: tests that include it
// link the engine themselves. Single-threaded, as the redraw thread's sink is.
#include <engine/d3dx_types.h>
#include <engine/draw_sink.h>
#include <engine/model_mesh.h>
#include <engine/render_types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

class RecordingDrawSink final : public DrawSink {
public:
    enum class Call { World, Material, Cull, Lighting, ZEnable, PointSize, Mesh, Primitives, StockFace, TextMesh, TextLine };

    // One call with what it was given; for draws, also the state in effect.
    struct Record {
        Call call = Call::World;
        D3DXMATRIX world;         // World: the matrix; draws: the world in effect
        D3DMATERIAL9 material{};  // Material: the material; Mesh: the material it is drawn with
        D3DCULL cull = D3DCULL_CCW;
        bool on = false;  // Lighting, ZEnable
        float pointSize = 0.0f;
        const void* object = nullptr;  // the mesh, list or text object drawn
        std::uint64_t id = 0;          // Mesh, Primitives: identity and generation at the draw
        std::uint64_t generation = 0;
        std::size_t vertexCount = 0;  // Mesh, Primitives: vertices; Mesh also indices
        std::size_t indexCount = 0;
        bool useOwnMaterial = false;
        D3DPRIMITIVETYPE primitiveType = D3DPT_LINELIST;
        UINT firstVertex = 0;
        UINT primitiveCount = 0;
        StockFaceView stockFace;  // StockFace: the view (its pointers valid only during the call)
        std::vector<float> heights;  // StockFace: a copy of the heights
        std::vector<std::uint32_t> highlightTriangles;  // StockFace: a copy
        std::wstring text;  // TextLine
        RECT rect{};
        DWORD format = 0;
        D3DCOLOR colour = 0;
    };

    void setWorld(const D3DXMATRIX& world) override {
        world_ = world;
        records.push_back(make(Call::World));
    }
    void setMaterial(const D3DMATERIAL9& material) override {
        material_ = material;
        records.push_back(make(Call::Material));
    }
    void setCull(D3DCULL mode) override {
        Record r = make(Call::Cull);
        r.cull = mode;
        records.push_back(r);
    }
    void setLighting(bool on) override {
        Record r = make(Call::Lighting);
        r.on = on;
        records.push_back(r);
    }
    void setZEnable(bool on) override {
        Record r = make(Call::ZEnable);
        r.on = on;
        records.push_back(r);
    }
    void setPointSize(float size) override {
        Record r = make(Call::PointSize);
        r.pointSize = size;
        records.push_back(r);
    }
    void drawMesh(const ModelMesh& mesh, bool useOwnMaterial = true) override {
        Record r = make(Call::Mesh);
        r.object = &mesh;
        r.id = mesh.id();
        r.generation = mesh.generation();
        r.vertexCount = mesh.vertices.size();
        r.indexCount = mesh.indices.size();
        r.useOwnMaterial = useOwnMaterial;
        if (useOwnMaterial) r.material = mesh.material;
        records.push_back(r);
    }
    void drawPrimitives(const ModelPrimitives& list, UINT firstVertex, UINT primitiveCount) override {
        Record r = make(Call::Primitives);
        r.object = &list;
        r.id = list.id();
        r.generation = list.generation();
        r.vertexCount = list.vertices.size();
        r.primitiveType = list.type;
        r.firstVertex = firstVertex;
        r.primitiveCount = primitiveCount;
        records.push_back(r);
    }
    void drawStockFace(const StockFaceView& face) override {
        Record r = make(Call::StockFace);
        r.object = face.heights;
        r.id = face.id;
        r.generation = face.generation;
        r.stockFace = face;
        r.heights.assign(face.heights, face.heights + face.heightCount);
        r.highlightTriangles.assign(face.highlightTriangles, face.highlightTriangles + face.highlightCount);
        records.push_back(r);
    }
    void drawTextMesh(CMachineTexts& texts) override {
        Record r = make(Call::TextMesh);
        r.object = &texts;
        records.push_back(r);
    }
    void drawTextLine(CMachineTexts& texts, std::wstring_view text, const RECT& rect, DWORD format,
                      D3DCOLOR colour) override {
        Record r = make(Call::TextLine);
        r.object = &texts;
        r.text = std::wstring(text);
        r.rect = rect;
        r.format = format;
        r.colour = colour;
        records.push_back(r);
    }

    // The records of one kind, in order.
    std::vector<Record> of(Call call) const {
        std::vector<Record> found;
        for (const Record& r : records)
            if (r.call == call) found.push_back(r);
        return found;
    }
    void clear() { records.clear(); }

    std::vector<Record> records;

private:
    // A record carrying the world and material in effect.
    Record make(Call call) const {
        Record r;
        r.call = call;
        r.world = world_;
        r.material = material_;
        return r;
    }

    D3DXMATRIX world_{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    D3DMATERIAL9 material_{};
};

}  // namespace testing_support
