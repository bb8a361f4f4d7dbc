#pragma once
// The control id of a dialog's child widget, as its template names it.
#include <QWidget>

namespace panelframe {

void SetControlId(QWidget* control, int id);
// 0 for a widget without one.
int ControlId(const QWidget* control);

}  // namespace panelframe
