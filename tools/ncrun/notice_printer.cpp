/*
 * Runs a message loop with one registered window whose handler turns each notification into a line
 * on the given stream. Senders reach it through handle(), and texts handed over with a message are
 * freed once copied into the line. The owner calls flush before it reads SawAlarm or writes to the
 * same stream, so that its own output follows the notifications.
 */
#include "notice_printer.h"

#include <controllor/con.h>
#include <controllor/messages.h>
#include <lomdrak/Lomdrak.h>
#include <platform/codec.h>

#include <future>
#include <string>

namespace {

bool CarriesPostedText(UINT id) { return id >= WM_CON_POS_ABSOLUTE && id <= WM_CON_RUN_TIME; }

std::string Number(std::intptr_t value) { return std::to_string(value); }

std::string Text(LPARAM text) { return text ? platform::wideToUtf8(reinterpret_cast<const wchar_t*>(text)) : "0"; }

}  // namespace

NoticePrinter::NoticePrinter(std::FILE* out) : out_(out)
{
    loop_.start();
    hwnd_ = platform::registerWindow(loop_, [this](UINT id, WPARAM w, LPARAM l) { return Print(id, w, l); });
}

NoticePrinter::~NoticePrinter()
{
    platform::unregisterWindow(hwnd_);
    loop_.stop();
}

void NoticePrinter::flush()
{
    std::promise<void> done;
    auto printed = done.get_future();
    // When dispatch returns false the wait is skipped, since nothing would then set done.
    if (loop_.dispatch([&done] { done.set_value(); }))
        printed.wait();
    std::fflush(out_);
}

LRESULT NoticePrinter::Print(UINT id, WPARAM wParam, LPARAM lParam)
{
    std::string first = Number(static_cast<std::intptr_t>(wParam));
    std::string second = Number(lParam);
    if (CarriesPostedText(id)) {
        // Only the run time message has text in both parameters; for the other ids in the range
        // wParam is a plain number and must not be freed.
        if (id == WM_CON_RUN_TIME)
            first = Text(static_cast<LPARAM>(wParam));
        second = Text(lParam);
        if (id == WM_CON_RUN_TIME)
            conFree(reinterpret_cast<wchar_t*>(wParam));
        conFree(reinterpret_cast<wchar_t*>(lParam));
    } else if (id == WM_CON_ALARM) {
        second = Text(lParam);
        // Only bit 16 counts: 0x10005 sets the flag, 0x20005 does not. Nothing clears it again.
        if ((wParam >> 16 & 1) != 0)
            sawAlarm_ = true;
    } else if (id == WM_CON_PROGRAM_TEXT) {
        const auto* table = reinterpret_cast<const ProgramWordTable*>(wParam);
        first = Number(table ? table->LineCount() : 0);
        second = Text(lParam);
    }
    const std::string line = "N " + std::to_string(id) + " " + first + " " + second + "\n";
    std::fwrite(line.data(), 1, line.size(), out_);
    return 0;
}
