#include <panelframe/gdi.h>
#include <panelframe/static_ex.h>
#include <panelframe/window_pos.h>

CStaticEx::CStaticEx(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

CStaticEx::~CStaticEx() = default;

BOOL CStaticEx::SetWindowPos(int x, int y, int cx, int cy, UINT flags) {
    RebuildBuffer((flags & SWP_NOSIZE) ? rect() : QRect(0, 0, cx, cy));
    panelframe::ApplyWindowPos(*this, x, y, cx, cy, flags);
    return 1;
}

void CStaticEx::RebuildBuffer(const QRect& client) {
    m_client = client;
    m_buffer = QImage(client.size().expandedTo(QSize(0, 0)), QImage::Format_RGB32);
    if (!m_buffer.isNull()) m_buffer.fill(panelframe::ToQColor(m_clearColor));
}

void CStaticEx::PaintBuffer(QPainter& painter) const {
    if (m_buffer.isNull()) return;
    painter.drawImage(QPoint(0, 0), m_buffer, QRect(QPoint(0, 0), m_client.size()));
}

void CStaticEx::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    PaintBuffer(painter);
}
