/*
 * Owns at most one dlopen handle: load closes the previous library before opening another, and the
 * destructor closes the last. A failed load therefore leaves nothing loaded and its reason in
 * error_.
 */
#include <platform/dynlib.h>

#include <dlfcn.h>

#include <utility>

namespace platform {

DynamicLibrary::~DynamicLibrary()
{
    unload();
}

// The source is left with a null handle, so its destructor does not close the library a second
// time.
DynamicLibrary::DynamicLibrary(DynamicLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), error_(std::move(other.error_))
{
}

DynamicLibrary& DynamicLibrary::operator=(DynamicLibrary&& other) noexcept
{
    if (this != &other) {
        unload();
        handle_ = std::exchange(other.handle_, nullptr);
        error_ = std::move(other.error_);
    }
    return *this;
}

bool DynamicLibrary::load(const std::filesystem::path& path)
{
    unload();
    error_.clear();
    // dlopen takes an empty name for the program itself, which no caller means.
    if (path.empty()) {
        error_ = "empty library path";
        return false;
    }
    // RTLD_NOW reports unresolved symbols here rather than at a first call.
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        // dlerror clears its message when read, so the pointer is kept.
        const char* message = dlerror();
        error_ = message != nullptr ? message : "cannot load " + path.string();
        return false;
    }
    return true;
}

void DynamicLibrary::unload()
{
    if (handle_ != nullptr) {
        dlclose(handle_);
        handle_ = nullptr;
    }
}

void* DynamicLibrary::symbol(const char* name) const
{
    if (handle_ == nullptr || name == nullptr)
        return nullptr;
    return dlsym(handle_, name);
}

}  // namespace platform
