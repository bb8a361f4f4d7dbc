/*
 * Edits and draws a text inside a rectangle of a widget, tracked by a cursor and a first visible
 * line. The moves and edits change these two, shift the window where the cursor would otherwise
 * leave it, and ask the widget for a later repaint; painting only reads what they left. Place has
 * to come before painting, because it supplies the rectangle and the cell sizes that turn rows and
 * columns into pixels. Edits first pull the cursor back inside the text, so they work from a
 * position that exists.
 */
#include "editor/prg_edit.h"

#include "screen/owner_redraw.h"

#include <panelframe/gdi.h>

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cstdint>

using panelframe::ToQColor;
using panelframe::ToQRect;

namespace {

constexpr int kTextIndent = 2;
constexpr int kCaretWidth = 2;

QString OneCharacter(wchar_t c)
{
    // A QChar holds 16 bits. Where wchar_t is wider, a character such as U+1F600 needs
    // fromWCharArray, which turns it into a surrogate pair.
    if (static_cast<std::uint32_t>(c) < 0x10000u) return QString(QChar(static_cast<char16_t>(c)));
    return QString::fromWCharArray(&c, 1);
}

}  // namespace

QFont CPrgEdit::UsedFont() const
{
    return font_ != nullptr ? *font_ : panelframe::StockFixedFont();
}

void CPrgEdit::Place(QWidget* owner, int left, int top, int right, int bottom, const QFont* font)
{
    rect_ = RECT{left, top, right, bottom};
    owner_ = owner;
    font_ = font;
    // Rectangle and owner are set first, because Reset asks that owner to repaint that rectangle.
    // The repaint is deferred, so it already finds the sizes measured below.
    Reset();
    Measure();
}

void CPrgEdit::Measure()
{
    const QFontMetrics metrics(UsedFont());
    // The floor of 1 keeps lineHeight_ usable as a divisor. A rectangle 205 high with lines of 20
    // has 10 visible rows, and the 5 pixels left over show no text.
    lineHeight_ = std::max(metrics.height() + metrics.leading(), 1);
    charWidth_ = std::max(metrics.averageCharWidth(), 1);
    visibleRows_ = std::max(rect_.bottom - rect_.top, 0) / lineHeight_;
}

void CPrgEdit::SetText(const std::wstring& text)
{
    text_.Assign(text);
    Reset();
    Measure();
    Invalidate();
}

void CPrgEdit::SetText(const QString& text)
{
    SetText(text.toStdWString());
}

void CPrgEdit::Reset()
{
    cursorLine_ = 0;
    cursorColumn_ = 0;
    topLine_ = 0;
    Invalidate();
}

void CPrgEdit::SetEditable(bool editable)
{
    editable_ = editable;
    RedrawNow();
}

void CPrgEdit::Clear()
{
    text_.Assign({});
    Invalidate();
}

void CPrgEdit::ShowLine(int n)
{
    if (n < 0) return;
    topLine_ = cursorLine_ = std::min(n, text_.LineCount() - 1);
    RedrawNow();
}

QString CPrgEdit::Text() const
{
    return QString::fromStdWString(text_.Joined());
}

void CPrgEdit::Invalidate() const
{
    if (owner_ != nullptr) owner_->update(ToQRect(rect_));
}

void CPrgEdit::RedrawNow() const
{
    RedrawOwner(owner_, rect_);
}

void CPrgEdit::ScrollBeforeLineDown()
{
    // One visible row would make the modulo below divide by zero. With 10 rows, a cursor on row 9
    // gives 9 % 9 == 0, so the window moves down a line and the cursor's next line takes row 9
    // again.
    if (visibleRows_ < 2) return;
    const int row = cursorLine_ - topLine_;
    if (row > 0 && row % (visibleRows_ - 1) == 0) ++topLine_;
}

void CPrgEdit::KeepCursorShown()
{
    if (visibleRows_ < 2) topLine_ = cursorLine_;
}

void CPrgEdit::ClampCursorToText()
{
    // The order matters: the top line is bounded by the corrected cursor line, and the column by
    // that line's length.
    cursorLine_ = std::clamp(cursorLine_, 0, text_.LineCount() - 1);
    topLine_ = std::clamp(topLine_, 0, cursorLine_);
    cursorColumn_ = ClampedColumn();
}

int CPrgEdit::ClampedColumn() const
{
    // LineLength answers -1 for an empty text. Raising it to 0 keeps the upper bound from falling
    // below the lower one, which std::clamp does not allow.
    return std::clamp(cursorColumn_, 0, std::max(text_.LineLength(cursorLine_), 0));
}

void CPrgEdit::MoveUp()
{
    if (!editable_) return;
    bool changed = false;
    // The window moves while the cursor still stands on its top row; the step below would
    // otherwise put the cursor above it.
    if (cursorLine_ == topLine_ && topLine_ > 0) {
        --topLine_;
        changed = true;
    }
    if (cursorLine_ > 0 && cursorLine_ < text_.LineCount()) {
        --cursorLine_;
        cursorColumn_ = ClampedColumn();
        changed = true;
    }
    if (changed) Invalidate();
}

void CPrgEdit::MoveDown()
{
    if (!editable_ || cursorLine_ + 1 >= text_.LineCount()) return;
    if (cursorLine_ >= 1) ScrollBeforeLineDown();
    ++cursorLine_;
    cursorColumn_ = ClampedColumn();
    KeepCursorShown();
    Invalidate();
}

void CPrgEdit::MoveLeft()
{
    if (!editable_ || text_.Empty() || cursorLine_ >= text_.LineCount()) return;
    if (cursorLine_ == 0 && cursorColumn_ <= 0) return;
    // From column 0 the cursor goes to the end of the line above, so a window that starts at the
    // cursor's line has to move up with it.
    if (cursorLine_ == topLine_ && cursorColumn_ <= 0 && topLine_ > 0) --topLine_;
    if (cursorColumn_ > 0) {
        --cursorColumn_;
    } else {
        --cursorLine_;
        cursorColumn_ = std::max(text_.LineLength(cursorLine_), 0);
    }
    Invalidate();
}

void CPrgEdit::MoveRight()
{
    if (!editable_ || text_.Empty() || cursorLine_ >= text_.LineCount()) return;
    const int length = std::max(text_.LineLength(cursorLine_), 0);
    if (cursorLine_ + 1 == text_.LineCount()) {
        if (cursorColumn_ >= length) return;
        ++cursorColumn_;
    } else if (cursorColumn_ >= length) {
        if (cursorLine_ >= 1) ScrollBeforeLineDown();
        ++cursorLine_;
        cursorColumn_ = 0;
        KeepCursorShown();
    } else {
        ++cursorColumn_;
    }
    Invalidate();
}

// With fewer than two rows a page is one line.
void CPrgEdit::PageDown()
{
    const int rows = std::max(visibleRows_, 1);
    const int step = std::max(rows - 1, 1);
    // With 25 lines and 10 rows, the first page down finds 15 lines below and moves 9. The next
    // finds 6 and moves just those, which puts the last line on the bottom row. The cursor moves
    // by the same amount and so keeps its row.
    const int below = text_.LineCount() - topLine_ - rows;
    const int by = below >= rows ? step : std::max(below, 0);
    if (by == 0) return;
    topLine_ += by;
    cursorLine_ += by;
    Invalidate();
}

void CPrgEdit::PageUp()
{
    const int step = std::max(std::max(visibleRows_, 1) - 1, 1);
    const int by = topLine_ >= step ? step : topLine_;
    if (by <= 0) return;
    topLine_ -= by;
    cursorLine_ -= by;
    Invalidate();
}

bool CPrgEdit::InsertChar(wchar_t c)
{
    ClampCursorToText();
    if (!text_.InsertChar(cursorLine_, cursorColumn_, c)) return false;
    ++cursorColumn_;
    Invalidate();
    return true;
}

bool CPrgEdit::NewLine()
{
    ClampCursorToText();
    text_.InsertBreak(cursorLine_, cursorColumn_);
    // The scroll test reads the cursor's old row, so it has to run before cursorLine_ steps down.
    if (cursorLine_ >= 1) ScrollBeforeLineDown();
    ++cursorLine_;
    cursorColumn_ = 0;
    KeepCursorShown();
    Invalidate();
    return true;
}

bool CPrgEdit::DeleteAtCursor()
{
    ClampCursorToText();
    if (!text_.DeleteAt(cursorLine_, cursorColumn_)) return false;
    Invalidate();
    return true;
}

bool CPrgEdit::DeleteBeforeCursor()
{
    if (!editable_ || text_.Empty()) return false;
    ClampCursorToText();
    if (cursorLine_ == 0 && cursorColumn_ == 0) return false;
    if (cursorColumn_ > 0) {
        text_.DeleteBefore(cursorLine_, cursorColumn_);
        --cursorColumn_;
    } else {
        // Read before the join, after which the line's length covers both parts. Joining "cd" to
        // "ab" leaves the cursor at column 2, between them.
        const int previousLength = std::max(text_.LineLength(cursorLine_ - 1), 0);
        text_.DeleteBefore(cursorLine_, 0);
        --cursorLine_;
        cursorColumn_ = previousLength;
        // The joined line was the top one: the window follows the cursor up.
        topLine_ = std::min(topLine_, cursorLine_);
    }
    Invalidate();
    return true;
}

void CPrgEdit::Paint(QPainter& dc) const
{
    dc.save();
    const QFont font = UsedFont();
    dc.setFont(font);
    const int ascent = QFontMetrics(font).ascent();
    const QRect area = ToQRect(rect_);
    dc.fillRect(area, ToQColor(background));
    // A cursor past the right edge has its caret there, out of sight.
    auto caret = [&](int y) {
        // With cells 8 wide, column 3 puts the caret at left + 25, one pixel before its character
        // at left + 26.
        const int x = rect_.left + cursorColumn_ * charWidth_ + 1;
        if (x < rect_.right) dc.fillRect(QRect(x, y, kCaretWidth, lineHeight_), Qt::black);
    };
    if (text_.Empty() && editable_) {
        dc.fillRect(QRect(rect_.left, rect_.top, area.width(), lineHeight_), ToQColor(cursorLineBackground));
        caret(rect_.top);
        dc.restore();
        return;
    }
    // Every character in a cell of its own; what starts at or past the right
    // edge is left out.
    dc.setPen(ToQColor(textColour));
    // At -1 no row matches, so a text that is not editable gets neither highlight nor caret.
    const int cursorRow = editable_ ? cursorLine_ - topLine_ : -1;
    QString cursorRowText;
    const int lineCount = text_.LineCount();
    for (int row = 0, line = topLine_; row < visibleRows_ && line < lineCount; ++row, ++line) {
        const int y = rect_.top + row * lineHeight_;
        int x = rect_.left + kTextIndent;
        for (const wchar_t c : text_.Line(line)) {
            if (c == tarvisk::PrgLines::kCr) continue;
            if (x >= rect_.right) break;
            const QString cell = OneCharacter(c);
            if (c != L' ') dc.drawText(x, y + ascent, cell);
            if (row == cursorRow) cursorRowText += cell;
            x += charWidth_;
        }
    }
    // The highlight covers what the loop drew on this row, so the row's text, collected there, is
    // drawn again on top in its own colour.
    if (cursorRow >= 0 && cursorRow < visibleRows_ && cursorLine_ < lineCount) {
        const int y = rect_.top + cursorRow * lineHeight_;
        dc.fillRect(QRect(rect_.left, y, area.width(), lineHeight_), ToQColor(cursorLineBackground));
        caret(y);
        dc.setPen(ToQColor(cursorLineTextColour));
        dc.drawText(rect_.left + kTextIndent, y + ascent, cursorRowText);
    }
    dc.restore();
}
