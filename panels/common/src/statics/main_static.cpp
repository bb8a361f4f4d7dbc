/*
 * Draws a strip of two rows, status cells above and soft key cells below, and runs the clock and
 * the emergency blinking. StripLayout supplies the cells; the setters change their text or flags
 * and repaint, and StripCellLook decides the colours and frame as each cell is drawn.
 * SetBoxedStyle and the widget's size must be settled before SetFontAndLayout, which builds the
 * cells that the text setters fill.
 */
#include <panelframe/gdi.h>
#include <panelframe/main_static.h>

#include <platform/drawtext_flags.h>
#include <platform/qt/draw_text.h>

#include <QPainter>
#include <QTime>

using panelframe::StripLook;

namespace {

constexpr int kTickMs = 1000;
constexpr COLORREF kFrameLight = RGB(255, 255, 255);
constexpr COLORREF kFrameDark = RGB(55, 55, 55);

// A one-pixel frame inside rect: top and left in one colour, bottom and right
// in the other.
void Draw3dFrame(QPainter& painter, const QRect& rect, COLORREF topLeft, COLORREF bottomRight) {
    if (rect.width() <= 0 || rect.height() <= 0) return;
    const QColor light = panelframe::ToQColor(topLeft);
    const QColor dark = panelframe::ToQColor(bottomRight);
    // The light edges stop one pixel short and the dark ones run full length, so the top right and
    // bottom left corners take the second colour. In a rectangle 10 wide the top edge covers 9
    // pixels.
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width() - 1, 1), light);
    painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height() - 1), light);
    painter.fillRect(QRect(rect.left() + rect.width() - 1, rect.top(), 1, rect.height()), dark);
    painter.fillRect(QRect(rect.left(), rect.top() + rect.height() - 1, rect.width(), 1), dark);
}

}  // namespace

CMainStatic::CMainStatic(QWidget* parent)
    : QWidget(parent),
      m_backColor(RGB(192, 192, 192)),
      m_alertTextColor(RGB(255, 255, 255)),
      m_clockTimer(this),
      m_blinkTimer(this) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_clockTimer.setInterval(kTickMs);
    m_blinkTimer.setInterval(kTickMs);
    // Both timers report through OnTimer under fixed ids, which it compares with the ids stored
    // while a timer runs.
    QObject::connect(&m_clockTimer, &QTimer::timeout, this, [this] { OnTimer(kClockTimer); });
    QObject::connect(&m_blinkTimer, &QTimer::timeout, this, [this] { OnTimer(kBlinkTimer); });
}

CMainStatic::~CMainStatic() = default;

void CMainStatic::SetBoxedStyle(bool boxed) { m_boxed = boxed; }

// Building the rows anew discards the texts and highlights set before, so the callers' values must
// be set again afterwards. The font is kept by pointer and must stay alive.
void CMainStatic::SetFontAndLayout(const QFont* font) {
    m_font = font;
    m_rows = panelframe::StripLayout(width(), height(), m_boxed);
}

void CMainStatic::SetColors(COLORREF background, COLORREF text) {
    m_backColor = background;
    m_textColor = text;
    repaint();
}

void CMainStatic::SetModeText(const QString& text) {
    // Without a layout there is no cell to write to, and the text is dropped rather than kept for
    // later.
    if (m_rows[0].empty()) return;
    m_rows[0][panelframe::kModeCell].text = text;
    repaint();
}

void CMainStatic::SetEmergencyText(const QString& text) {
    if (m_rows[0].empty()) return;
    m_rows[0][panelframe::kEmergencyCell].text = text;
    RedrawCell(0, panelframe::kEmergencyCell);
}

void CMainStatic::SetAlarmText(const QString& text, bool raised) {
    if (m_rows[0].empty()) return;
    m_rows[0][panelframe::kAlarmCell].text = text;
    // The flag has to be stored before the redraw, because repaint draws at once and CellLook
    // reads it.
    m_alarm = raised;
    RedrawCell(0, panelframe::kAlarmCell);
}

void CMainStatic::SetEmergencyBlink(bool on) {
    m_emergency = on;
    if (on) {
        // A repeated request leaves the running timer and its phase alone; restarting on each call
        // could hold off the next tick and stall the blinking.
        if (m_blinkTimerId != 0) return;
        m_blinkTimer.start();
        m_blinkTimerId = kBlinkTimer;
        // Starting in the lit phase shows the alert colour at once instead of after the first
        // tick.
        m_blinkPhase = true;
    } else {
        m_blinkTimer.stop();
        m_blinkTimerId = 0;
        m_blinkPhase = false;
    }
    RedrawCell(0, panelframe::kEmergencyCell);
}

void CMainStatic::EnableClock(bool on) {
    // The clock runs in the boxed style alone. A request to start it in the other style takes the
    // second branch and stops a clock that is still running.
    if (on && m_boxed) {
        m_clockTimer.start();
        m_clockTimerId = kClockTimer;
    } else if (m_clockTimerId != 0) {
        m_clockTimer.stop();
        m_clockTimerId = 0;
    }
}

void CMainStatic::SetSoftKeyLabels(const QString& label1, const QString& label2, const QString& label3,
                                   const QString& label4, const QString& label5) {
    if (m_rows[1].empty()) return;
    // The order of the labels must match that of kSoftKeyCells, which names the cell for each key.
    const QString* labels[] = {&label1, &label2, &label3, &label4, &label5};
    for (std::size_t k = 0; k < panelframe::kSoftKeyCells.size(); ++k)
        m_rows[1][panelframe::kSoftKeyCells[k]].text = *labels[k];
    repaint();
}

void CMainStatic::SetSoftKeyHighlights(int flag1, int flag2, int flag3, int flag4, int flag5) {
    if (m_rows[1].empty()) return;
    const int flags[] = {flag1, flag2, flag3, flag4, flag5};
    for (std::size_t k = 0; k < panelframe::kSoftKeyCells.size(); ++k)
        m_rows[1][panelframe::kSoftKeyCells[k]].highlight = static_cast<unsigned char>(flags[k]);
    repaint();
}

void CMainStatic::OnTimer(int timerId) {
    // Stopping a timer sets its stored id to 0, so a tick that arrives afterwards matches neither
    // branch.
    if (timerId == m_clockTimerId && timerId == kClockTimer && m_boxed) {
        if (m_rows[0].size() > panelframe::kClockCell) {
            m_rows[0][panelframe::kClockCell].text = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
            RedrawCell(0, panelframe::kClockCell);
        }
    } else if (timerId == m_blinkTimerId && timerId == kBlinkTimer) {
        m_blinkPhase = !m_blinkPhase;
        RedrawCell(0, panelframe::kEmergencyCell);
    }
}

// Gathers the widget's state for StripCellLook, which depends on its arguments alone. A row other
// than 0 is treated as row 1.
StripLook CMainStatic::CellLook(int row, int index) const {
    const panelframe::StripColors colors{m_backColor, m_textColor, m_highlightTextColor, m_alertTextColor};
    return panelframe::StripCellLook(row, index, m_rows[row == 0 ? 0 : 1].at(static_cast<std::size_t>(index)),
                                     m_boxed, colors, m_blinkPhase, m_alarm);
}

void CMainStatic::RedrawCell(int row, int index) {
    const UpdateCell& cell = m_rows[row == 0 ? 0 : 1][static_cast<std::size_t>(index)];
    repaint(panelframe::ToQRect(cell.rect));
}

void CMainStatic::DrawCells(QPainter& painter) const {
    // The background goes down first, since the cells need not cover the whole strip.
    painter.fillRect(QRect(QPoint(0, 0), size()), panelframe::ToQColor(m_backColor));
    painter.setFont(m_font ? *m_font : panelframe::StockFixedFont());
    for (int row = 0; row < 2; ++row) {
        for (int index = 0; index < static_cast<int>(m_rows[row].size()); ++index) {
            const UpdateCell& cell = m_rows[row][static_cast<std::size_t>(index)];
            const QRect full = panelframe::ToQRect(cell.rect);
            // The boxed soft key row holds cells of zero width as place holders; they have nothing
            // to draw.
            if (full.isEmpty()) continue;
            const StripLook look = CellLook(row, index);
            QRect inner = full;
            if (look.frame != StripLook::Frame::None) {
                // The frame takes the outermost pixel on each side, so the fill and the text move
                // in by one and leave it intact.
                inner = panelframe::ToQRect(panelframe::Shrunk(cell.rect, 1));
                if (look.frame == StripLook::Frame::Raised)
                    Draw3dFrame(painter, full, kFrameLight, kFrameDark);
                else
                    Draw3dFrame(painter, full, kFrameDark, kFrameLight);
            }
            painter.fillRect(inner, panelframe::ToQColor(look.fill));
            painter.setPen(panelframe::ToQColor(look.text));
            platform::qt::drawText(painter, cell.text, inner, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
    }
}

QImage CMainStatic::Render() const {
    QImage image(size(), QImage::Format_RGB32);
    if (image.isNull()) return image;
    QPainter painter(&image);
    DrawCells(painter);
    return image;
}

void CMainStatic::paintEvent(QPaintEvent*) {
    // The whole strip is rendered even when RedrawCell asked for one cell; Qt clips the copy to
    // the region being repainted.
    QPainter painter(this);
    painter.drawImage(0, 0, Render());
}
