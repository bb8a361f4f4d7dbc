#pragma once
// What every interpreter fuzz target shares: the shipped rules, language
// texts and cycle scripts of the build's program folder, a scratch folder of
// the run's own, and data tables that no input can carry over to the next.
#include "data/data_tables.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz_support {

// Once per process: the program folder, English texts, the shipped code and
// macro rules, the cycle scripts and the scratch folder.
void PrepareInterpreter();

// A folder of this run's own, removed when the process exits.
const std::filesystem::path& ScratchFolder();

// A new set of data tables in the standard layout, with a few tool offsets
// and work offsets set, bound to files in the scratch folder that nothing
// writes.
lomdrak::DataTableSet FreshDataTables();

// Aborts when a table's shape changed: no input may grow, shrink or
// unbind the tables it was given.
void CheckTables(const lomdrak::DataTableSet& tables, int variableCount);

// The input as text files are read: UTF-8, else GB18030.
std::wstring DecodeText(const std::uint8_t* data, std::size_t size);
// The input as raw bytes.
std::string_view Bytes(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz_support
