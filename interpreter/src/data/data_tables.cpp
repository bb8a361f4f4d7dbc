#include "data/data_tables.h"

#include <atomic>

namespace lomdrak {

namespace {

constexpr std::size_t kMaxSystemNameLength = 31;

std::atomic<LocalVariableTextSource> g_localTextSource{nullptr};

std::wstring DataFilePath(const std::wstring& folder, const std::wstring& system, const wchar_t* file) {
    return folder + L"\\" + system + L"\\" + file;
}

}  // namespace

std::shared_ptr<CData> DataTableSet::ByNumber(unsigned number) const {
    switch (number) {
    case DataToolOffsets: return offsets;
    case DataWorkCoordinates: return coordinates;
    case DataParameter: return parameter;
    case DataMacroVariables: return variables;
    default: return nullptr;
    }
}

void DataTableSet::SaveAll() const {
    for (unsigned n = DataToolOffsets; n <= DataMacroVariables; ++n) {
        if (auto table = ByNumber(n)) table->Save();
    }
}

void DataTableSet::SaveChanged() const {
    for (unsigned n = DataToolOffsets; n <= DataMacroVariables; ++n) {
        if (auto table = ByNumber(n)) table->SaveIfChanged();
    }
}

void DataTables::Switch(const std::wstring& dataFolder, const std::wstring& systemName) {
    DataTableSet fresh;
    fresh.offsets = std::make_shared<CDataComp>();
    fresh.coordinates = std::make_shared<CDataCoordSystem>();
    fresh.parameter = std::make_shared<CParameter>();
    fresh.variables = std::make_shared<CVariables>();

    std::lock_guard lock(mutex_);
    set_.SaveAll();
    fresh.offsets->Load(DataFilePath(dataFolder, systemName, L"offset.dat"));
    fresh.coordinates->Load(DataFilePath(dataFolder, systemName, L"partzero.dat"));
    fresh.parameter->Load(DataFilePath(dataFolder, systemName, L"params.dat"));
    fresh.variables->Load(DataFilePath(dataFolder, systemName, L"variables.txt"));
    // A parse still holding the old set keeps it alive until it ends.
    set_ = std::move(fresh);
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
    const auto table = SelectDataTable(number);
    return table && table->SetValue(row, column, value);
}

void SetLocalVariableTextSource(LocalVariableTextSource source) { g_localTextSource.store(source); }

LocalVariableTextSource GetLocalVariableTextSource() { return g_localTextSource.load(); }

}  // namespace lomdrak
