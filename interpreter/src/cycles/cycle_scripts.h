#pragma once
// The table of canned-cycle scripts, keyed by cycle code (G81, ...), loaded
// once from the scripts beside the program.
#include "cycles/script.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class CycleScripts {
public:
    // Replaces the table with the scripts of the folder (relative to the
    // program folder): every .txt file whose name begins with "G", keyed by
    // the name up to its first ".". A missing folder gives an empty table.
    // Answers one text per refused script (file name and reason); a refused
    // script stays in the table with its fault, so that a cycle using it can
    // say so.
    std::vector<std::wstring> Load(std::wstring_view folderName);
    // The script of the cycle code; a code without a script gets an empty
    // one. The script stays valid for as long as it is held.
    std::shared_ptr<const CScript> Find(const std::wstring& key);
    // Empties the table.
    void Clear();
    int Count() const;

private:
    mutable std::mutex mutex_;
    std::map<std::wstring, std::shared_ptr<const CScript>> scripts_;
};

namespace lomdrak {

// The library's one table, loaded from the "CodeRule" folder beside the
// program at its first use. Refused scripts go to the debug log.
CycleScripts& CycleScriptTable();

// Loads the table again from the "CodeRule" folder.
void LoadCycleScripts();

}  // namespace lomdrak
