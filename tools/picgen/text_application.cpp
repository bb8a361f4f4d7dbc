/*
 * Creates a Qt application for drawing text only if none exists; its arguments are static because
 * Qt keeps referring to them.
 */
#include "text_application.h"

namespace picgen {

std::unique_ptr<QGuiApplication> TextApplication() {
    if (QGuiApplication::instance() != nullptr) return nullptr;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "picgen";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace picgen
