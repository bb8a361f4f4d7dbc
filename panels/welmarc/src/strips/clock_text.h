#pragma once
// The clock of the title strip: a time value as local "%H:%M:%S".
#include <QString>

#include <ctime>
#include <functional>
#include <optional>

// Empty when formatting produces nothing; nothing at all when the time
// cannot be converted to local time (the caller keeps what it shows).
std::optional<QString> FormatClockText(std::time_t time);

// Where the clock reads the time; tests inject a fixed one.
using ClockSource = std::function<std::time_t()>;
ClockSource SystemClock();
