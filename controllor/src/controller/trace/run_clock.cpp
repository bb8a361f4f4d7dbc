/*
 * Turns frame times into a run clock and move times into an estimate. UpdateRunTime adds to the
 * current run, moves newly completed whole seconds into a total that spans all runs, and posts
 * both as text to the system window. The estimate is separate: AddMoveTime and AddDwellTime build
 * it up, and MakeTimeReport formats it and sets it back to zero. Both sides share the formatting
 * and the guarded conversion to whole seconds.
 */
#include "controller/trace/run_clock.h"

#include "controller/host_links.h"
#include "controller/posted_string_pool.h"

#include <controllor/messages.h>
#include <platform/message.h>

#include <cmath>
#include <cstdio>
#include <cwchar>
#include <limits>

namespace {

wchar_t* NewPostedText(const std::wstring& content)
{
    wchar_t* text = CPostedStringPool::NewText();
    std::wcsncpy(text, content.c_str(), CPostedStringPool::kTextLength - 1);
    return text;
}

// Two digits are a minimum width, so 100 hours and 5 minutes give "100H05M".
std::wstring FormatHoursMinutes(std::int64_t hours, std::int64_t minutes)
{
    wchar_t text[CPostedStringPool::kTextLength] = {};
    std::swprintf(text, CPostedStringPool::kTextLength, L"%02lldH%02lldM", static_cast<long long>(hours),
                  static_cast<long long>(minutes));
    return text;
}

bool SystemWindowExists() { return platform::IsWindow(HostLinks().systemWindow.load()); }

// Whole seconds of a time that may be huge or not a number.
std::int64_t WholeSeconds(double seconds)
{
    // Written as a negated comparison so that NaN, which fails every comparison, gives 0 along
    // with negative times.
    if (!(seconds > 0.0))
        return 0;
    // Near the limit of a 64-bit integer the cast would be undefined. Half the maximum leaves room
    // for later additions.
    if (seconds >= 9.0e18)
        return std::numeric_limits<std::int64_t>::max() / 2;
    return static_cast<std::int64_t>(seconds);
}

}  // namespace

// 3725 seconds give 3725 / 3600 = 1, 125 / 60 = 2 and 125 % 60 = 5, so "01H02M05S".
std::wstring FormatHoursMinutesSeconds(std::int64_t seconds)
{
    wchar_t text[CPostedStringPool::kTextLength] = {};
    std::swprintf(text, CPostedStringPool::kTextLength, L"%02lldH%02lldM%02lldS",
                  static_cast<long long>(seconds / 3600), static_cast<long long>(seconds % 3600 / 60),
                  static_cast<long long>(seconds % 3600 % 60));
    return text;
}

void CRunClock::StartRun()
{
    elapsed_ = 0.0;
    // Goes back together with elapsed_: left at 90 from the last run, it would keep the first 90
    // seconds of the new one out of the total.
    countedOfRun_ = 0;
}

void CRunClock::UpdateRunTime(double frameSeconds)
{
    elapsed_ += frameSeconds;
    const std::int64_t t = WholeSeconds(elapsed_);
    const int second = static_cast<int>(t % 3600 % 60);
    if (second == lastSecond_)
        return;
    lastSecond_ = second;
    if (t > countedOfRun_) {
        // Adds the difference, not 1: a slow frame that takes t from 10 to 13 adds 3. This happens
        // before the window test, so the total runs on without a window.
        totalSeconds_ += t - countedOfRun_;
        countedOfRun_ = t;
    }
    if (!SystemWindowExists())
        return;
    // The first text is the total of all runs, the second the current run.
    PostTwoTextsToSystem(WM_CON_RUN_TIME, NewPostedText(FormatHoursMinutes(RunHours(), RunMinutes())),
                         NewPostedText(FormatHoursMinutesSeconds(t)));
}

void CRunClock::ResetRunTime() const
{
    if (!SystemWindowExists())
        return;
    PostTwoTextsToSystem(WM_CON_RUN_TIME, NewPostedText(FormatHoursMinutes(0, 0)),
                         NewPostedText(FormatHoursMinutesSeconds(0)));
}

void CRunClock::AddMoveTime(double feed, double length, double feedOverride)
{
    // Length 500 at feed 1000 and override 0.5 gives 500 units per minute, so 60 seconds.
    const double perMinute = feed * feedOverride;
    if (perMinute == 0.0)
        return;
    // Not divided by the feed per second: its rounding made 1000 units at
    // F1000 59.999... s, a report of 59 s.
    estimate_ += length * 60.0 / perMinute;
}

void CRunClock::MakeTimeReport(const wchar_t* programName, double feedOverride, const TimeReportLabels& labels)
{
    const double percent = feedOverride * 100.0;
    // A percentage that is not finite or too large for an int is reported as 0, since casting it
    // would be undefined.
    const int overridePercent =
        std::isfinite(percent) && std::fabs(percent) < 1.0e9 ? static_cast<int>(percent) : 0;
    // Labels are cut so that, with the longest name cut too, the report
    // stays within its buffer.
    constexpr std::size_t kLabelLength = 48;
    const auto label = [](const std::wstring& text) { return text.substr(0, kLabelLength); };
    const std::wstring head = label(labels.program) + L": ";
    const std::wstring tail = L"\r\n" + label(labels.time) + L": " + FormatHoursMinutesSeconds(WholeSeconds(estimate_)) +
                              L"\r\n" + label(labels.feedOverride) + L": " + std::to_wstring(overridePercent) + L"%";
    // The report is a fixed buffer at the interface: a long name is cut so
    // that the time still fits.
    std::wstring name = programName ? programName : L"";
    // The cut labels keep head and tail well below the buffer length, so this unsigned subtraction
    // cannot wrap. A head of 9 and a tail of 40 characters leave 206 for the name.
    const std::size_t room = kReportLength - 1 - head.size() - tail.size();
    if (name.size() > room)
        name.resize(room);
    // Replaces the text behind Report(), so a pointer taken earlier must not be used after this.
    report_ = head + name + tail;
    estimate_ = 0.0;
}
