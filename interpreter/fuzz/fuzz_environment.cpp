#include "fuzz_environment.h"

#include "cycles/cycle_scripts.h"
#include "lan_text.h"
#include "rules/rule_tables.h"

#include <platform/codec.h>
#include <platform/paths.h>

#include <cstdlib>
#include <mutex>

namespace fuzz_support {

namespace {

std::filesystem::path& ScratchPath() {
    static std::filesystem::path path;
    return path;
}

void RemoveScratchFolder() {
    std::error_code ec;
    if (!ScratchPath().empty()) std::filesystem::remove_all(ScratchPath(), ec);
}

}  // namespace

void PrepareInterpreter() {
    static std::once_flag once;
    std::call_once(once, [] {
        platform::setProgramFolderOverride(NCSIM_BIN_DIR);
        lomdrak::SetLanStringSource(1, std::filesystem::path(NCSIM_BIN_DIR).wstring());
        lomdrak::SwitchRuleTables(L"coderule\\ostrel.cmt", L"coderule\\ostrel_macro.cmt");
        lomdrak::LoadCycleScripts();
        char pattern[] = "/tmp/lomdrak-fuzz-XXXXXX";
        if (mkdtemp(pattern) == nullptr) std::abort();
        ScratchPath() = pattern;
        std::atexit(&RemoveScratchFolder);
    });
}

const std::filesystem::path& ScratchFolder() { return ScratchPath(); }

lomdrak::DataTableSet FreshDataTables() {
    const std::wstring folder = (ScratchFolder() / "tables").wstring();
    lomdrak::DataTableSet tables;
    tables.offsets = std::make_shared<lomdrak::CDataComp>();
    tables.coordinates = std::make_shared<lomdrak::CDataCoordSystem>();
    tables.parameter = std::make_shared<lomdrak::CParameter>();
    tables.variables = std::make_shared<lomdrak::CVariables>();
    tables.offsets->Load(folder + L"\\offset.dat");
    tables.coordinates->Load(folder + L"\\partzero.dat");
    tables.parameter->Load(folder + L"\\params.dat");
    tables.variables->Load(folder + L"\\variables.txt");
    // Offsets that are not zero, so that compensation and work offsets move
    // the path.
    for (int n = 1; n <= 9; ++n) {
        tables.offsets->SetValue(n, lomdrak::CDataComp::kLengthGeometry, 10.0 * n);
        tables.offsets->SetValue(n, lomdrak::CDataComp::kRadiusGeometry, 0.5 * n);
    }
    for (int row = 1; row < lomdrak::CDataCoordSystem::kRows; ++row) {
        for (int axis = 0; axis < lomdrak::CDataCoordSystem::kAxes; ++axis) {
            tables.coordinates->SetValue(row, axis, 5.0 * row - 2.0 * axis);
        }
    }
    return tables;
}

void CheckTables(const lomdrak::DataTableSet& tables, int variableCount) {
    if (tables.offsets->RowCount() != lomdrak::CDataComp::kRows ||
        tables.coordinates->RowCount() != lomdrak::CDataCoordSystem::kRows ||
        tables.variables->Count() != variableCount) {
        std::abort();
    }
}

std::wstring DecodeText(const std::uint8_t* data, std::size_t size) {
    return platform::decodeAnsiText(Bytes(data, size));
}

std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
    return size == 0 ? std::string_view{} : std::string_view(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz_support
