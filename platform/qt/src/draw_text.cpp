#include <platform/qt/draw_text.h>

#include <QFontMetrics>
#include <QStringList>

#include <algorithm>

namespace platform::qt {
namespace {

// The text as it is laid out: with DT_END_ELLIPSIS each line that is too
// wide for rect loses its end to an ellipsis (a single line is one line,
// its line feeds shown as spaces).
QString shownText(const QFont& font, const QString& text, const QRect& rect, UINT format) {
    if (!(format & DT_END_ELLIPSIS) || (format & DT_WORDBREAK)) return text;
    const QFontMetrics metrics(font);
    const int width = std::max(rect.width(), 0);
    if (format & DT_SINGLELINE) {
        QString line = text;
        line.replace(QLatin1Char('\n'), QLatin1Char(' '));
        return metrics.elidedText(line, Qt::ElideRight, width);
    }
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) line = metrics.elidedText(line, Qt::ElideRight, width);
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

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
    return QFontMetrics(font).boundingRect(rect, qtTextFlags(format), shownText(font, text, rect, format));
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
    painter.drawText(rect, qtTextFlags(format), shownText(painter.font(), text, rect, format));
    painter.restore();
    return bounds.height();
}

}  // namespace platform::qt
