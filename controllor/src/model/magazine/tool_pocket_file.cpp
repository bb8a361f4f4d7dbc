// The tool-in-pocket file: per holder, in holder order, the tool number
// (int32, little-endian) and the station byte; 5 bytes a record, no header.
#include <controllor/machine_turret.h>
#include <controllor/tool.h>
#include <controllor/tool_library.h>
#include <platform/log.h>
#include <platform/paths.h>

#include <algorithm>
#include <string>

namespace {

constexpr std::size_t kRecordSize = 5;

}  // namespace

bool CMachineTurret::WriteTools(const std::filesystem::path& path) const {
    std::string bytes;
    bytes.reserve(holders_.size() * kRecordSize);
    for (const CMachineHolder& holder : holders_) {
        const auto number = static_cast<std::uint32_t>(holder.GetToolNumber());
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>((number >> shift) & 0xFF));
        bytes.push_back(static_cast<char>(holder.GetToolInfo()->T_SN));
    }
    return platform::replaceFileAtomically(path, bytes);
}

bool CMachineTurret::ReadTools(const std::filesystem::path& path) {
    // A record per holder is the most the file can hold.
    const std::size_t most = holders_.size() * kRecordSize;
    bool tooLarge = false;
    const std::optional<std::string> bytes = platform::readFileBytes(path, most, tooLarge);
    if (tooLarge)
        platform::debugLog("Pocket file " + path.string() + " refused: longer than the " + std::to_string(most) +
                           " bytes of " + std::to_string(holders_.size()) + " holders\n");
    if (!bytes) return false;
    const std::size_t records = std::min(bytes->size() / kRecordSize, holders_.size());
    for (std::size_t r = 0; r < records; ++r) {
        const auto* record = reinterpret_cast<const unsigned char*>(bytes->data()) + r * kRecordSize;
        const auto toolNumber = static_cast<std::int32_t>(std::uint32_t(record[0]) | std::uint32_t(record[1]) << 8 |
                                                          std::uint32_t(record[2]) << 16 |
                                                          std::uint32_t(record[3]) << 24);
        const unsigned char station = record[4];
        if (toolNumber <= 0) continue;
        CTool* tool = library_.FindTool(toolNumber);
        if (!tool) continue;
        CMachineHolder* holder = HolderOfNumber(station);
        if (!holder) break;  // no such holder: the rest of the file is not trusted
        // Reloading a file into the magazine it came from changes nothing.
        if (holder->GetToolNumber() == toolNumber) continue;
        // A tool mounted in another holder is refused with its box and ends
        // the reading; the library is left as it was.
        if (HasToolNumber(toolNumber)) {
            PutTool(station, *tool);
            break;
        }
        TOOL_INFO& libraryRecord = *tool->GetToolInfo();
        libraryRecord.T_Horizontal = 1;
        libraryRecord.T_PlaceRatio = 1.35;
        // The tool this holder carried is no longer mounted anywhere.
        if (const std::int32_t displaced = holder->GetToolNumber(); displaced != 0) library_.ClearStation(displaced);
        library_.SetStation(toolNumber, station);
        PutTool(station, *tool);
    }
    return true;
}
