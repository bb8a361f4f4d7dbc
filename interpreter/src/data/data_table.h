#pragma once
// The base of the interpreter's data tables (tool offsets, work coordinate
// systems, the decimal-point parameter, macro variables): cells addressed by
// row and column, bound to one file in the control's data folder.
//
// Every table is safe to use from several threads: the controller's screens
// edit cells while a program is parsed on the automatic-run thread.
#include <mutex>
#include <optional>
#include <string>

namespace lomdrak {

class CData {
public:
    CData() = default;
    virtual ~CData() = default;
    CData(const CData&) = delete;
    CData& operator=(const CData&) = delete;

    // Binds the table to its file and reads it; a missing file keeps the
    // table's initial values. The base does nothing.
    virtual void Load(const std::wstring& path);
    // Writes the raw storage to the bound file (atomically); false when there
    // is no storage or path, or the file could not be written.
    virtual bool WriteFile();
    // Persists the table; the base does nothing.
    virtual bool Save();
    virtual short GetMode() const { return 0; }
    // Cells outside the table read 0 and are never written (false).
    virtual double GetValue(int row, int column) const;
    virtual bool SetValue(int row, int column, double value);
    virtual std::wstring GetTypeText(int row, int column) const;
    virtual std::wstring GetValueText(int row, int column) const;
    virtual double GetOffsetSum(int row, int column) const;

    // Saves only when the table differs from what its file last held, so
    // that it can be called after every change and every parse.
    bool SaveIfChanged();

    // One table's part in a save of several tables as one set
    // (DataTableSet): holds the table's save lock from construction to
    // destruction, so that no single save comes between.
    class SetSave {
    public:
        SetSave(CData& table, bool onlyWhenChanged);
        SetSave(const SetSave&) = delete;
        SetSave& operator=(const SetSave&) = delete;
        // Whether the table has something to write.
        bool Pending() const { return bytes_.has_value(); }
        std::wstring Path() const { return path_; }
        // Writes the content to a path given in Windows form.
        bool WriteTo(const std::wstring& path) const;
        // The content is now what the table's file holds.
        void Done();

    private:
        CData& table_;
        std::unique_lock<std::mutex> lock_;
        std::wstring path_;
        std::optional<std::string> bytes_;
    };

    // The counts given when the table was bound (0 before).
    virtual int RowCount() const;
    virtual int ColumnCount() const;
    std::wstring FilePath() const;

protected:
    // Remembers the file and reads elementSize * rows * columns bytes of it
    // into storage (the file's folder is created first).
    void Bind(const std::wstring& path, void* storage, int elementSize, int rows, int columns);
    // The file's content as Save writes it; the base gives the raw storage.
    virtual std::string FileBytes() const;
    // False when the table holds nothing worth a file (its file is then left
    // as it is).
    virtual bool HasFileContent() const { return true; }
    // Writes bytes to the bound file; the base writes them raw.
    virtual bool WriteBytes(const std::wstring& path, const std::string& bytes);
    // Sets the bound path without reading (tables with a reader of their own).
    void SetFilePath(const std::wstring& path);
    // Records what the file now holds (after reading it).
    void NoteFileContent(std::string bytes);

    // Guards the cells of the derived tables as well.
    mutable std::recursive_mutex mutex_;

private:
    bool Persist(bool onlyWhenChanged);

    std::wstring path_;
    void* storage_ = nullptr;
    int size_ = 0;
    int rows_ = 0;
    int columns_ = 0;

    // Serialises writers, so that an older state never replaces a newer one.
    std::mutex saveMutex_;
    std::string fileContent_;
    bool fileContentKnown_ = false;
};

}  // namespace lomdrak
