#pragma once
// The engine's own pictures, compiled into the library as Qt resources named
// by their numbers: the close button and check-box pictures of the panels
// and the drag cursor of the 3D view.
#include <engine/render_device.h>

#include <QImage>

#include <optional>

namespace engine::resources {

constexpr int kCloseButton = 102;
constexpr int kUncheckedBox = 103;
constexpr int kCheckedBox = 104;
constexpr int kCloseButtonHover = 105;
constexpr int kUncheckedBoxHover = 106;
constexpr int kCheckedBoxHover = 107;
constexpr int kDragCursor = 109;

// The picture of a resource number; a null image when there is none.
QImage LoadPicture(int resource);

// A managed A8R8G8B8 texture of the picture (the role of creating a texture
// from a module's resource); E_FAIL when there is no such picture.
HRESULT CreateTextureFromResource(RenderDevice* device, int resource, Texture** out);

struct CursorPicture {
    QImage image;
    int hotX = 0;  // the hot spot, in pixels of image
    int hotY = 0;
};

// A cursor picture with its hot spot; nothing when there is none.
std::optional<CursorPicture> LoadCursorPicture(int resource);

}  // namespace engine::resources
