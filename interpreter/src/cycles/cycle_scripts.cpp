/*
 * Builds a map from cycle code to parsed script and hands out shared pointers to its entries. A
 * load fills a fresh map without the lock and moves it in under mutex_, so lookups on other
 * threads need not wait while files are read. A script already handed out outlives a reload or a
 * clear. The one global table fills itself at its first request.
 */
#include "cycles/cycle_scripts.h"

#include <mutex>

#include "file_utils.h"

#include <platform/codec.h>
#include <platform/log.h>
#include <platform/paths.h>

std::vector<std::wstring> CycleScripts::Load(std::wstring_view folderName) {
    std::map<std::wstring, std::shared_ptr<const CScript>> table;
    std::vector<std::wstring> problems;
    const std::wstring folder(folderName);
    const auto files = platform::listFolder(lomdrak::NativeFilePath(lomdrak::MakeProgramPath(folder)), L"*.txt");
    for (const auto& file : files) {
        const std::wstring name = platform::utf8ToWide(file.filename().string());
        if (name.empty() || name.front() != L'G') continue;
        // G81.txt gives the key G81, and so does G81.old.txt; both then read G81.txt.
        const std::wstring key = name.substr(0, name.find(L'.'));
        // The file read is always the key's own, whatever name was found.
        auto script = std::make_shared<CScript>();
        if (!script->Load(folder + L"\\" + key + L".txt")) problems.push_back(key + L".txt: " + script->Fault());
        script->CreateActions(0.0);
        table[key] = std::move(script);
    }
    std::lock_guard lock(mutex_);
    scripts_ = std::move(table);
    return problems;
}

std::shared_ptr<const CScript> CycleScripts::Find(const std::wstring& key) {
    std::lock_guard lock(mutex_);
    auto& script = scripts_[key];
    // An unknown code is stored with an empty script, so it adds to Count() and the next lookup
    // shares the same object.
    if (!script) script = std::make_shared<const CScript>();
    return script;
}

void CycleScripts::Clear() {
    std::lock_guard lock(mutex_);
    scripts_.clear();
}

int CycleScripts::Count() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(scripts_.size());
}

namespace lomdrak {

namespace {

void LoadInto(CycleScripts& table) {
    for (const std::wstring& problem : table.Load(L"CodeRule")) {
        platform::debugLog(L"canned-cycle script refused: " + problem);
    }
}

}  // namespace

CycleScripts& CycleScriptTable() {
    // Loaded at first use, once the program folder is known.
    static CycleScripts table;
    static std::once_flag loaded;
    std::call_once(loaded, [] { LoadInto(table); });
    return table;
}

void LoadCycleScripts() { LoadInto(CycleScriptTable()); }

}  // namespace lomdrak
