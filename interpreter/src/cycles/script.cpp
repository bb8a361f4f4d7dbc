/*
 * Turns script text into an ordered list of actions and steps, then runs those steps once per
 * repetition to fill a list of sub-instructions. Parsing stores only names and types; step objects
 * come from CreateActions, and a step without one is skipped. A caller copies a parsed script,
 * gives the copy its initial level and spindle speed, then calls Run, which moves the plane
 * position between repetitions and leaves the steps to RunOnce.
 */
#include "cycles/script.h"

#include "cycles/action_factory.h"
#include "file_utils.h"
#include "instructions/instruction.h"
#include "lan_text.h"
#include "rules/rule_entry.h"
#include "text_utils.h"

#include <cmath>
#include <numbers>

namespace {

constexpr int kSlotRepeat = 5;

std::wstring EntryOrEmpty(const lomdrak::ScriptEntries& entries, const wchar_t* name) {
    const auto it = entries.find(name);
    return it != entries.end() ? it->second : std::wstring{};
}

void MoveInPlane(CGCCoord& words, const VECTOR3D& centre, double radius, double degrees) {
    const double angle = degrees * std::numbers::pi / 180.0;
    words.SetActualAt(kSlotAxis0, centre.x + radius * std::cos(angle));
    words.SetActualAt(kSlotAxis1, centre.y + radius * std::sin(angle));
}

}  // namespace

CScript::CScript(const CScript& other) : fault_(other.fault_) {
    actions_.reserve(other.actions_.size());
    for (const ScriptAction& action : other.actions_) {
        ScriptAction copy{action.name, action.type, {}};
        copy.steps.reserve(action.steps.size());
        for (const ScriptStep& step : action.steps) copy.steps.push_back(ScriptStep{step.name, step.type, nullptr});
        actions_.push_back(std::move(copy));
    }
    // Step objects are made anew from their names, not cloned, so level and spindle speed must be
    // set again on the copy.
    CreateActions(0.0);
}

CScript& CScript::operator=(const CScript& other) {
    if (this != &other) {
        CScript copy(other);
        actions_ = std::move(copy.actions_);
        fault_ = std::move(copy.fault_);
    }
    return *this;
}

CScript::~CScript() = default;

bool CScript::Load(std::wstring_view relativePath) {
    actions_.clear();
    fault_.clear();
    const std::optional<std::string> bytes = lomdrak::ReadWholeFile(lomdrak::MakeProgramPath(relativePath));
    if (!bytes) return true;
    return LoadText(lomdrak::ToWide(*bytes));
}

bool CScript::LoadText(const std::wstring& text) {
    actions_.clear();
    fault_.clear();
    const auto handler = [this](const std::wstring& key, const lomdrak::ScriptEntries* entries) {
        return OnItem(key, entries);
    };
    std::wstring fault;
    if (!lomdrak::ParseScriptText(text, handler, fault)) {
        // Items read before the refusal are dropped, so half a cycle can never run.
        actions_.clear();
        if (fault_.empty()) fault_ = fault;  // else the handler's own reason
        return false;
    }
    return true;
}

bool CScript::OnItem(const std::wstring& key, const lomdrak::ScriptEntries* entries) {
    if (entries == nullptr) {
        // The action is added when its brace opens, because its info and subact items arrive
        // before its closing call and attach to actions_.back().
        if (key == L"action") actions_.emplace_back();
        return true;
    }
    const bool step = key == L"subact";
    if (!step && key != L"info") return true;
    if (actions_.empty()) {
        fault_ = L"\"" + key + L"\" before the first action";
        return false;
    }
    ScriptAction& action = actions_.back();
    const std::wstring name = EntryOrEmpty(*entries, L"name");
    const short type = lomdrak::RuleNumber(EntryOrEmpty(*entries, L"type"));
    if (step) {
        action.steps.push_back(ScriptStep{name, type, nullptr});
    } else {
        action.name = name;
        action.type = type;
    }
    return true;
}

void CScript::CreateActions(double level) {
    for (ScriptAction& action : actions_) {
        for (ScriptStep& step : action.steps) {
            // Replaces any earlier object together with the speed it was given, so SetSpindleSpeed
            // has to come afterwards.
            step.action = lomdrak::CreateAction(step.name);
            if (step.action) step.action->SetInitialLevel(level);
        }
    }
}

void CScript::SetInitialLevel(double level) {
    for (ScriptAction& action : actions_) {
        for (ScriptStep& step : action.steps) {
            if (!step.action) continue;
            step.action->SetInitialLevel(level);
            step.action->Reset();
        }
    }
}

void CScript::SetSpindleSpeed(double speed) {
    for (ScriptAction& action : actions_) {
        for (ScriptStep& step : action.steps) {
            if (step.action) step.action->SetSpindleSpeed(speed);
        }
    }
}

void CScript::RunOnce(lomdrak::SubInstructionList& list, CGCCoord& current, CGCCoord& cycle,
                      const CGCCoord& previous, short returnFlag, std::vector<std::wstring>& errors) {
    for (const ScriptAction& action : actions_) {
        const bool returnAction = action.type == kReturnActionType;
        for (const ScriptStep& step : action.steps) {
            // With flag 1, steps of type 1 are skipped and those of type 0 run; flag 0 does the
            // reverse. A step of another type runs either way.
            if (returnAction && step.type == returnFlag) continue;
            if (step.action) step.action->Execute(list, current, cycle, previous, errors);
        }
    }
}

std::size_t CScript::Run(lomdrak::SubInstructionList& list, const CGCCoord& words, CGCCoord& previous,
                         short returnFlag, bool polar, std::vector<std::wstring>& errors, double& xStep,
                         double& yStep, const VECTOR3D& centre) {
    CGCCoord current = words;
    CGCCoord cycle = words;
    double x = words.ProgrammedAt(kSlotAxis0);
    double y = words.ProgrammedAt(kSlotAxis1);

    // The fraction is cut off first: K2.7 runs twice, and K0.5 becomes 0 and makes no moves.
    // Testing the upper limit before the cast keeps the value within int.
    const double repeat = std::trunc(words.ProgrammedAt(kSlotRepeat));
    int count = 1;  // K absent, or not positive: once
    if (repeat > kMaxRepeats) {
        errors.push_back(lomdrak::LoadLanString(L"DLL_ALARM_ERROR_CYCLE_REPEAT") + L"K" +
                         lomdrak::NumberToText(words.ProgrammedAt(kSlotRepeat)));
        count = 0;
    } else if (words.Given(kSlotRepeat) && repeat == 0.0) {
        count = 0;
    } else if (repeat > 1.0) {
        count = static_cast<int>(repeat);
    }

    std::size_t dropped = 0;
    for (int i = 0; i < count; ++i) {
        // The first repetition uses the words as they came. With X10 programmed, a step of 10 and
        // K3, x goes 10, 20, 30, and 30 is handed back.
        if (i > 0) {
            if (!polar) {
                if (words.Given(kSlotAxis0)) {
                    current.AddToActual(kSlotAxis0, xStep);
                    cycle.AddToActual(kSlotAxis0, xStep);
                }
                if (words.Given(kSlotAxis1)) {
                    current.AddToActual(kSlotAxis1, yStep);
                    cycle.AddToActual(kSlotAxis1, yStep);
                }
                x += xStep;
                y += yStep;
            } else if (xStep != 0.0 || yStep != 0.0) {
                // Here y is an angle: from 30 with a step of 30, the second repetition lies at 60
                // degrees, which for radius 50 about (0, 0) is X25 Y43.3. x is left alone, since
                // the radius stays the same.
                y += yStep;
                const double radius = current.ProgrammedAt(kSlotAxis0);
                MoveInPlane(current, centre, radius, y);
                MoveInPlane(cycle, centre, radius, y);
            }
        }
        RunOnce(list, current, cycle, previous, returnFlag, errors);
        // The next repetition takes this end point as its start, and after the last one the caller
        // reads it from here.
        previous = current;
        // Tested after a full repetition, so the list can pass the limit before it is emptied. At
        // 200 entries a repetition, the 251st brings 50200, and that number is returned.
        if (list.size() > kMaxMoves) {
            errors.push_back(lomdrak::LoadLanString(L"DLL_ALARM_ERROR_CYCLE_MOVES") +
                             std::to_wstring(kMaxMoves));
            dropped = list.size();
            list.clear();
            break;
        }
    }
    // From here the two references hold positions, no longer steps.
    xStep = x;
    yStep = y;
    return dropped + list.size();
}
