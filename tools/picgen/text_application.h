#pragma once
// Pictures with text need Qt's font database, which needs an application
// object. picgen runs without a display, so the one made here is offscreen.
#include <QGuiApplication>

#include <memory>

namespace picgen {

// A new offscreen application when none exists yet (keep it while drawing),
// else null.
std::unique_ptr<QGuiApplication> TextApplication();

}  // namespace picgen
