#pragma once
// CCtrlKnob: a rotary knob drawn from one pre-rendered picture per position.
// A click (on release) turns it to the position under the pointer and posts
// WM_KNOB_POSITION (position, control id) to the parent's window handle;
// clicks in the gap past the last position do nothing. The picture of the
// current position is drawn centred into a back buffer filled with the
// background colour, and a paint copies the buffer. GUI thread only.
#include "controls/knob_position.h"
#include "controls/mem_cdc.h"

#include <panelframe/png_stream_map.h>
#include <platform/wintypes.h>

#include <QWidget>

#include <vector>

class CCtrlKnob : public QWidget {
public:
    explicit CCtrlKnob(double stepAngle, QWidget* parent = nullptr);

    // The pictures are "PNG" resources of the plug-in (a missing one leaves
    // its position without picture). The window takes the size of the
    // initial position's picture, keeping its place.
    void Init(int count, const std::vector<UINT>& pictureIds, int centreX, int centreY, double startAngle,
              int initialPosition, COLORREF background);

    int Position() const { return m_position; }
    int PositionCount() const { return m_count; }
    const vintrel::KnobGeometry& Geometry() const { return m_geometry; }
    const CMemCDC& BackBuffer() const { return m_buffer; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Decodes the position's picture into a fresh back buffer.
    void ShowPosition(int position, bool resize);

    vintrel::KnobGeometry m_geometry;
    int m_count = 0;
    int m_position = 0;
    COLORREF m_background = 0;
    std::vector<UINT> m_pictureIds;
    CPngStreamMap m_pictures;
    CMemCDC m_buffer;
};
