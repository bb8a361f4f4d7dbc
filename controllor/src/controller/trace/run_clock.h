#pragma once
// The run clock and the machining-time report. The clock counts the running
// time of automatic runs and posts it to the system window once per whole
// second (advanced per frame on the redraw thread); the estimate sums the
// time of the moves of a program replayed in instant mode, which
// MakeTimeReport turns into a short report.
#include <cstdint>
#include <string>

// The labels of the time report's three lines, in the interface's language.
struct TimeReportLabels {
    std::wstring program;
    std::wstring time;
    std::wstring feedOverride;
};

class CRunClock {
public:
    static constexpr int kReportLength = 256;

    // A cycle start: the current run's time starts at 0.
    void StartRun();
    // Adds one frame's seconds while a run moves; posts WM_CON_RUN_TIME when
    // the run reaches a new whole second.
    void UpdateRunTime(double frameSeconds);
    // Posts zero texts; the counters stay.
    void ResetRunTime() const;

    void ClearEstimate() { estimate_ = 0.0; }
    // feed in units per minute, length in units; nothing when feed x
    // override is 0.
    void AddMoveTime(double feed, double length, double feedOverride);
    void AddDwellTime(double seconds) { estimate_ += seconds; }
    void MakeTimeReport(const wchar_t* programName, double feedOverride, const TimeReportLabels& labels);

    const wchar_t* Report() const { return report_.c_str(); }
    double Estimate() const { return estimate_; }
    int RunHours() const { return static_cast<int>(totalSeconds_ / 3600); }
    int RunMinutes() const { return static_cast<int>(totalSeconds_ % 3600 / 60); }
    double Elapsed() const { return elapsed_; }

private:
    std::wstring report_;
    // Whole seconds of every run so far, counted from the run's time, so a
    // frame that spans more than a second still counts each one.
    std::int64_t totalSeconds_ = 0;
    std::int64_t countedOfRun_ = 0;  // whole seconds of this run already in totalSeconds_
    int lastSecond_ = -1;
    double elapsed_ = 0.0;  // a double: a float stops adding frames after hours
    double estimate_ = 0.0;
};

// "%02dH%02dM%02dS" of whole seconds.
std::wstring FormatHoursMinutesSeconds(std::int64_t seconds);
