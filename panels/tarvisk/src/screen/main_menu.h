#pragma once
// CMainMenu: the soft-key bar at the foot of the screen: five labelled items
// above the five middle soft keys, one of which may show pressed. Drawn by
// its owner. GUI thread only.
#include <platform/wintypes.h>

#include <QFont>
#include <QString>

#include <initializer_list>
#include <vector>

class QPainter;
class QWidget;

class CMainMenu {
public:
    struct Item {
        RECT rect{};
        int pressed = 0;
        QString label;
    };

    static constexpr int kItemCount = 5;

    // Five items of equal width with two pixels between them, unlabelled.
    void Create(QWidget* owner, const QFont* font, int left, int top, int right, int bottom);
    // The labels from item 0 on; items past the list keep theirs.
    void SetItems(std::initializer_list<QString> labels);
    // pressed non-zero: item index pressed, every other released; 0: item
    // index released when it was pressed.
    void Select(int index, int pressed);
    void Draw(QPainter& dc) const;

    const std::vector<Item>& Items() const { return items_; }
    RECT Rect() const { return RECT{left_, top_, right_, bottom_}; }

private:
    void Redraw() const;

    COLORREF backColour_ = 0;
    COLORREF textColour_ = 0;
    COLORREF pressedBackColour_ = 0;
    COLORREF pressedTextColour_ = 0;
    const QFont* font_ = nullptr;
    QWidget* owner_ = nullptr;
    int left_ = 0;
    int top_ = 0;
    int right_ = 0;
    int bottom_ = 0;
    std::vector<Item> items_;
};
