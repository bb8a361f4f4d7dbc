#pragma once
// The list of a control system's program numbers ("dir.txt"), the current
// position in it and the last opened program. Plain state of the system
// controller, used on the caller's UI thread.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

class CProgramList {
public:
    // The index that asks for the entry after the current one.
    static constexpr int kNextIndex = -9999;

    // Empties the list and the last opened number, then reads file (a missing
    // file leaves both empty). Returns the list size.
    int Read(const std::filesystem::path& file);
    // Replaces file with the list; false when it could not be written.
    bool Write(const std::filesystem::path& file) const;

    int Size() const { return static_cast<int>(numbers_.size()); }
    const std::vector<std::int32_t>& Numbers() const { return numbers_; }
    void PushBack(std::int32_t number);  // appends and sorts
    void Sort();

    // kNextIndex moves to the next entry (after the last to the first);
    // another index inside the list becomes the current one. The entry at
    // the current index, nullopt for an empty list or an index outside it.
    std::optional<std::int32_t> At(int index);
    // One step forward / back with wrap-around; -1 for an empty list.
    std::int32_t Next();
    std::int32_t Prev();
    // Walks the list as At(kNextIndex) would until the number is found.
    bool FindStepping(std::int32_t number);
    // The first index of number, made the current one; -1 when absent.
    int FindIndex(std::int32_t number);
    bool Contains(std::int32_t number) const;
    // Removes the first equal entry (the current index follows it back;
    // the last opened number is forgotten when it was this one).
    bool Remove(std::int32_t number);
    bool RemoveAt(int index);

    int CurrentIndex() const { return current_; }
    std::int32_t LastOpened() const { return lastOpened_; }
    void SetLastOpened(std::int32_t number) { lastOpened_ = number; }
    std::int32_t StartLine() const { return startLine_; }
    void SetStartLine(std::int32_t line) { startLine_ = line; }

private:
    std::int32_t current_ = -1;
    std::int32_t startLine_ = 0;
    std::int32_t lastOpened_ = 0;
    std::vector<std::int32_t> numbers_;
};
