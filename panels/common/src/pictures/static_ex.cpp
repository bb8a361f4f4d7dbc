/*
 * A widget that shows an off-screen image which callers draw into. The image is rebuilt, and so
 * cleared, when its size no longer matches the widget's, and painting just copies it.
 */
#include <panelframe/gdi.h>
#include <panelframe/static_ex.h>
#include <panelframe/window_pos.h>

CStaticEx::CStaticEx(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

CStaticEx::~CStaticEx() = default;

BOOL CStaticEx::SetWindowPos(int x, int y, int cx, int cy, UINT flags) {
    // Rebuilt even at an unchanged size, so earlier drawing is lost. As the new size is recorded
    // before the widget moves, the resize event finds nothing to rebuild.
    RebuildBuffer((flags & SWP_NOSIZE) ? rect() : QRect(0, 0, cx, cy));
    panelframe::ApplyWindowPos(*this, x, y, cx, cy, flags);
    return 1;
}

QImage* CStaticEx::GetMemDC() {
    FollowSize();
    return &m_buffer;
}

const QRect& CStaticEx::ClientRect() const {
    FollowSize();
    return m_client;
}

void CStaticEx::RebuildBuffer(const QRect& client) const {
    m_client = client;
    m_built = true;
    // Negative sides become 0: -5 by 10 gives 0 by 10, a null image that is neither filled nor
    // painted.
    m_buffer = QImage(client.size().expandedTo(QSize(0, 0)), QImage::Format_RGB32);
    if (!m_buffer.isNull()) m_buffer.fill(panelframe::ToQColor(m_clearColor));
}

bool CStaticEx::FollowSize() const {
    // A size set without SetWindowPos (setGeometry, resize, a layout) is
    // already the widget's, even before its resize event arrives.
    if (m_built && m_client.size() == size()) return false;
    RebuildBuffer(rect());
    return true;
}

void CStaticEx::PaintBuffer(QPainter& painter) const {
    if (m_buffer.isNull()) return;
    painter.drawImage(QPoint(0, 0), m_buffer, QRect(QPoint(0, 0), m_client.size()));
}

void CStaticEx::paintEvent(QPaintEvent*) {
    // A fresh buffer is blank, so the hook can redraw its content before it is shown.
    if (FollowSize()) OnBufferRebuilt();
    QPainter painter(this);
    PaintBuffer(painter);
}

void CStaticEx::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (FollowSize()) OnBufferRebuilt();
}
