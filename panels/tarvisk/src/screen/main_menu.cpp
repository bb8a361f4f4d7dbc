/*
 * Splits a rectangle into a row of five items, labels them and paints them in normal or pressed
 * colours. Create must run first, since it builds the items that SetItems and Select look up. Both
 * of these then have the owner repaint the whole bar, and the owner calls Draw.
 */
#include "screen/main_menu.h"

#include "screen/owner_redraw.h"

#include <panelframe/gdi.h>
#include <platform/drawtext_flags.h>
#include <platform/qt/draw_text.h>

#include <QPainter>

using panelframe::ToQColor;
using panelframe::ToQRect;

void CMainMenu::Create(QWidget* owner, const QFont* font, int left, int top, int right, int bottom)
{
    owner_ = owner;
    font_ = font;
    left_ = left;
    top_ = top;
    right_ = right;
    bottom_ = bottom;
    // The 8 is the four two-pixel gaps: a bar 408 wide gives 80 per item, starting at 0, 82, 164,
    // 246 and 328. Draw leaves a remainder of the division unpainted at the right end.
    const int width = (right - left - 8) / kItemCount;
    items_.clear();
    for (int k = 0; k < kItemCount; ++k) {
        const int x = left + k * (width + 2);
        items_.push_back(Item{RECT{x, top, x + width, bottom}, 0, QString()});
    }
    backColour_ = 0xC08000;
    textColour_ = 0xFFFFFF;
    pressedBackColour_ = 0x00FFFF;
    pressedTextColour_ = 0xC08000;
}

void CMainMenu::SetItems(std::initializer_list<QString> labels)
{
    std::size_t index = 0;
    for (const QString& label : labels) {
        if (index >= items_.size()) break;
        items_[index++].label = label;
    }
    Redraw();
}

void CMainMenu::Select(int index, int pressed)
{
    if (items_.empty()) return;
    if (pressed != 0) {
        // An index outside the bar matches no item, so a non-zero pressed then releases all five.
        for (std::size_t k = 0; k < items_.size(); ++k)
            items_[k].pressed = static_cast<int>(k) == index ? pressed : 0;
    } else if (index >= 0 && index < static_cast<int>(items_.size()) && items_[index].pressed) {
        items_[index].pressed = 0;
    }
    Redraw();
}

void CMainMenu::Draw(QPainter& dc) const
{
    dc.save();
    if (font_ != nullptr) dc.setFont(*font_);
    for (const Item& item : items_) {
        dc.fillRect(ToQRect(item.rect), ToQColor(item.pressed ? pressedBackColour_ : backColour_));
        dc.setPen(ToQColor(item.pressed ? pressedTextColour_ : textColour_));
        QRect box = ToQRect(item.rect);
        platform::qt::drawText(dc, item.label, box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    dc.restore();
}

void CMainMenu::Redraw() const
{
    RedrawOwner(owner_, Rect());
}
