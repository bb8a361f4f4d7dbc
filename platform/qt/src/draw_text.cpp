#include <platform/qt/draw_text.h>

#include <QFontMetrics>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>

namespace platform::qt {
namespace {

// Word breaking as the format means it: lines break between words, and a
// word wider than the line alone breaks between its characters (Qt's own
// word wrap would let it run past the edge). Spaces at a break are dropped.
QString brokenLines(const QFont& font, const QString& text, int width, UINT format) {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    if (format & DT_EXPANDTABS) option.setTabStopDistance(8.0 * QFontMetricsF(font).averageCharWidth());
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        const qsizetype before = lines.size();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines.append(paragraph.mid(line.textStart(), line.textLength()));
        }
        layout.endLayout();
        for (qsizetype i = before; i + 1 < lines.size(); ++i) {
            while (!lines[i].isEmpty() && lines[i].back().isSpace()) lines[i].chop(1);
        }
        if (lines.size() == before) lines.append(QString());
    }
    return lines.join(QLatin1Char('\n'));
}

// The text as it is laid out: with DT_WORDBREAK broken into the lines of
// rect's width; with DT_END_ELLIPSIS each line that is too wide for rect
// loses its end to an ellipsis (a single line is one line, its line feeds
// shown as spaces).
QString shownText(const QFont& font, const QString& text, const QRect& rect, UINT format) {
    if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE))
        return brokenLines(font, text, std::max(rect.width(), 0), format);
    if (!(format & DT_END_ELLIPSIS)) return text;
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
        // DT_WORDBREAK: the lines are broken before they are drawn.
        flags |= Qt::AlignTop;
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
