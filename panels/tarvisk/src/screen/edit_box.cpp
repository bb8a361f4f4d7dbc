/*
 * A one-line edit box drawn on its owner, with right-aligned text in cells of one average
 * character width. The cursor counts from the right: 0 is the last character, the text's length is
 * the cell before the first, and -1 means typing appends. Each change asks the owner to repaint
 * the part affected, and Draw then does the painting.
 */
#include "screen/edit_box.h"

#include "screen/owner_redraw.h"

#include <panelframe/gdi.h>

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

using panelframe::ToQColor;
using panelframe::ToQRect;

void CEditBox::Create(QWidget* owner, const RECT& box)
{
    owner_ = owner;
    // Resets the rectangles, so SetCaptions must come after Create to make room for the captions
    // again.
    textRect_ = boxRect_ = box;
    cursorRect_ = captionRect_ = RECT{};
    cursor_ = -1;
    backColour_ = 0;
    cursorTextColour_ = 0;
    textColour_ = cursorColour_ = 0x00E1FF;
}

QFont CEditBox::UsedFont() const
{
    return font_ != nullptr ? *font_ : panelframe::StockFixedFont();
}

void CEditBox::Redraw(const RECT& rect) const
{
    RedrawOwner(owner_, rect);
}

// Takes the captions' width off the box and counts the characters that fit in the rest. A box 200
// wide with characters of 10 and two-character captions leaves 160, so 16 characters. The widths
// come from the font in use now.
void CEditBox::SetCaptions(const QString& prompt, const QString& suffix)
{
    const QFontMetrics metrics(UsedFont());
    const int w = metrics.averageCharWidth();
    prompt_ = prompt.left(kCaptionLength);
    suffix_ = suffix.left(kCaptionLength);
    textRect_ = boxRect_;
    captionRect_ = RECT{boxRect_.left, boxRect_.top, boxRect_.right - w * static_cast<int>(suffix_.size()),
                        boxRect_.bottom};
    textRect_.left = boxRect_.left + w * static_cast<int>(prompt_.size());
    textRect_.right = boxRect_.right - w * static_cast<int>(suffix_.size());
    lineHeight_ = metrics.height() + metrics.leading();
    charWidth_ = w;
    capacity_ = w > 0 ? (textRect_.right - textRect_.left) / w : 0;
    maxLength_ = capacity_;
    Redraw(boxRect_);
}

void CEditBox::SetCaptionHighlight()
{
    captionColour_ = 0xE8A241;
    Redraw(boxRect_);
}

void CEditBox::Draw(QPainter& dc)
{
    dc.save();
    const QFont font = UsedFont();
    dc.setFont(font);
    const int ascent = QFontMetrics(font).ascent();
    dc.fillRect(ToQRect(textRect_), ToQColor(backColour_));
    const int length = static_cast<int>(text_.size());
    dc.setPen(ToQColor(textColour_));
    dc.drawText(textRect_.right - length * charWidth_, textRect_.top + ascent, text_);
    if (focused_) {
        if (text_.isEmpty()) cursor_ = -1;
        // Cursor -1 and 0 light the same cell, the last character's; they differ only in what
        // typing does.
        const int left = cursor_ >= 0 ? textRect_.right - charWidth_ * (cursor_ + 1) : textRect_.right - charWidth_;
        cursorRect_.top = textRect_.top;
        cursorRect_.bottom = textRect_.top + lineHeight_;
        cursorRect_.left = std::max(left, 0);
        cursorRect_.right = cursorRect_.left + charWidth_;
        dc.fillRect(ToQRect(cursorRect_), ToQColor(cursorColour_));
        if (!text_.isEmpty() && cursor_ < length) {
            // The block has covered this character, so it is drawn again in the cursor's text
            // colour.
            const QChar under = cursor_ < 0 ? text_[length - 1] : text_[length - cursor_ - 1];
            dc.setPen(ToQColor(cursorTextColour_));
            dc.drawText(cursorRect_.left, textRect_.top + ascent, QString(under));
        }
    }
    dc.setPen(ToQColor(captionColour_));
    if (!prompt_.isEmpty()) dc.drawText(captionRect_.left, captionRect_.top + ascent, prompt_);
    if (!suffix_.isEmpty()) dc.drawText(captionRect_.right, captionRect_.top + ascent, suffix_);
    dc.restore();
}

// Within the text a character overwrites and the cursor moves right: "G01X" with cursor 2 and a
// typed 5 becomes "G51X" with cursor 1.
void CEditBox::InsertChar(wchar_t ch)
{
    if (ch == L'\n') return;
    const QChar typed(static_cast<char16_t>(ch));
    const int length = static_cast<int>(text_.size());
    const int c = cursor_;
    if (length < maxLength_) {
        if (c == -1) {
            text_.append(typed);
        } else if (c == 0) {
            text_[length - 1] = typed;
            cursor_ = -1;
        } else if (c == length) {
            // Before the first character the text grows at the front, and the cursor lands on the
            // old first character.
            text_.prepend(typed);
            cursor_ = c - 1;
        } else if (c > 0 && c < length) {
            text_[length - c - 1] = typed;
            cursor_ = c - 1;
        }
    } else if (c == -1) {
        // Full: the new character pushes the first one out.
        text_.append(typed);
        // Keeps the length: "1234" and a typed 5 give "2345".
        text_ = text_.right(length);
    } else if (c >= 0 && c < length) {
        text_[length - c - 1] = typed;
        cursor_ = c - 1;
    }
    Redraw(textRect_);
}

void CEditBox::DeleteChar()
{
    const int length = static_cast<int>(text_.size());
    if (length == 0 || cursor_ == length) return;
    // Cursor -1 and 0 both delete the last character.
    const int at = length - 1 - std::max(cursor_, 0);
    if (at < 0 || at >= length) return;
    text_.remove(at, 1);
    const int newLength = static_cast<int>(text_.size());
    // Counting from the right, the cursor moves to the left neighbour by itself; past the front it
    // is pulled back onto the first character, and an emptied text gives -1.
    if (newLength == 0 || cursor_ >= newLength) cursor_ = newLength - 1;
    Redraw(textRect_);
}

void CEditBox::Clear()
{
    text_.clear();
    cursor_ = -1;
    Redraw(textRect_);
}

void CEditBox::SetText(const QString& text)
{
    text_.clear();
    cursor_ = -1;
    text_ = text;
    Redraw(textRect_);
}

void CEditBox::Activate()
{
    focused_ = 1;
    Redraw(boxRect_);
}

void CEditBox::Deactivate()
{
    // While the cursor stays 0, the next character typed into remaining text replaces the last one
    // instead of being appended.
    cursor_ = 0;
    focused_ = 0;
    Redraw(boxRect_);
}
