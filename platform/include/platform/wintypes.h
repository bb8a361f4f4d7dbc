#pragma once
// The handful of Windows-style scalar types that the simulator's interfaces
// keep (window handles, message parameters, result codes, points and
// rectangles). They are plain C++ types here.
#include <cstdint>

struct HWND__;
using HWND = HWND__*;
using UINT = unsigned int;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using BOOL = int;
using HRESULT = std::int32_t;

constexpr HRESULT S_OK = 0;
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);
constexpr bool SUCCEEDED(HRESULT result) { return result >= 0; }
constexpr bool FAILED(HRESULT result) { return result < 0; }

// Window and screen coordinates in pixels, y growing downwards.
struct POINT {
    LONG x = 0;
    LONG y = 0;
};

struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
};

constexpr UINT WM_USER = 0x0400;

// number * numerator / denominator in 64 bits, rounded half away from zero;
// -1 for a zero denominator or a result outside int.
constexpr int MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0) return -1;
    const long long product = static_cast<long long>(number) * numerator;
    const long long magnitude = (product < 0 ? -product : product);
    const long long divisor = denominator < 0 ? -static_cast<long long>(denominator) : denominator;
    long long quotient = (magnitude + divisor / 2) / divisor;
    if ((product < 0) != (denominator < 0)) quotient = -quotient;
    if (quotient > 0x7FFFFFFFLL || quotient < -0x80000000LL) return -1;
    return static_cast<int>(quotient);
}

// A cursor the program made itself; opaque outside the window that shows it.
struct HICON__;
using HICON = HICON__*;

// Mouse messages, with their usual numbers. The point is in lParam: x in the
// low word, y in the high word, client pixels.
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MBUTTONDBLCLK = 0x0209;
// wParam: the wheel delta (120 a notch, positive away from the user) in the
// high word, the MK_ flags in the low word.
constexpr UINT WM_MOUSEWHEEL = 0x020A;
// lParam: the window that gains the capture.
constexpr UINT WM_CAPTURECHANGED = 0x0215;
// lParam: the client width in the low word, the height in the high word.
constexpr UINT WM_SIZE = 0x0005;
// wParam: one of the WTS_ codes.
constexpr UINT WM_WTSSESSION_CHANGE = 0x02B1;
constexpr WPARAM WTS_CONSOLE_CONNECT = 0x1;
constexpr WPARAM WTS_CONSOLE_DISCONNECT = 0x2;
constexpr WPARAM WTS_SESSION_LOCK = 0x7;
constexpr WPARAM WTS_SESSION_UNLOCK = 0x8;

// The keys and buttons held, in the wParam of the mouse messages.
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;
constexpr int WHEEL_DELTA = 120;

constexpr WPARAM MAKEWPARAM(int low, int high) {
    return static_cast<WPARAM>((static_cast<DWORD>(high & 0xFFFF) << 16) | static_cast<DWORD>(low & 0xFFFF));
}
constexpr int GET_WHEEL_DELTA_WPARAM(WPARAM wParam) { return static_cast<short>((wParam >> 16) & 0xFFFF); }
constexpr int GET_KEYSTATE_WPARAM(WPARAM wParam) { return static_cast<int>(wParam & 0xFFFF); }

constexpr LPARAM MAKELPARAM(int x, int y) {
    return static_cast<LPARAM>((static_cast<DWORD>(y & 0xFFFF) << 16) | static_cast<DWORD>(x & 0xFFFF));
}
// The signed coordinates of a mouse message's point.
constexpr int GET_X_LPARAM(LPARAM lParam) { return static_cast<short>(lParam & 0xFFFF); }
constexpr int GET_Y_LPARAM(LPARAM lParam) { return static_cast<short>((lParam >> 16) & 0xFFFF); }

// The width and height of a sunken window edge, in pixels (the system metrics
// SM_CXEDGE and SM_CYEDGE of a standard display).
constexpr int kSystemEdgePixels = 2;

// A colour as the screens keep it: red in the low byte, then green, then blue.
using COLORREF = DWORD;
constexpr COLORREF RGB(int red, int green, int blue) {
    return static_cast<COLORREF>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int GetRValue(COLORREF colour) { return static_cast<int>(colour & 0xFF); }
constexpr int GetGValue(COLORREF colour) { return static_cast<int>((colour >> 8) & 0xFF); }
constexpr int GetBValue(COLORREF colour) { return static_cast<int>((colour >> 16) & 0xFF); }
