/*
 * Keeps the current table set behind one mutex and moves it between memory and a control's folder.
 * A switch saves the old set, settles any interrupted save in the new folder, loads fresh tables
 * there and only then puts them in place. Readers take a copy of the set, which shares the tables,
 * and use it without holding the DataTables lock. A save collects the pending tables and writes a
 * lone one directly, several through ReplaceFileSet.
 */
#include "data/data_tables.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <vector>

#include <platform/log.h>

#include "data/file_set.h"
#include "file_utils.h"

namespace lomdrak {

namespace {

constexpr std::size_t kMaxSystemNameLength = 31;

std::atomic<LocalVariableTextSource> g_localTextSource{nullptr};

std::wstring DataFilePath(const std::wstring& folder, const std::wstring& system, const wchar_t* file) {
    return folder + L"\\" + system + L"\\" + file;
}

}  // namespace

// The result shares ownership, so a caller can go on using the table after a switch has replaced
// the set.
std::shared_ptr<CData> DataTableSet::ByNumber(unsigned number) const {
    switch (number) {
    case DataToolOffsets: return offsets;
    case DataWorkCoordinates: return coordinates;
    case DataParameter: return parameter;
    case DataMacroVariables: return variables;
    default: return nullptr;
    }
}

namespace {

// Saves the tables of a set that have something to write together: a
// single one straight over its file, several as one file set.
void SaveTogether(const DataTableSet& set, bool variablesWhole) {
    std::vector<std::unique_ptr<CData::SetSave>> saves;
    for (unsigned n = DataToolOffsets; n <= DataMacroVariables; ++n) {
        const auto table = set.ByNumber(n);
        if (!table) continue;
        // The second argument is false only for the macro variables under SaveAll, which writes
        // them even when unchanged.
        auto save = std::make_unique<CData::SetSave>(*table, !(variablesWhole && n == DataMacroVariables));
        if (save->Pending()) saves.push_back(std::move(save));
    }
    if (saves.size() == 1) {
        if (saves.front()->WriteTo(saves.front()->Path())) saves.front()->Done();
        else platform::debugLog(L"cannot write data table " + saves.front()->Path());
        return;
    }
    // With nothing pending the list stays empty, ReplaceFileSet returns true at once and no file
    // is touched.
    std::vector<FileSetMember> members;
    for (const auto& save : saves) {
        members.push_back({NativeFilePath(save->Path()), [&save](const std::filesystem::path& staged) {
                               return save->WriteTo(staged.wstring());
                           }});
    }
    if (!ReplaceFileSet(members)) {
        platform::debugLog(L"cannot write the data tables of " + saves.front()->Path());
        return;
    }
    // Done is called only after every file is in place; a failed set returns above without it.
    for (const auto& save : saves) save->Done();
}

}  // namespace

void DataTableSet::SaveAll() const { SaveTogether(*this, true); }

void DataTableSet::SaveChanged() const { SaveTogether(*this, false); }

void DataTables::Switch(const std::wstring& dataFolder, const std::wstring& systemName) {
    DataTableSet fresh;
    fresh.offsets = std::make_shared<CDataComp>();
    fresh.coordinates = std::make_shared<CDataCoordSystem>();
    fresh.parameter = std::make_shared<CParameter>();
    fresh.variables = std::make_shared<CVariables>();

    // Held through saving and loading, so Current waits and never hands out a half-loaded set.
    std::lock_guard lock(mutex_);
    // The old set is saved before the loads, so switching to the same control again reads back the
    // values just written.
    set_.SaveAll();
    // A set save that a crash cut short is completed or undone first.
    RecoverFileSet(NativeFilePath(dataFolder + L"\\" + systemName));
    fresh.offsets->Load(DataFilePath(dataFolder, systemName, L"offset.dat"));
    fresh.coordinates->Load(DataFilePath(dataFolder, systemName, L"partzero.dat"));
    fresh.parameter->Load(DataFilePath(dataFolder, systemName, L"params.dat"));
    fresh.variables->Load(DataFilePath(dataFolder, systemName, L"variables.txt"));
    // A parse still holding the old set keeps it alive until it ends.
    set_ = std::move(fresh);
    // Only the kept name is cut: a name of 40 characters is stored as its first 31, while the
    // paths above use all 40.
    name_ = systemName.substr(0, kMaxSystemNameLength);
}

DataTableSet DataTables::Current() const {
    std::lock_guard lock(mutex_);
    return set_;
}

std::wstring DataTables::SystemName() const {
    std::lock_guard lock(mutex_);
    return name_;
}

// Current copies the set under the lock and releases it, so the file writing does not block other
// callers.
void DataTables::SaveAll() const { Current().SaveAll(); }

void DataTables::SaveChanged() const { Current().SaveChanged(); }

void DataTables::Release() {
    std::lock_guard lock(mutex_);
    set_.SaveAll();
    set_ = DataTableSet{};
}

DataTables& dataTables() {
    static DataTables tables;
    return tables;
}

std::shared_ptr<CData> SelectDataTable(unsigned number) {
    return dataTables().Current().ByNumber(number);
}

bool SetTableCell(unsigned number, int row, int column, double value) {
    // This local pointer keeps the table alive during SetValue even if another thread switches the
    // set meanwhile.
    const auto table = SelectDataTable(number);
    return table && table->SetValue(row, column, value);
}

void SetLocalVariableTextSource(LocalVariableTextSource source) { g_localTextSource.store(source); }

LocalVariableTextSource GetLocalVariableTextSource() { return g_localTextSource.load(); }

}  // namespace lomdrak
