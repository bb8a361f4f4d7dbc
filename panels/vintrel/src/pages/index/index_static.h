#pragma once
// IndexStatic: the index page's fixed screen of eleven rows: eight switches
// with their keys and states, a blank row, the mode names, a blank row. Each
// row is 1/11 of the height; a switch row's label takes 3/5 of the width.
// The font stays the owner's. GUI thread only.
#include <platform/wintypes.h>

#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>

#include <vector>

class IndexStatic : public QWidget {
public:
    static constexpr int kRows = 11;

    struct IndexCell {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        QString text;
    };

    explicit IndexStatic(QWidget* parent = nullptr);

    void SetDisplayFont(const QFont* font) { m_font = font; }
    void SetColors(COLORREF background, COLORREF text);
    // The rows over the current client size.
    void BuildCells();

    const std::vector<std::vector<IndexCell>>& Rows() const { return m_rows; }
    // What a paint shows.
    QImage Render() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QFont* m_font = nullptr;
    COLORREF m_backColor = RGB(0, 0, 0);
    COLORREF m_textColor = RGB(250, 250, 250);
    std::vector<std::vector<IndexCell>> m_rows;
};
