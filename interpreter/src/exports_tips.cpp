// The code tips exports. Each answer stays valid until the same export is
// called again on the same thread.
#include "export_guard.h"
#include "library.h"

using lomdrak::Library;

extern "C" {

LOMDRAK_API const wchar_t* Code_GetCodeTip(const wchar_t* code) {
    return lomdrak::GuardExport(
        [&] {
            thread_local std::wstring answer;
            answer = Library().tips().Tip(code);
            return answer.c_str();
        },
        lomdrak::Answer<const wchar_t*>(L""));
}

LOMDRAK_API const wchar_t* Code_GetCodeFmt(const wchar_t* code) {
    return lomdrak::GuardExport(
        [&] {
            thread_local std::wstring answer;
            answer = Library().tips().Format(code);
            return answer.c_str();
        },
        lomdrak::Answer<const wchar_t*>(L""));
}

}  // extern "C"
