// The library's lifecycle and run-control exports.
#include "export_guard.h"
#include "file_utils.h"
#include "lan_text.h"
#include "library.h"
#include "data/data_tables.h"
#include "rules/rule_tables.h"

using lomdrak::Library;

extern "C" {

LOMDRAK_API void Code_Initialize(short* flag, MotionCallback motion, ErrorCallback error,
                                 AxisPositionCallback axis, OffsetCallback offset, int* language) {
    lomdrak::GuardExport(
        [&] {
            auto& library = Library();
            library.motion = motion;
            library.error = error;
            library.axisPosition = axis;
            library.offset = offset;
            library.setPathStyleTemplates();

            // The MDI slot starts with a program word, so its table is not empty before the first
            // input.
            library.buffer(1)->SetText(L"O0000", L"");

            // Any non-zero language selects the English tips, but only its low byte goes to
            // SetLanStringSource. For 0x0409 the tips are English and the string source gets 9; a
            // null pointer counts as 0.
            const int languageValue = language != nullptr ? *language : 0;
            library.tips().Load(lomdrak::MakeProgramPath(languageValue != 0 ? L"coderule\\codetips_en.txt"
                                                                            : L"coderule\\codetips_cn.txt"));
            library.flag = flag != nullptr ? *flag : 0;
            lomdrak::SetLanStringSource(languageValue & 0xFF, lomdrak::GetProgramFolder());
        },
        &lomdrak::NothingToRepair);
}

LOMDRAK_API void Code_Uninitialize() {
    lomdrak::GuardExport(
        [] {
            // The parse result holds the tables it was parsed with: drop it
            // first.
            Library().deleteParseResult();
            lomdrak::dataTables().Release();
            lomdrak::ReleaseRuleTables();
        },
        &lomdrak::NothingToRepair);
}

// A null pointer leaves the setting as it was, unlike Code_SetHWnd, where null clears the window.
LOMDRAK_API void Code_Skip(bool* on) {
    if (on != nullptr) Library().skipBlocks = *on;
}

LOMDRAK_API void Code_SetHWnd(HWND* window) { Library().progressWindow = window != nullptr ? *window : nullptr; }

// Only raises the flag and returns without waiting for a run to end. Code_ParsingFromBuffer lowers
// it again before it starts parsing.
LOMDRAK_API void Code_StopRunning() { Library().abort = true; }

}  // extern "C"
