#pragma once
// One canned-cycle script: the ordered actions of one cycle execution, each
// a list of named steps, and the run of the cycle with its repetitions.
#include "cycles/action.h"
#include "cycles/script_text.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct ScriptStep {
    std::wstring name;
    short type = 0;
    // None for a name no step has: such a step is passed over.
    std::unique_ptr<CAction> action;
};

struct ScriptAction {
    std::wstring name;
    // kReturnActionType: a return whose steps the cycle's return flag picks.
    short type = 0;
    std::vector<ScriptStep> steps;
};

class CScript {
public:
    // In an action of this type a step runs only when its type differs from
    // the return flag (0 back to the initial level, 1 back to R).
    static constexpr short kReturnActionType = 8;
    // A cycle repeats at most this often.
    static constexpr int kMaxRepeats = 9999;
    // The moves one cycle may make over all its repetitions: K9999 of a
    // plain drilling cycle fits; a tiny Q over a deep hole, repeated, would
    // otherwise take all memory.
    static constexpr std::size_t kMaxMoves = 50000;

    CScript() = default;
    // The same actions and steps, with step objects of their own, so that a
    // run never shares state with another.
    CScript(const CScript& other);
    CScript& operator=(const CScript& other);
    virtual ~CScript();

    // Reads the file (path relative to the program folder). A file that
    // cannot be read gives an empty script; a text that is not a script
    // (unbalanced braces, a step or info outside an action) is refused:
    // false, no actions, and the reason in Fault().
    bool Load(std::wstring_view relativePath);
    // The same from text already read.
    bool LoadText(const std::wstring& text);

    int ActionCount() const { return static_cast<int>(actions_.size()); }
    const ScriptAction& ActionAt(int index) const { return actions_.at(static_cast<std::size_t>(index)); }
    // Empty unless the script was refused.
    const std::wstring& Fault() const { return fault_; }

    // Makes the object of every step by its name, each with the level as
    // its initial level.
    void CreateActions(double level);
    // Gives every step object the level and resets it.
    void SetInitialLevel(double level);
    // The speed the spindle steps report.
    void SetSpindleSpeed(double speed);

    // Runs the cycle once per repetition into list. words: the cycle's words
    // (the repeat count K in slot 5); previous: where the preceding
    // instruction ended, left where the last repetition ended; xStep and
    // yStep: the incremental steps between repetitions (in polar mode yStep
    // is an angle in degrees about centre), handed back as the last
    // repetition's programmed X and Y. Returns the number of moves made,
    // counting those dropped for being too many.
    std::size_t Run(lomdrak::SubInstructionList& list, const CGCCoord& words, CGCCoord& previous, short returnFlag,
             bool polar, std::vector<std::wstring>& errors, double& xStep, double& yStep,
             const VECTOR3D& centre);

    // The parser's item handler.
    bool OnItem(const std::wstring& key, const lomdrak::ScriptEntries* entries);

private:
    void RunOnce(lomdrak::SubInstructionList& list, CGCCoord& current, CGCCoord& cycle, const CGCCoord& previous,
                 short returnFlag, std::vector<std::wstring>& errors);

    std::vector<ScriptAction> actions_;
    std::wstring fault_;
};
