/*
 * Turns a time value into local clock text such as 09:05:07 and supplies the system time as a
 * callable source.
 */
#include "strips/clock_text.h"

std::optional<QString> FormatClockText(std::time_t time)
{
    std::tm local{};
    if (localtime_r(&time, &local) == nullptr) return std::nullopt;
    char buffer[128];
    const std::size_t length = std::strftime(buffer, sizeof buffer, "%H:%M:%S", &local);
    return QString::fromLocal8Bit(buffer, static_cast<qsizetype>(length));
}

ClockSource SystemClock()
{
    return [] { return std::time(nullptr); };
}
