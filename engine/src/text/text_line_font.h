#pragma once
// TextLineFont: the 2D font of CMachineTexts. Each line (text, rectangle
// size, format) is laid out by Qt into a white-on-transparent texture, kept
// in a small least-recently-used cache, and drawn as one quad in viewport
// pixels, tinted by the colour. Quads lie on whole pixels so that texels map
// 1:1 to pixels.
//
// Drawing (and so rasterising) happens on the render thread inside a frame,
// under the engine mutex; no lock of its own.
#include <engine/render_device.h>
#include <platform/wintypes.h>

#include <QFont>
#include <QString>

#include <cstdint>
#include <list>
#include <string_view>
#include <unordered_map>

class TextLineFont {
public:
    // The cache holds this many lines; the least recently drawn goes first.
    static constexpr std::size_t kCachedLines = 64;

    TextLineFont(RenderDevice* device, const QFont& font);
    ~TextLineFont();
    TextLineFont(const TextLineFont&) = delete;
    TextLineFont& operator=(const TextLineFont&) = delete;

    // Draws text in rect (viewport pixels) with the DrawText format, in the
    // colour argb; returns the height of the laid-out text (0 for an empty
    // text). With DT_CALCRECT nothing is drawn. The device state is left as
    // it was.
    int DrawText(std::wstring_view text, const RECT& rect, DWORD format, D3DCOLOR argb);
    // Width and height of text as one line, without breaking or tabs.
    POINT Extent(std::wstring_view text) const;

    // The cached textures are dropped on loss and made again when drawn.
    void OnLostDevice();
    void OnResetDevice() {}

    const QFont& Font() const { return font_; }
    // DrawText calls so far, drawn or not.
    unsigned Requests() const { return requests_; }
    std::size_t CachedLines() const { return lines_.size(); }

private:
    struct Key {
        QString text;
        int width, height;
        DWORD format;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Line {
        Key key;
        Texture* texture = nullptr;  // null when nothing shows
        LONG x = 0, y = 0;           // texel area relative to the rectangle
        UINT width = 0, height = 0;
        int textHeight = 0;
    };

    const Line* lineFor(const Key& key);
    void drawQuad(const Line& line, const RECT& rect, D3DCOLOR argb);
    bool ensureQuadBuffer();

    RenderDevice* device_;
    QFont font_;
    std::list<Line> lines_;  // most recently used first
    std::unordered_map<Key, std::list<Line>::iterator, KeyHash> index_;
    VertexBuffer* quad_ = nullptr;
    unsigned requests_ = 0;
};
