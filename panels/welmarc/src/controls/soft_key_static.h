#pragma once
// CSoftKeyStatic (control 710): the soft-key bar under the Welmarc screen,
// ten key faces whose two- to four-line captions the soft keys fill. A
// pressed key is drawn sunken in light yellow, a grey caption in grey. The
// font belongs to the system window. GUI thread only.
#include <platform/wintypes.h>

#include <QFont>
#include <QImage>
#include <QString>
#include <QWidget>

#include <vector>

struct SOFTKEY {
    RECT rect{0, 0, 0, 0};
    QString caption;
    unsigned char enabled = 0;
    unsigned char pressed = 0;
};

class CSoftKeyStatic : public QWidget {
public:
    explicit CSoftKeyStatic(QWidget* parent = nullptr);

    // Ten cells of width client width / 10 over the whole height, captions
    // empty, neither enabled nor pressed.
    void LayoutKeys();
    // Nothing while the bar has no cells; an index outside them is refused
    // with std::out_of_range. Only that key is redrawn.
    void SetSoftKey(const QString& text, int index, int grey, int pressed);

    void SetColors(COLORREF background, COLORREF text);
    void SetDisplayFont(const QFont* font) { m_font = font; }
    int KeyCount() const { return static_cast<int>(m_keys.size()); }
    const SOFTKEY& Key(int index) const { return m_keys.at(static_cast<std::size_t>(index)); }

    QImage Render() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<SOFTKEY> m_keys;
    COLORREF m_backColor = RGB(240, 240, 240);
    COLORREF m_textColor = RGB(0, 0, 0);
    const QFont* m_font = nullptr;
};
