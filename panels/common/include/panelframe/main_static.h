#pragma once
// CMainStatic: the two-row strip at the bottom of an imitated screen. Row 0
// is the status line (mode, four status fields, the emergency field that
// blinks red, the alarm field, a clock); row 1 holds the five soft-key
// labels with a highlight for the active one. The owner sets the style,
// then SetFontAndLayout builds the cells from the client size; texts set
// before that are dropped. The font stays the owner's. GUI thread only.
#include <panelframe/main_static_layout.h>

#include <QFont>
#include <QImage>
#include <QTimer>
#include <QWidget>

class CMainStatic : public QWidget {
public:
    using UpdateCell = panelframe::StripCell;

    static constexpr int kClockTimer = 1;
    static constexpr int kBlinkTimer = 2;

    explicit CMainStatic(QWidget* parent = nullptr);
    ~CMainStatic() override;

    // true: 3-D boxed cells, arrow soft-key row and a clock; false: bracketed
    // soft keys. Set before SetFontAndLayout.
    void SetBoxedStyle(bool boxed);
    void SetFontAndLayout(const QFont* font);
    void SetColors(COLORREF background, COLORREF text);
    void SetModeText(const QString& text);
    void SetEmergencyText(const QString& text);
    void SetAlarmText(const QString& text, bool raised);
    // Blinking red while on; a second on keeps the running timer.
    void SetEmergencyBlink(bool on);
    // The clock runs only in the boxed style.
    void EnableClock(bool on);
    void SetSoftKeyLabels(const QString& label1, const QString& label2, const QString& label3,
                          const QString& label4, const QString& label5);
    void SetSoftKeyHighlights(int flag1, int flag2, int flag3, int flag4, int flag5);

    // A tick of the clock (1) or blink (2) timer.
    void OnTimer(int timerId);

    const std::vector<UpdateCell>& Row(int row) const { return m_rows[row == 0 ? 0 : 1]; }
    int ClockTimerId() const { return m_clockTimerId; }
    int BlinkTimerId() const { return m_blinkTimerId; }
    bool BlinkPhase() const { return m_blinkPhase; }
    bool EmergencyState() const { return m_emergency; }
    panelframe::StripLook CellLook(int row, int index) const;

    // The whole strip as a paint draws it.
    QImage Render() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void RedrawCell(int row, int index);
    void DrawCells(QPainter& painter) const;

    COLORREF m_backColor;
    COLORREF m_textColor = 0;
    COLORREF m_highlightTextColor = 0;
    COLORREF m_alertTextColor;
    const QFont* m_font = nullptr;
    int m_clockTimerId = 0;
    int m_blinkTimerId = 0;
    bool m_blinkPhase = false;
    bool m_alarm = false;
    bool m_boxed = false;
    bool m_emergency = false;
    std::array<std::vector<UpdateCell>, 2> m_rows;
    QTimer m_clockTimer;
    QTimer m_blinkTimer;
};
