/*
 * Keeps the tool library in three places that must agree: the owning list tools_, the number index
 * index_ that points into it, and the library file. The constructor fills list and index from the
 * file. Edits from the host are checked, then written to the file under the mutex, and reach the
 * list and index after the write succeeds; the magazine's station moves by tool number go the
 * other way, memory first. The private helpers take no lock, and those that read the list rely on
 * the caller holding it. The mutex is not recursive, so no public member may be called while it is
 * held.
 */
#include "controller/tool_mag.h"

#include "controller/language_text.h"
#include "controller/tool_check.h"
#include "controller/tool_library_file.h"

#include <platform/ini.h>
#include <platform/notifier.h>

#include <algorithm>

CToolMag::CToolMag(std::filesystem::path libraryFile, const std::filesystem::path& typeListFile,
                   unsigned char language, TextLookup text)
    : libraryFile_(std::move(libraryFile)), text_(std::move(text))
{
    if (!text_)
        text_ = [](std::wstring_view key) { return LanguageText(key); };
    const platform::IniFile file(libraryFile_);
    // A count beyond the sections present is a damaged file, not a long list.
    const int count = std::min(ReadToolCount(file), ToolSectionCount(file));
    // File order becomes list order: section n is the tool at index n - 1, which SaveWith relies
    // on when it numbers the sections.
    for (int i = 1; i <= count; ++i) {
        auto tool = std::make_unique<CTool>();
        tool->SetToolInfo(ReadToolRecord(file, i));
        // The index points at the CTool itself, not at its slot in the vector, so it stays right
        // when tools_ grows. Where two sections share a number, the later one takes the entry.
        index_[tool->GetToolNumber()] = tool.get();
        tools_.push_back(std::move(tool));
    }
    typeNames_ = ReadToolTypeNames(platform::IniFile(typeListFile), language);
}

CToolMag::~CToolMag() = default;

int CToolMag::GetToolCount() const
{
    std::lock_guard lock(mutex_);
    return static_cast<int>(tools_.size());
}

int CToolMag::TypeCount() const
{
    std::lock_guard lock(mutex_);
    return static_cast<int>(typeNames_.size());
}

const wchar_t* CToolMag::GetToolTypeText(int index) const
{
    std::lock_guard lock(mutex_);
    if (index < 0 || static_cast<std::size_t>(index) >= typeNames_.size())
        return L"";
    return typeNames_[static_cast<std::size_t>(index)].c_str();
}

bool CToolMag::GetToolInfo(int index, TOOL_INFO* out) const
{
    std::lock_guard lock(mutex_);
    if (out == nullptr || index < 0 || static_cast<std::size_t>(index) >= tools_.size())
        return false;
    *out = *tools_[static_cast<std::size_t>(index)]->GetToolInfo();
    return true;
}

// Call it with the mutex released: a text lookup that came back into the library would otherwise
// lock the mutex a second time on the same thread.
void CToolMag::Refuse(std::wstring_view key) const
{
    platform::messageBox(text_(key));
}

// Searches the list, not the index, because the index holds one tool per number and would hide a
// duplicate. A null self compares against every tool, which is what a new record needs.
bool CToolMag::NumberTakenByOther(int number, const CTool* self) const
{
    return std::any_of(tools_.begin(), tools_.end(), [&](const std::unique_ptr<CTool>& tool) {
        return tool.get() != self && tool->GetToolNumber() == number;
    });
}

bool CToolMag::AppendTool(const TOOL_INFO& record)
{
    // Runs before the lock is taken, since the check calls the text lookup and may lead to a box.
    if (const auto message = CheckToolParameters(record, text_)) {
        platform::messageBox(*message);
        return false;
    }
    std::unique_lock lock(mutex_);
    if (NumberTakenByOther(record.T_TN, nullptr)) {
        lock.unlock();
        Refuse(L"DLL_TLNOEXISTING");
        return false;
    }
    // The list's size as position means one past the last tool. The file comes first: if the write
    // fails, list and index are still as they were.
    if (!SaveWith(tools_.size(), record)) {
        lock.unlock();
        Refuse(L"APP_WRITEFAILED");
        return false;
    }
    auto tool = std::make_unique<CTool>();
    tool->SetToolInfo(record);
    index_[record.T_TN] = tool.get();
    tools_.push_back(std::move(tool));
    return true;
}

bool CToolMag::RewriteTool(std::size_t position, const TOOL_INFO& record)
{
    return SaveWith(position, record);
}

// The list in memory is the library: patching only the changed section of
// whatever the file holds would, after the file went missing or was emptied
// behind our back, leave a file that has lost every other tool.
bool CToolMag::SaveWith(std::size_t position, const TOOL_INFO& record) const
{
    // Loads the present file first, so sections and keys that are not rewritten here are carried
    // over into the saved one.
    platform::IniFile file;
    if (!file.loadForRewrite(libraryFile_))
        return false;
    for (std::size_t i = 0; i < tools_.size(); ++i) {
        // The changed record comes from the argument, as the list may still hold the old one at
        // that position.
        if (i != position)
            WriteToolRecord(file, static_cast<int>(i) + 1, *tools_[i]->GetToolInfo(), false);
    }
    // A new tool takes a section of its own, emptied of anything left there.
    WriteToolRecord(file, static_cast<int>(position) + 1, record, position == tools_.size());
    // Covers both cases: with 3 tools, changing position 1 gives max(3, 2) = 3, and appending at
    // position 3 gives max(3, 4) = 4.
    WriteToolCount(file, static_cast<int>(std::max(tools_.size(), position + 1)));
    return file.saveAs(libraryFile_);
}

bool CToolMag::ModifyTool(int index, const TOOL_INFO& record)
{
    if (index < 0) {
        Refuse(L"DLL_TOOLMODIFY");
        return false;
    }
    std::unique_lock lock(mutex_);
    if (static_cast<std::size_t>(index) >= tools_.size())
        return false;
    CTool* tool = tools_[static_cast<std::size_t>(index)].get();
    TOOL_INFO changed = record;
    // The station in the caller's record is ignored; the magazine decides where a tool sits, and
    // an edit of its dimensions must not move it.
    changed.T_SN = tool->GetStationNumber();
    // Released for the check, which calls the text lookup and may show a box. The index and the
    // pointer have to be tested again after relocking.
    lock.unlock();
    if (const auto message = CheckToolParameters(changed, text_)) {
        platform::messageBox(*message);
        return false;
    }
    lock.lock();
    // The list may have changed while the box was open.
    if (static_cast<std::size_t>(index) >= tools_.size() || tools_[static_cast<std::size_t>(index)].get() != tool)
        return false;
    if (NumberTakenByOther(changed.T_TN, tool)) {
        lock.unlock();
        Refuse(L"DLL_TLNOEXISTING");
        return false;
    }
    if (!RewriteTool(static_cast<std::size_t>(index), changed)) {
        lock.unlock();
        Refuse(L"APP_WRITEFAILED");
        return false;
    }
    // The old number is looked up before SetToolInfo replaces it. The entry goes only if it points
    // at this tool; with a shared number it may belong to another one, which must stay findable.
    const auto old = index_.find(tool->GetToolNumber());
    if (old != index_.end() && old->second == tool)
        index_.erase(old);
    tool->SetToolInfo(changed);
    index_[changed.T_TN] = tool;
    return true;
}

bool CToolMag::SetStationNo(int index, unsigned char station)
{
    std::unique_lock lock(mutex_);
    if (index < 0 || static_cast<std::size_t>(index) >= tools_.size())
        return false;
    CTool* tool = tools_[static_cast<std::size_t>(index)].get();
    // Works on a copy, so a failed write leaves the tool with its old station.
    TOOL_INFO changed = *tool->GetToolInfo();
    changed.T_SN = station;
    if (!RewriteTool(static_cast<std::size_t>(index), changed)) {
        lock.unlock();
        Refuse(L"APP_WRITEFAILED");
        return false;
    }
    tool->SetToolInfo(changed);
    return true;
}

// Starts from a fresh IniFile instead of loading the old file, so the section of a removed tool
// cannot linger. Positions close up: after the second of three tools is deleted, the third is
// written as TOOL_INFO2.
bool CToolMag::RewriteWholeFile(const std::vector<const CTool*>& tools) const
{
    platform::IniFile file;
    WriteToolCount(file, static_cast<int>(tools.size()));
    for (std::size_t i = 0; i < tools.size(); ++i)
        WriteToolRecord(file, static_cast<int>(i) + 1, *tools[i]->GetToolInfo(), false);
    return file.saveAs(libraryFile_);
}

bool CToolMag::DelTool(int index)
{
    std::unique_lock lock(mutex_);
    if (index < 0 || static_cast<std::size_t>(index) >= tools_.size())
        return false;
    CTool* tool = tools_[static_cast<std::size_t>(index)].get();
    const auto indexed = index_.find(tool->GetToolNumber());
    if (indexed == index_.end())
        return false;
    // Borrowed pointers; the tools stay owned by tools_, which does not change while the lock is
    // held.
    std::vector<const CTool*> kept;
    for (const auto& other : tools_) {
        if (other.get() != tool)
            kept.push_back(other.get());
    }
    if (!RewriteWholeFile(kept)) {
        lock.unlock();
        Refuse(L"APP_WRITEFAILED");
        return false;
    }
    index_.erase(indexed);
    // Another tool of the same number (a hand-edited file) takes the entry.
    for (const auto& other : tools_) {
        // Runs before the tool is erased from tools_, because its number is still read here. With
        // several matches the last in list order wins, as when the file is loaded.
        if (other.get() != tool && other->GetToolNumber() == tool->GetToolNumber())
            index_[other->GetToolNumber()] = other.get();
    }
    // Destroys the CTool, so pointers obtained earlier from FindTool end here.
    tools_.erase(tools_.begin() + index);
    return true;
}

bool CToolMag::HasTool(int number) const
{
    std::lock_guard lock(mutex_);
    return index_.count(number) != 0;
}

CTool* CToolMag::FindTool(int number)
{
    std::lock_guard lock(mutex_);
    const auto found = index_.find(number);
    return found != index_.end() ? found->second : nullptr;
}

void CToolMag::SetStation(int number, int station)
{
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < tools_.size(); ++i) {
        if (tools_[i]->GetToolNumber() != number)
            continue;
        TOOL_INFO changed = *tools_[i]->GetToolInfo();
        // Keeps the low eight bits of the station.
        changed.T_SN = static_cast<unsigned char>(station);
        // The magazine has moved the tool already: the record follows it
        // even when the file cannot be written.
        tools_[i]->SetToolInfo(changed);
        // The loop goes on after a match, so each tool sharing the number is moved and the file is
        // written once per match.
        RewriteTool(i, changed);
    }
}

void CToolMag::ClearStation(int number)
{
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < tools_.size(); ++i) {
        if (tools_[i]->GetToolNumber() != number)
            continue;
        TOOL_INFO changed = *tools_[i]->GetToolInfo();
        changed.T_SN = 0;
        tools_[i]->SetToolInfo(changed);
        RewriteTool(i, changed);
        // Stops at the first match in list order; further tools with the number keep their
        // station.
        return;
    }
}
