#pragma once
// The GL entry points of the backend: OpenGL 3.3 core through Qt.
#include <QOpenGLFunctions_3_3_Core>

namespace engine::device {
using GlFunctions = QOpenGLFunctions_3_3_Core;
}
