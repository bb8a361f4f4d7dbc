/*
 * Handles the input and settings of a key that can also repeat a message while it is held. Mouse
 * events go first to OnButtonDown or OnButtonUp, which change the state, toggle and timer as
 * m_pressMode says, and then in most cases to QAbstractButton, which tracks the down state and
 * emits the clicks. Painting on screen and into an image share DrawItem, which reads the members
 * set here. Most setters just store their values, so a change shows at the next repaint.
 */
#include <panelframe/button_st.h>
#include <panelframe/control_id.h>

#include <platform/message.h>

#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>

#include <chrono>

namespace {

// A zero or tiny period would post the repeat message on every pass of the
// event loop; the repeat never runs faster than this.
constexpr UINT kMinimumRepeatMs = 10;

// Nanoseconds from an arbitrary start, so a value has meaning only as a difference from another
// one.
std::int64_t PerformanceCounter() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

CButtonST::CButtonST(QWidget* parent)
    : QAbstractButton(parent),
      m_textColor(RGB(101, 44, 25)),
      m_lampOffColor(RGB(27, 48, 15)),
      m_lampOnColor(RGB(0, 255, 0)) {
    m_repeatTimer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_repeatTimer, &QTimer::timeout, this, [this] { OnRepeatTick(); });
}

CButtonST::~CButtonST() { StopRepeat(); }

// Cuts the caption for DrawLabelParts and has to run again after the text changes. A caption
// without a line feed becomes the second part, with the first left empty.
void CButtonST::PreSubclassWindow() {
    const QString caption = text();
    const qsizetype feed = caption.indexOf(QLatin1Char('\n'));
    if (feed < 0) {
        m_labelParts = {QString(), caption};
        return;
    }
    // Anything after a second line feed has no place on the key.
    const qsizetype secondFeed = caption.indexOf(QLatin1Char('\n'), feed + 1);
    // For "A\nB\nC" the feeds are at 1 and 3, so the second part is one character, "B"; a length
    // of -1 takes the whole rest.
    m_labelParts = {caption.left(feed),
                    caption.mid(feed + 1, secondFeed < 0 ? -1 : secondFeed - feed - 1)};
}

void CButtonST::SetState(int state) {
    m_state = state;
    update();
}

void CButtonST::SetLamp(int show, int size, int x, int y, int shape) {
    m_lamp = show;
    m_lampSize = size;
    m_lampX = x;
    m_lampY = y;
    m_lampShape = shape;
}

void CButtonST::SetLampColors(COLORREF on, COLORREF off) {
    m_lampOnColor = on;
    m_lampOffColor = off;
}

void CButtonST::SetColors(COLORREF face, COLORREF text) {
    m_faceColor = face;
    m_pictureBackground = face;
    m_textColor = text;
    m_shadeColor = Darken(face);
}

// The pointers are kept, not the fonts, so the fonts must outlive their use by the key. Null
// leaves the painter's font in effect. The second part's font comes first.
void CButtonST::SetFonts(const QFont* secondPart, const QFont* firstPart) {
    m_secondPartFont = secondPart;
    m_firstPartFont = firstPart;
}

void CButtonST::SetTextMode(int wholeText) { m_wholeText = wholeText; }

void CButtonST::SetPressMode(int mode) { m_pressMode = mode; }

// A null target turns the repeat off. The interval is read when a repeat starts, so a new one
// takes effect at the next press.
void CButtonST::SetRepeatTarget(HWND target, UINT intervalMs, UINT message) {
    m_repeatTarget = target;
    m_repeatInterval = intervalMs;
    m_repeatMessage = message;
}

// Each channel is lowered only if it cannot fall below zero, because RGB would wrap a negative
// value. RGB(224, 40, 60) becomes RGB(194, 40, 10).
COLORREF CButtonST::Darken(COLORREF face) {
    int red = GetRValue(face);
    int green = GetGValue(face);
    int blue = GetBValue(face);
    if (red > 29) red -= 30;
    if (green > 49) green -= 50;
    if (blue > 49) blue -= 50;
    return RGB(red, green, blue);
}

QImage CButtonST::Render() {
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return image;
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // A painter on an image does not take over the widget's font as one on the widget does.
    painter.setFont(font());
    DrawItem(painter, RECT{0, 0, width(), height()});
    return image;
}

void CButtonST::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    DrawItem(painter, RECT{0, 0, width(), height()});
}

void CButtonST::mousePressEvent(QMouseEvent* event) {
    // Runs before the base class, so slots on pressed() already see the new state and toggle.
    if (event->button() == Qt::LeftButton) OnButtonDown();
    QAbstractButton::mousePressEvent(event);
}

void CButtonST::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) OnButtonUp();
    QAbstractButton::mouseReleaseEvent(event);
}

void CButtonST::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractButton::mouseDoubleClickEvent(event);
        return;
    }
    // The second press of a double click is one more click, posted; the key
    // does not go down, so its release clicks nothing more.
    OnButtonDown();
    // The button is the call's context, so a click still queued when the button is destroyed is
    // dropped.
    QMetaObject::invokeMethod(this, [this] { emit clicked(false); }, Qt::QueuedConnection);
    update();
    event->accept();
}

void CButtonST::focusOutEvent(QFocusEvent* event) {
    // The release may go elsewhere once the focus is lost, and the repeat would then run on.
    StopRepeat();
    QAbstractButton::focusOutEvent(event);
}

void CButtonST::OnButtonDown() {
    switch (m_pressMode) {
    case 0: m_state = 1; break;
    case 1:
        m_state = 1;
        StartRepeat();
        break;
    case 2:
        m_pressTime = PerformanceCounter();
        StartRepeat();
        break;
    default: break;
    }
    // Flips at each left press in every mode, including the second press of a double click.
    m_toggle = m_toggle ? 0 : 1;
}

void CButtonST::OnButtonUp() {
    switch (m_pressMode) {
    case 0: m_state = 0; break;
    case 1:
        m_state = 0;
        StopRepeat();
        break;
    case 2:
        m_releaseTime = PerformanceCounter();
        StopRepeat();
        break;
    default: break;
    }
}

// The first message comes one interval after the press, not at once. An interval of 0 is raised to
// 10 ms.
void CButtonST::StartRepeat() {
    if (!m_repeatTarget) return;
    m_repeatTimerId = 1;
    m_repeatTimer.start(static_cast<int>(std::max(m_repeatInterval, kMinimumRepeatMs)));
}

void CButtonST::StopRepeat() {
    m_repeatTimer.stop();
    m_repeatTimerId = 0;
}

void CButtonST::OnRepeatTick() {
    // The id doubles as a running flag, so a tick arriving after StopRepeat posts nothing.
    if (m_repeatTimerId != 1) return;
    platform::PostMessage(m_repeatTarget, m_repeatMessage, static_cast<WPARAM>(panelframe::ControlId(this)), 0);
}
