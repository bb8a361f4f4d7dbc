/*
 * Sets up the process-wide state the fuzz targets run in, and builds the data tables for a single
 * input. PrepareInterpreter has to come first: it fills the scratch path that ScratchFolder and
 * FreshDataTables read. A target takes fresh tables, runs its input on them and can then pass them
 * to CheckTables, which aborts so that the fuzzer records a crash.
 */
#include "fuzz_environment.h"

#include "cycles/cycle_scripts.h"
#include "lan_text.h"
#include "rules/rule_tables.h"

#include <platform/codec.h>
#include <platform/paths.h>

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <utility>

namespace fuzz_support {

namespace {

std::filesystem::path& ScratchPath() {
    static std::filesystem::path path;
    return path;
}

// Subprograms and macros that calls in the inputs may reach: plain, nested,
// looping and calling themselves.
void WriteSubprograms(const std::filesystem::path& folder) {
    // O1001 and O9001 call themselves without an end condition, the latter with a growing
    // argument. O2000 calls O1000 for #1 = 0, 1 and 2, three times in all.
    const std::pair<const char*, const char*> programs[] = {
        {"O1000.cnc", "G91 G01 X1 Y1 F100\nG90\nM99\n"},
        {"O1001.cnc", "G01 X#1 Y2\nM98 P1001\nM99\n"},
        {"O2000.cnc", "#1=0\nWHILE [#1 LT 3] DO1\n#1=#1+1\nM98 P1000\nEND1\nM99\n"},
        {"O9000.cnc", "#3=#1+#2\nG01 X#3 Y#1 F200\nM99\n"},
        {"O9001.cnc", "G65 P9001 A[#1+1]\nG01 X#1\nM99\n"},
    };
    for (const auto& [name, text] : programs) {
        std::ofstream(folder / name, std::ios::binary) << text;
    }
}

void RemoveScratchFolder() {
    // With an error code remove_all reports failure without throwing, which matters in an exit
    // handler.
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
        // mkdtemp replaces the X characters in place, so this must be a writable array.
        char pattern[] = "/tmp/lomdrak-fuzz-XXXXXX";
        if (mkdtemp(pattern) == nullptr) std::abort();
        ScratchPath() = pattern;
        WriteSubprograms(ScratchPath());
        // Registered after ScratchPath() has built its static path, so the handler runs before
        // that path is destroyed.
        std::atexit(&RemoveScratchFolder);
    });
}

const std::filesystem::path& ScratchFolder() { return ScratchPath(); }

lomdrak::DataTableSet FreshDataTables() {
    // The tables folder is not created here, so the values come from the loops below and not from
    // an earlier input.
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
            // Row 2, axis 1 gets 10 - 2 = 8. Row 0 is left as loaded.
            tables.coordinates->SetValue(row, axis, 5.0 * row - 2.0 * axis);
        }
    }
    return tables;
}

// variableCount is the count the caller took before running the input.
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
    // An empty input may come with a null pointer, so data is not used then.
    return size == 0 ? std::string_view{} : std::string_view(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz_support
