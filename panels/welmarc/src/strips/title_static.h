#pragma once
// CWinWelmarcTitleStatic (control 707): brand, mode, run state and clock in
// four cells. The last cell shows its own text until the first clock tick,
// then the clock for good. The clock ticks once a second while it runs.
#include "strips/clock_text.h"
#include "strips/welmarc_strip.h"

#include <QTimer>

class CWinWelmarcTitleStatic : public WelmarcStrip {
public:
    explicit CWinWelmarcTitleStatic(QWidget* parent = nullptr);

    // Four cells over the whole client height: 0..w/3, w/3..5w/9, 5w/9..7w/9,
    // 7w/9..w.
    void InitCells();
    // Redraws only that cell.
    void SetCellText(const QString& text, int index);
    // What cell index shows: the clock text in the flagged last cell.
    QString ShownText(int index) const;

    void SetClock(ClockSource clock) { m_clock = std::move(clock); }
    void StartClock(int intervalMs);
    void StopClock();
    bool ClockRunning() const { return m_timer.isActive(); }
    // One tick: the clock text from the clock; a time that cannot be
    // converted keeps the text shown.
    void OnClockTick();
    const QString& ClockText() const { return m_clockText; }

protected:
    void Paint(QPainter& painter) const override;

private:
    QTimer m_timer;
    ClockSource m_clock = SystemClock();
    QString m_clockText;
};
