/*
 * Shows a knob as one ready-made picture per position and turns a left click into a position. Init
 * stores the geometry and pictures and shows the first position; later releases are checked
 * against the geometry and go through the same ShowPosition before the parent is told. Painting
 * just copies the back buffer, so a new position has to be drawn there first.
 */
#include "controls/ctrl_knob.h"

#include "controls/vintrel_messages.h"

#include <panelframe/control_id.h>
#include <panelframe/png_image.h>

#include <platform/message.h>
#include <platform/qt/qt_dispatcher.h>

#include <QMouseEvent>
#include <QPainter>

CCtrlKnob::CCtrlKnob(double stepAngle, QWidget* parent) : QWidget(parent)
{
    m_geometry.stepAngle = stepAngle;
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CCtrlKnob::Init(int count, const std::vector<UINT>& pictureIds, int centreX, int centreY, double startAngle,
                     int initialPosition, COLORREF background)
{
    m_count = count;
    m_pictureIds = pictureIds;
    m_geometry.centreX = centreX;
    m_geometry.centreY = centreY;
    m_geometry.startAngle = startAngle;
    m_background = background;
    for (const UINT id : m_pictureIds) m_pictures.Add(id);
    ShowPosition(initialPosition, true);
}

void CCtrlKnob::ShowPosition(int position, bool resize)
{
    m_position = position;
    CPngImage picture;
    if (position >= 0 && static_cast<std::size_t>(position) < m_pictureIds.size())
        picture.LoadFromStream(m_pictures.GetStream(m_pictureIds[static_cast<std::size_t>(position)]));
    // The resize must come before the buffer is created, because the buffer takes its size from
    // rect().
    if (resize && !picture.IsNull()) this->resize(picture.Width(), picture.Height());
    m_buffer.Create(rect());
    m_buffer.Fill(m_background);
    if (!m_buffer.IsNull()) {
        QPainter painter(&m_buffer.Image());
        picture.Draw(painter, rect());
    }
    update();
}

void CCtrlKnob::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const QPointF at = event->position();
        const int position = vintrel::KnobPositionFromPoint(m_geometry, at.x(), at.y());
        // With 4 positions, results 0 to 3 are accepted and 4 is ignored. A click on the current
        // position is posted too.
        if (position >= 0 && position < m_count) {
            ShowPosition(position, false);
            platform::PostMessage(platform::qt::windowOf(parentWidget()), vintrel::WM_KNOB_POSITION,
                                  static_cast<WPARAM>(position), static_cast<LPARAM>(panelframe::ControlId(this)));
        }
    }
    QWidget::mouseReleaseEvent(event);
}

void CCtrlKnob::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_buffer.CopyTo(painter);
}
