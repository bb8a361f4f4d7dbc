#pragma once
// CToolMag: the user's tool library. One CTool per entry of the library
// file, in file order, an index from tool number to tool, and the names of
// the tool types. Every accepted change is written to the file at once;
// a change whose write fails is not taken and shows "APP_WRITEFAILED".
//
// The host's UI thread edits it while the magazine's threads look tools up
// and move stations, so every member takes the library's own mutex. Boxes
// are shown after the mutex is released.
#include <controllor/tool.h>
#include <controllor/tool_info.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class CToolMag {
public:
    // Language text of a key (range messages, refusals).
    using TextLookup = std::function<std::wstring(std::wstring_view key)>;

    // Reads the library file (missing: an empty library) and the type names
    // of the language (0 Chinese, 1 English) from the type list file
    // (missing: none). Without a lookup the system controller's texts are used.
    CToolMag(std::filesystem::path libraryFile, const std::filesystem::path& typeListFile, unsigned char language,
             TextLookup text = {});
    CToolMag(const CToolMag&) = delete;
    CToolMag& operator=(const CToolMag&) = delete;
    ~CToolMag();

    int GetToolCount() const;
    int TypeCount() const;
    // The names are read once, so a name stays valid as long as the
    // library; empty outside the list.
    const wchar_t* GetToolTypeText(int index) const;

    // Copies the record of the tool at the index; false outside the list.
    bool GetToolInfo(int index, TOOL_INFO* out) const;
    // Checks the record and appends it; a number already in the library is
    // refused with "DLL_TLNOEXISTING".
    bool AppendTool(const TOOL_INFO& record);
    // Replaces the record of the tool at the index, keeping its station; a
    // negative index shows "DLL_TOOLMODIFY". The number may be its own but
    // not another tool's.
    bool ModifyTool(int index, const TOOL_INFO& record);
    bool SetStationNo(int index, unsigned char station);
    // Removes the tool at the index and rewrites the file with the sections
    // numbered 1 to n again. False outside the list or when the tool's
    // number is not in the index.
    bool DelTool(int index);

    // Services for the magazine, by tool number.
    bool HasTool(int number) const;
    // The indexed tool; it stays valid until it is deleted.
    CTool* FindTool(int number);
    // Every tool with the number / the first one.
    void SetStation(int number, int station);
    void ClearStation(int number);

private:
    bool NumberTakenByOther(int number, const CTool* self) const;
    bool RewriteTool(std::size_t position, const TOOL_INFO& record);
    // Writes every tool of the list, with record at position (a new tool
    // when position is the list's size), over what the file holds; false
    // when the file exists but cannot be read, or cannot be written.
    bool SaveWith(std::size_t position, const TOOL_INFO& record) const;
    bool RewriteWholeFile(const std::vector<const CTool*>& tools) const;
    void Refuse(std::wstring_view key) const;

    mutable std::mutex mutex_;
    std::vector<std::wstring> typeNames_;
    std::filesystem::path libraryFile_;
    std::vector<std::unique_ptr<CTool>> tools_;
    std::map<int, CTool*> index_;
    TextLookup text_;
};
