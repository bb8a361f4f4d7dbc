#pragma once
// The tool library's profile file: [TOOLNumbers] "Count" and one section
// "TOOL_INFO<n>" (1-based) of seventeen keys per tool.
#include <controllor/tool_info.h>

#include <platform/ini.h>

#include <string>
#include <vector>

std::wstring ToolSectionName(int oneBasedPosition);
int ReadToolCount(const platform::IniFile& file);
// The number of "TOOL_INFO<n>" sections the file holds.
int ToolSectionCount(const platform::IniFile& file);
void WriteToolCount(platform::IniFile& file, int count);
// Keys missing from the section read as 0.
TOOL_INFO ReadToolRecord(const platform::IniFile& file, int oneBasedPosition);
// Writes the seventeen keys into the section; emptyFirst removes every key
// of the section before (a new tool takes a section of its own).
void WriteToolRecord(platform::IniFile& file, int oneBasedPosition, const TOOL_INFO& record, bool emptyFirst);

// The tool type names of language flag 0 ([TOOLTYPE0]) or 1 ([TOOLTYPE1]).
std::vector<std::wstring> ReadToolTypeNames(const platform::IniFile& file, unsigned char language);
