#pragma once
// No exception leaves the library: its caller is C code that cannot catch
// one, and an exception crossing the interface would end the process. Every
// export that can allocate runs its body through GuardExport, which turns an
// exception into the export's answer for failure.
#include <exception>
#include <new>
#include <type_traits>

namespace lomdrak {

enum class ExportFailure { OutOfMemory, Fault };

// Writes an exception stopped at the interface to the debug log.
void LogExportFailure(const char* what) noexcept;

// The result of body(); when body throws, the result of recover(failure),
// and when that throws as well, a value-initialised result.
template <typename Body, typename Recover>
auto GuardExport(Body&& body, Recover&& recover) noexcept -> std::invoke_result_t<Body&> {
    using Result = std::invoke_result_t<Body&>;
    ExportFailure failure = ExportFailure::Fault;
    try {
        return body();
    } catch (const std::bad_alloc&) {
        failure = ExportFailure::OutOfMemory;
        LogExportFailure("out of memory");
    } catch (const std::exception& e) {
        LogExportFailure(e.what());
    } catch (...) {
        LogExportFailure("unknown exception");
    }
    try {
        return recover(failure);
    } catch (...) {
        LogExportFailure("the failure could not be repaired");
        if constexpr (!std::is_void_v<Result>) return Result{};
    }
}

// Recoveries for exports whose failure leaves nothing to repair.
inline void NothingToRepair(ExportFailure) {}
template <typename T>
auto Answer(T value) {
    return [value](ExportFailure) { return value; };
}

}  // namespace lomdrak
