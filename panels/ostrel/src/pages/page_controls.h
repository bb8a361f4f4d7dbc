#pragma once
// What the screen pages do alike to their controls: a control id that is
// also its object name (so tools find it by the template's number), and the
// screen's silver ground with black text.
#include <panelframe/control_id.h>
#include <panelframe/gdi.h>

#include <QPalette>
#include <QWidget>

namespace ostrel {

constexpr COLORREF kScreenSilver = RGB(192, 192, 192);
constexpr COLORREF kScreenBlack = RGB(0, 0, 0);

inline void NameControl(QWidget& control, int id)
{
    panelframe::SetControlId(&control, id);
    control.setObjectName(QString::number(id));
}

inline void PaintSilver(QWidget& widget)
{
    widget.setAutoFillBackground(true);
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, panelframe::ToQColor(kScreenSilver));
    palette.setColor(QPalette::WindowText, panelframe::ToQColor(kScreenBlack));
    widget.setPalette(palette);
}

}  // namespace ostrel
