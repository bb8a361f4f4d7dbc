#pragma once
// CCtrlStaticKey: a key lamp of the operator panel, a small picture over a
// background colour, lit or dark. (Blending and the lamp's own pictures per
// state come with the panel's picture controls.)
#include <panelframe/png_image.h>

#include <QIODevice>
#include <QWidget>

class CCtrlStaticKey : public QWidget {
public:
    explicit CCtrlStaticKey(QWidget* parent = nullptr) : QWidget(parent) {}
    void SetBkColor(COLORREF colour) { m_background = colour; }
    // Loads the picture (the stream stays the caller's) and takes its size;
    // an unreadable or null stream leaves no picture.
    void SetPicture(QIODevice* stream);
    void SetLit(bool lit) { m_lit = lit; update(); }
    bool IsLit() const { return m_lit; }
    bool HasPicture() const { return !m_picture.IsNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CPngImage m_picture;
    COLORREF m_background = 0;
    bool m_lit = false;
};
