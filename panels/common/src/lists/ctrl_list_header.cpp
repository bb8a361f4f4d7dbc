/*
 * Paints the cell list's header: caption, optional grid line and an optional mark image beside one
 * column's caption. Colours and font are stored by the setters and take effect at the next paint.
 * The alignment of a caption comes from the model's user role, so it travels with the column and
 * not with the header.
 */
#include <panelframe/ctrl_list_customized.h>

#include <panelframe/gdi.h>

#include <platform/drawtext_flags.h>
#include <platform/qt/draw_text.h>

#include <QPainter>

namespace {

const QColor kGridColor(153, 173, 185);

}  // namespace

CCtrlListHeader::CCtrlListHeader(QWidget* parent) : ReportHeader(parent) {}

void CCtrlListHeader::SetColors(COLORREF background, COLORREF text) {
    m_backColor = background;
    m_textColor = text;
}

void CCtrlListHeader::SetFont(const QFont* font) {
    // The pointer is kept and read again at each paint, so the font must outlive its use here.
    // Null ends that use, while the widget font set earlier remains.
    m_font = font;
    if (font) setFont(*font);
}

void CCtrlListHeader::RefreshMark(unsigned char) {
    // With no marked column, or one past the end, there is nothing to repaint.
    if (m_markedColumn < 0 || m_markedColumn >= count()) return;
    viewport()->repaint(sectionViewportPosition(m_markedColumn), 0, sectionSize(m_markedColumn), height());
}

QSize CCtrlListHeader::sizeHint() const {
    QSize size = ReportHeader::sizeHint();
    // The cast drops the fraction: a height of 25 with a factor of 1.5 gives 37.
    size.setHeight(static_cast<int>(static_cast<float>(size.height()) * m_heightFactor));
    return size;
}

void CCtrlListHeader::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const QRect client = viewport()->rect();
    painter.fillRect(client, panelframe::ToQColor(m_backColor));
    if (m_font) painter.setFont(*m_font);
    painter.setPen(panelframe::ToQColor(m_textColor));
    if (!model()) return;
    for (int column = 0; column < count(); ++column) {
        QRect item(sectionViewportPosition(column), client.top() + 2, sectionSize(column), client.height() - 2);
        painter.fillRect(item, panelframe::ToQColor(m_backColor));
        // A column without a stored format yields 0.
        const int format = model()->headerData(column, Qt::Horizontal, Qt::UserRole).toInt();
        const QString caption = model()->headerData(column, Qt::Horizontal).toString();
        QRect text = item;
        platform::qt::drawText(painter, caption, text,
                               panelframe::AlignmentOfFormat(format) | DT_VCENTER | DT_SINGLELINE);
        if (m_grid) {
            painter.setPen(kGridColor);
            painter.drawLine(item.right(), item.top(), item.right(), item.bottom());
            // The text colour is put back because the next column's caption is drawn with the same
            // painter.
            painter.setPen(panelframe::ToQColor(m_textColor));
        }
        if (column == m_markedColumn && !m_mark.isNull()) {
            const int captionWidth = painter.fontMetrics().horizontalAdvance(caption);
            // Half the caption's width from the centre is where a centred caption ends. With the
            // centre at 50 and a caption of 30 the mark starts at 66.
            const int x = item.center().x() + captionWidth / 2 + 1;
            painter.drawImage(x, (client.height() - m_mark.height()) / 2, m_mark);
        }
    }
}
