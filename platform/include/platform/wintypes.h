#pragma once
// The handful of Windows-style scalar types that the simulator's interfaces
// keep (window handles, message parameters). They are plain C++ types here.
#include <cstdint>

struct HWND__;
using HWND = HWND__*;
using UINT = unsigned int;
using DWORD = std::uint32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

constexpr UINT WM_USER = 0x0400;
