/*
 * Keeps a table's raw memory and its file in step by comparing the bytes to be written with those
 * the file last held. mutex_ guards path, size and storage; saveMutex_ guards the remembered bytes
 * and lets one writer through at a time. Where both are needed, saveMutex_ is taken first. A path
 * must be set before a save, which otherwise writes nothing.
 */
#include "data/data_table.h"

#include <bit>
#include <filesystem>
#include <system_error>

#include <platform/log.h>

#include "file_utils.h"

namespace lomdrak {

// The raw files hold little-endian doubles; the storage is written as it is.
static_assert(std::endian::native == std::endian::little);

void CData::Load(const std::wstring&) {}

bool CData::WriteFile() { return Persist(false); }

bool CData::Save() { return true; }

double CData::GetValue(int, int) const { return 0.0; }

bool CData::SetValue(int, int, double) { return false; }

std::wstring CData::GetTypeText(int, int) const { return {}; }

std::wstring CData::GetValueText(int, int) const { return {}; }

double CData::GetOffsetSum(int, int) const { return 0.0; }

bool CData::SaveIfChanged() { return Persist(true); }

int CData::RowCount() const {
    std::lock_guard lock(mutex_);
    return rows_;
}

int CData::ColumnCount() const {
    std::lock_guard lock(mutex_);
    return columns_;
}

std::wstring CData::FilePath() const {
    std::lock_guard lock(mutex_);
    return path_;
}

void CData::Bind(const std::wstring& path, void* storage, int elementSize, int rows, int columns) {
    bool whole = false;
    {
        std::lock_guard lock(mutex_);
        path_ = path;
        // Only the pointer is kept, so the caller's memory must outlive the last save.
        storage_ = storage;
        rows_ = rows;
        columns_ = columns;
        size_ = elementSize * rows * columns;
        if (ReadTableFile(path_, storage_, size_)) {
            // Only a file of exactly this size is known to hold the table;
            // any other is rewritten at the next save.
            std::error_code ec;
            const auto fileSize = std::filesystem::file_size(NativeFilePath(path_), ec);
            // Elements of 8 bytes in 100 rows and 4 columns need 3200 bytes; a file of 4000 is not
            // noted as known content.
            whole = !ec && fileSize == static_cast<std::uintmax_t>(size_);
        }
    }
    // Called after mutex_ is released, because it takes saveMutex_ and a save locks in the
    // opposite order; nesting them here could deadlock.
    if (whole) NoteFileContent(FileBytes());
}

std::string CData::FileBytes() const {
    std::lock_guard lock(mutex_);
    if (storage_ == nullptr || size_ <= 0) return {};
    return std::string(static_cast<const char*>(storage_), static_cast<std::size_t>(size_));
}

bool CData::WriteBytes(const std::wstring& path, const std::string& bytes) {
    return WriteTableFile(path, bytes.data(), static_cast<int>(bytes.size()));
}

void CData::SetFilePath(const std::wstring& path) {
    std::lock_guard lock(mutex_);
    path_ = path;
}

void CData::NoteFileContent(std::string bytes) {
    // saveMutex_ is not recursive, so a thread that is already saving this table must not come
    // here.
    std::lock_guard lock(saveMutex_);
    fileContent_ = std::move(bytes);
    fileContentKnown_ = true;
}

CData::SetSave::SetSave(CData& table, bool onlyWhenChanged) : table_(table), lock_(table.saveMutex_) {
    path_ = table_.FilePath();
    if (path_.empty() || !table_.HasFileContent()) return;
    std::string bytes = table_.FileBytes();
    if (onlyWhenChanged && table_.fileContentKnown_ && bytes == table_.fileContent_) return;
    bytes_ = std::move(bytes);
}

// False also when nothing is pending; Pending() tells that apart from a failed write.
bool CData::SetSave::WriteTo(const std::wstring& path) const { return bytes_ && table_.WriteBytes(path, *bytes_); }

// Until this is called the old bytes stay remembered, so changes in a set given up halfway still
// count as unsaved.
void CData::SetSave::Done() {
    if (!bytes_) return;
    table_.fileContent_ = std::move(*bytes_);
    table_.fileContentKnown_ = true;
    bytes_.reset();
}

bool CData::Persist(bool onlyWhenChanged) {
    std::lock_guard saving(saveMutex_);
    const std::wstring path = FilePath();
    if (path.empty()) return false;
    if (!HasFileContent()) return true;
    // Taken after the save lock: a later writer always writes a later state.
    std::string bytes = FileBytes();
    if (onlyWhenChanged && fileContentKnown_ && bytes == fileContent_) return true;
    // A failed write leaves fileContent_ alone, so the next SaveIfChanged still sees the unsaved
    // changes.
    if (!WriteBytes(path, bytes)) {
        platform::debugLog(L"cannot write data table " + path);
        return false;
    }
    fileContent_ = std::move(bytes);
    fileContentKnown_ = true;
    return true;
}

}  // namespace lomdrak
