/*
 * Judges key-in text in one left-to-right scan without reading its number; both functions take
 * capital X, Y or Z as the axis.
 */
#include "pages/offset_key_in.h"

namespace ostrel::offset {

Axis NamedAxis(const QString& text)
{
    if (text.isEmpty())
        return kNoAxis;
    switch (text.front().unicode()) {
    case u'X': return kAxisX;
    case u'Y': return kAxisY;
    case u'Z': return kAxisZ;
    default: return kNoAxis;
    }
}

bool IsAxisInput(const QString& text)
{
    if (NamedAxis(text) == kNoAxis)
        return false;
    // "X-.5" passes: sign, point, then a digit. "X-" passes too, while "X1-2" stops at its second
    // "-".
    qsizetype at = 1;
    if (at < text.size() && text[at] == u'-')
        ++at;
    int points = 0;
    if (at < text.size() && text[at] == u'.') {
        ++at;
        ++points;
    }
    for (; at < text.size(); ++at) {
        const QChar c = text[at];
        if (c == u'.') {
            if (++points > 1)
                return false;
        } else if (c < u'0' || c > u'9') {
            return false;
        }
    }
    return true;
}

}  // namespace ostrel::offset
