#include <platform/qt/draw_text.h>

#include <QFontMetrics>

namespace platform::qt {


int qtTextFlags(UINT format) {
    int flags = 0;
    if (format & DT_CENTER)
        flags |= Qt::AlignHCenter;
    else if (format & DT_RIGHT)
        flags |= Qt::AlignRight;
    else
        flags |= Qt::AlignLeft;
    if (format & DT_SINGLELINE) {
        flags |= Qt::TextSingleLine;
        if (format & DT_VCENTER)
            flags |= Qt::AlignVCenter;
        else if (format & DT_BOTTOM)
            flags |= Qt::AlignBottom;
        else
            flags |= Qt::AlignTop;
    } else {
        flags |= Qt::AlignTop;
        if (format & DT_WORDBREAK) flags |= Qt::TextWordWrap;
    }
    if (format & DT_EXPANDTABS) flags |= Qt::TextExpandTabs;
    if (format & DT_NOCLIP) flags |= Qt::TextDontClip;
    return flags;
}

QRect textBounds(const QFont& font, const QString& text, const QRect& rect, UINT format) {
    if (text.isEmpty()) return QRect(rect.topLeft(), QSize(0, 0));
    return QFontMetrics(font).boundingRect(rect, qtTextFlags(format), text);
}

int drawText(QPainter& painter, const QString& text, QRect& rect, UINT format) {
    if (text.isEmpty()) {
        if (format & DT_CALCRECT) rect = QRect(rect.topLeft(), QSize(0, 0));
        return 0;
    }
    const QRect bounds = textBounds(painter.font(), text, rect, format);
    if (format & DT_CALCRECT) {
        rect = QRect(rect.topLeft(), bounds.size());
        return bounds.height();
    }
    painter.save();
    if (!(format & DT_NOCLIP)) painter.setClipRect(rect, Qt::IntersectClip);
    painter.drawText(rect, qtTextFlags(format), text);
    painter.restore();
    return bounds.height();
}

}  // namespace platform::qt
