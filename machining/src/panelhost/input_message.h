#pragma once
// A mouse event of a widget that holds the plug-in's windows, as the window
// message the plug-in pre-translates: presses, releases, double clicks,
// moves and the wheel. The message goes to the nearest window with a handle
// (the widget itself or one it sits in), with the point in that window's
// device pixels (the wheel's on the screen). Keys are not among them: the
// frame hands those over.
#include <platform/msg.h>

#include <optional>

class QEvent;
class QWidget;

std::optional<platform::MSG> PaneInputMessage(QWidget* target, const QEvent& event);
