#pragma once
// One program buffer slot: a program's word table with its file's folder and
// name, the program text and the edited mark.
#include <lomdrak/Lomdrak.h>

#include <optional>
#include <string>
#include <string_view>

namespace lomdrak {

class ProgramBuffer {
public:
    // Frees the program text and empties the table; folder, name, trailer and
    // the edited mark stay.
    void Clear();
    // Reads the program file (creating a missing one as ReadProgramFile
    // allows) into the table; with a header, a table whose first word does
    // not begin with "O" gets the line [header, ";"] in front.
    void CreateFromFile(std::wstring_view path, const std::optional<std::wstring>& header, bool keepPath);
    // Keeps a copy of text (none for null), tokenizes it, keeps the trailer.
    void SetText(const wchar_t* text, std::wstring_view trailer);
    // The text as kept, or once edited the text rebuilt from the words;
    // null when there is none.
    const wchar_t* GetText();
    // Folder = everything before the last separator, name = everything after
    // it; a path without separator changes nothing.
    void SetPath(std::wstring_view path);
    // Writes the table to folder\name when the buffer was edited.
    void SaveIfEdited();
    // The number of the line's first word when it is an N word; else 0.
    int GetNNumber(int line) const;

    // Editing: each call marks the buffer edited, edits and saves.
    void InsertText(std::wstring_view text, int& line, int& column);
    void ReplaceWord(std::wstring_view text, int line, int column);
    void DeleteWord(int& line, int& column);

    ProgramWordTable& Table() { return table_; }
    const ProgramWordTable& Table() const { return table_; }
    const std::wstring& Folder() const { return folder_; }
    const std::wstring& Name() const { return name_; }
    bool Edited() const { return edited_; }

private:
    // The program-number word "O..." at line 0, column 0 is never replaced or
    // deleted.
    bool IsProgramNumberWord(int line, int column) const;

    ProgramWordTable table_;
    std::wstring folder_;
    std::wstring name_;
    std::wstring trailer_;
    std::optional<std::wstring> text_;
    bool edited_ = false;
};

}  // namespace lomdrak
