#pragma once
// The machine's moving frames as the scene registers them with the
// controller, in order: one row per controller call, derived from the frame
// contract the model generator writes the machine from. Each assembly's
// first part is preceded by the assembly; a handle row makes a part that
// carries the sub-part row after it, and is then added to its assembly.
#include "frame_contract.h"

#include <array>
#include <string_view>

struct RegistrationRow {
    enum class Call { AddAssembly, AddPart, NewPart, AddSubPart, AddPart2 };
    Call call;
    int assembly;
    std::string_view frame;  // empty for AddAssembly and AddPart2
    int kind;
};

namespace machine_registration {

constexpr std::size_t kRowCount = 31;

constexpr std::array<RegistrationRow, kRowCount> MakeRows() {
    using Call = RegistrationRow::Call;
    using frame_contract::Registration;
    std::array<RegistrationRow, kRowCount> rows{};
    std::size_t next = 0;
    int assembly = -1;
    auto subPart = [&](const frame_contract::AssemblyPart& part) {
        rows[next++] = {Call::AddSubPart, part.assembly, part.frame, part.kind};
        rows[next++] = {Call::AddPart2, part.assembly, {}, 0};
    };
    for (const auto& part : frame_contract::kAssemblyParts) {
        if (part.assembly != assembly) {
            assembly = part.assembly;
            rows[next++] = {Call::AddAssembly, assembly, {}, 0};
        }
        switch (part.how) {
            case Registration::Part: rows[next++] = {Call::AddPart, part.assembly, part.frame, part.kind}; break;
            case Registration::Handle: rows[next++] = {Call::NewPart, part.assembly, part.frame, part.kind}; break;
            case Registration::SubPart: subPart(part); break;
        }
    }
    subPart(frame_contract::kTableSubPart);
    if (next != kRowCount) throw "the registration table lost rows";
    return rows;
}

inline constexpr std::array<RegistrationRow, kRowCount> kRows = MakeRows();
static_assert(kRows.front().call == RegistrationRow::Call::AddAssembly && kRows.front().assembly == 6,
              "the magazine assembly comes first: a machine without magazine gets only it");

}  // namespace machine_registration
