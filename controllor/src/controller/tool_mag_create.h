#pragma once
// The user's tool library as the host asks for it by file name.
#include "controller/system_controller.h"
#include "controller/tool_mag.h"

#include <memory>
#include <string_view>

// The library file below the user's data folder (copied there from the
// program folder the first time), with the type names of the program
// folder's "ToolList.ini" in the system's language. Null when there is no
// user data folder.
std::unique_ptr<CToolMag> CreateUserToolMag(const CSystemController& system, std::wstring_view fileName);
