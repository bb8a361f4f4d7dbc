/*
 * Hands out process-wide ids to meshes, primitive lists and stock face identities, and collects
 * the ids whose owners have gone, so that GPU copies made under them can be dropped. Constructors
 * draw an id from a shared atomic counter, moves carry it over, and destructors push it onto a
 * mutex-guarded list. TakeReleasedModelMeshes empties that list for its caller.
 */
#include <engine/model_mesh.h>
#include <engine/stock_face_view.h>

#include <atomic>
#include <mutex>
#include <utility>

namespace {

// Starts at 1 because 0 marks an object whose id was moved away.
std::atomic<std::uint64_t> g_nextId{1};

std::mutex g_releasedMutex;
std::vector<std::uint64_t> g_released;

std::uint64_t newId() { return g_nextId.fetch_add(1, std::memory_order_relaxed); }

// Runs inside destructors and noexcept moves, so an exception from the lock or the push must not
// get out.
void release(std::uint64_t id) {
    if (id == 0) return;  // moved-from
    try {
        std::lock_guard lock(g_releasedMutex);
        g_released.push_back(id);
    } catch (...) {
        // Out of memory while queueing: the GPU copy stays until the device
        // goes, which is the lesser harm in a destructor.
    }
}

}  // namespace

std::vector<std::uint64_t> TakeReleasedModelMeshes() {
    std::vector<std::uint64_t> out;
    std::lock_guard lock(g_releasedMutex);
    // The swap leaves the shared list empty, so a queued id is handed out once.
    out.swap(g_released);
    return out;
}

ModelMesh::ModelMesh() : id_(newId()) {}
ModelMesh::ModelMesh(const ModelMesh& other)
    : vertices(other.vertices), indices(other.indices), material(other.material), id_(newId()) {}
// Keeps its own id and reports the new content through changed(), whereas copy construction draws
// a new id because both objects live on.
ModelMesh& ModelMesh::operator=(const ModelMesh& other) {
    if (this != &other) {
        vertices = other.vertices;
        indices = other.indices;
        material = other.material;
        changed();
    }
    return *this;
}
ModelMesh::ModelMesh(ModelMesh&& other) noexcept
    : vertices(std::move(other.vertices)), indices(std::move(other.indices)), material(other.material),
      id_(std::exchange(other.id_, 0)), generation_(other.generation_) {}
ModelMesh& ModelMesh::operator=(ModelMesh&& other) noexcept {
    if (this != &other) {
        // The old id has to be queued before it is overwritten, or nothing would be left to report
        // it.
        release(id_);
        vertices = std::move(other.vertices);
        indices = std::move(other.indices);
        material = other.material;
        id_ = std::exchange(other.id_, 0);
        generation_ = other.generation_;
    }
    return *this;
}
ModelMesh::~ModelMesh() { release(id_); }

ModelPrimitives::ModelPrimitives() : id_(newId()) {}
ModelPrimitives::ModelPrimitives(const ModelPrimitives& other)
    : type(other.type), vertices(other.vertices), id_(newId()) {}
ModelPrimitives& ModelPrimitives::operator=(const ModelPrimitives& other) {
    if (this != &other) {
        type = other.type;
        vertices = other.vertices;
        changed();
    }
    return *this;
}
ModelPrimitives::ModelPrimitives(ModelPrimitives&& other) noexcept
    : type(other.type), vertices(std::move(other.vertices)), id_(std::exchange(other.id_, 0)),
      generation_(other.generation_) {}
ModelPrimitives& ModelPrimitives::operator=(ModelPrimitives&& other) noexcept {
    if (this != &other) {
        release(id_);
        type = other.type;
        vertices = std::move(other.vertices);
        id_ = std::exchange(other.id_, 0);
        generation_ = other.generation_;
    }
    return *this;
}
ModelPrimitives::~ModelPrimitives() { release(id_); }

StockFaceIdentity::StockFaceIdentity() : id_(newId()) {}
StockFaceIdentity::StockFaceIdentity(const StockFaceIdentity&) : id_(newId()) {}
// There is no content to mark as changed here, so assignment retires the old id and draws a new
// one.
StockFaceIdentity& StockFaceIdentity::operator=(const StockFaceIdentity& other) {
    if (this != &other) {
        release(id_);
        id_ = newId();
    }
    return *this;
}
StockFaceIdentity::StockFaceIdentity(StockFaceIdentity&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
StockFaceIdentity& StockFaceIdentity::operator=(StockFaceIdentity&& other) noexcept {
    if (this != &other) {
        release(id_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}
StockFaceIdentity::~StockFaceIdentity() { release(id_); }
