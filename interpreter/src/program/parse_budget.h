#pragma once
// What one parse may spend, shared by the program and every program it
// calls, so that no program text - however short - can take unbounded time
// or memory:
// - repeated blocks: a line parsed again (a loop pass, a jump back, a called
//   program parsed once more) costs one; the first pass through each program
//   text's own lines is free, so a loop-free program of any length runs;
// - size: every instruction and called program made while parsing costs
//   about its memory in units of a path point, and every path point made
//   while the tool path is built costs one, from an allowance of its own.
// A budget that runs out stops the parse (or the path build) with a program
// error; it is never refilled, except that each path build starts afresh.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

// Repeated blocks one parse may make: the time bound.
inline constexpr long kDefaultRepeatedBlockLimit = 1000000;
// The size the instructions and called programs of one parse may reach, and
// the path points its path may have: together the memory bound. A loop-free
// program of two million plain feeds fits.
inline constexpr long kDefaultSizeLimit = 25000000;
inline constexpr long kDefaultPathPointLimit = 8000000;
// What an instruction with its share of its block, a straight move, an arc
// (which carries its geometry besides) and a called program (with its own
// block pool, variables and text) cost, in units of about one path point's
// memory (32 bytes). A plain feed with its block, words and line holds about
// 350 bytes, a little less than its weight. The weight of other
// instructions was set for a canned-cycle move with its share of the cycle
// (about 620 bytes before the records became smaller), so the bound errs on
// the safe side.
inline constexpr long kInstructionSize = 20;
inline constexpr long kStraightMoveSize = 12;
inline constexpr long kArcSize = 128;
inline constexpr long kCalledProgramSize = 512;

class ParseBudget {
public:
    // The first-pass record of one program text, by a key naming the text
    // (the subprogram's file; empty for the top-level text).
    std::vector<bool>* LinesOf(const std::wstring& key) { return &linesSeen_[key]; }

    // A block for line of a text whose first-pass record is seen (null:
    // every block counts); repeated tells whether it counted. False, stopping
    // the parse, when it is a repetition and none are left.
    bool TakeLine(std::vector<bool>* seen, int line, bool& repeated);
    // n repeated blocks at once (the moves of a repeated canned cycle).
    bool TakeRepeats(std::size_t n);
    // Made while parsing: instructions, called programs.
    bool TakeSize(std::size_t n);
    // Made while the path is built; every build starts afresh.
    bool TakePathPoints(std::size_t n);
    void BeginPathBuild();

    // The parse must stop: one of the budgets ran out while parsing.
    bool Exhausted() const { return exhausted_; }
    // The path build must stop.
    bool PathExhausted() const { return pathExhausted_; }

    void SetRepeatedBlockLimit(long limit) { repeatLimit_ = limit; }
    void SetSizeLimit(long limit) { sizeLimit_ = limit; }
    void SetPathPointLimit(long limit) { pathPointLimit_ = limit; }

private:
    // Takes n from used against limit; false, using it up, when fewer are left.
    static bool Take(long& used, long limit, std::size_t n);

    long repeatLimit_ = kDefaultRepeatedBlockLimit;
    long repeatsUsed_ = 0;
    long sizeLimit_ = kDefaultSizeLimit;
    long sizeUsed_ = 0;
    long pathPointLimit_ = kDefaultPathPointLimit;
    long pathPointsUsed_ = 0;
    bool exhausted_ = false;
    bool pathExhausted_ = false;
    std::map<std::wstring, std::vector<bool>> linesSeen_;
};
