/*
 * Checks key-in texts character by character, without converting them to numbers. IsAxisWord and
 * IsPlainNumber each skip their own prefix and leave the rest to DigitsWithOnePoint.
 */
#include "pages/offset/axis_word.h"

namespace vintrel {

namespace {

// Digits with at most one point from position at to the end; points counts
// a point already taken before at.
bool DigitsWithOnePoint(const QString& text, qsizetype at, int points)
{
    // An empty rest passes, which is why "X" and "X-" count as axis words.
    for (; at < text.size(); ++at) {
        const QChar c = text[at];
        if (c == u'.') {
            if (++points > 1) return false;
        } else if (!c.isDigit() || c.unicode() > u'9') {
            // isDigit also accepts decimal digits of other scripts; the bound at '9' shuts those
            // out.
            return false;
        }
    }
    return true;
}

}  // namespace

AxisLetter LeadingAxis(const QString& text)
{
    if (text.isEmpty()) return AxisLetter::None;
    switch (text.front().unicode()) {
    case u'X': return AxisLetter::X;
    case u'Y': return AxisLetter::Y;
    case u'Z': return AxisLetter::Z;
    default: return AxisLetter::None;
    }
}

bool IsAxisWord(const QString& text)
{
    if (LeadingAxis(text) == AxisLetter::None) return false;
    qsizetype at = 1;
    if (at < text.size() && text[at] == u'-') ++at;
    int points = 0;
    if (at < text.size() && text[at] == u'.') {
        ++at;
        // The point is counted before the digits: "Z-.5" passes, "Z-.5.1" fails on its second
        // point.
        ++points;
    }
    return DigitsWithOnePoint(text, at, points);
}

bool IsPlainNumber(const QString& text)
{
    qsizetype at = 0;
    if (at < text.size() && (text[at] == u'-' || text[at] == u'+')) ++at;
    bool digit = false;
    // The shared check accepts a text without digits, so "", "-" and "." are turned down by this
    // flag.
    for (qsizetype i = at; i < text.size(); ++i) digit = digit || text[i].isDigit();
    return digit && DigitsWithOnePoint(text, at, 0);
}

}  // namespace vintrel
