/*
 * Turns a line of text into a cached texture and draws it as one tinted quad. DrawText builds a
 * key from the text, rectangle size and format; lineFor finds or rasterises the line for it, and
 * drawQuad places its texture. The list holds the lines in order of use and owns their textures,
 * while the index maps keys to list positions, so the two have to change together. One vertex
 * buffer, made at the first quad, is rewritten for each draw.
 */
#include "text/text_line_font.h"

#include "text/line_image.h"
#include "text/screen_draw_state.h"

#include <engine/vertex_layout.h>
#include <platform/drawtext_flags.h>

#include <QFontMetrics>
#include <QHashFunctions>

#include <cstring>
#include <functional>

namespace {

// The member order has to match kQuadFVF: position, diffuse colour, then one pair of texture
// coordinates.
struct QuadVertex {
    float x, y, z;
    D3DCOLOR colour;
    float u, v;
};
constexpr DWORD kQuadFVF = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;

QString toQString(std::wstring_view text) {
    return QString::fromWCharArray(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// Covers the same four members as the key's equality, so equal keys hash alike.
std::size_t TextLineFont::KeyHash::operator()(const Key& key) const {
    std::size_t h = qHash(key.text);
    for (std::size_t part : {std::size_t(key.width), std::size_t(key.height), std::size_t(key.format)})
        h = h * 31 + part;
    return h;
}

TextLineFont::TextLineFont(RenderDevice* device, const QFont& font) : device_(device), font_(font) {}

TextLineFont::~TextLineFont() {
    OnLostDevice();
    if (quad_) quad_->Release();
}

void TextLineFont::OnLostDevice() {
    for (Line& line : lines_)
        if (line.texture) line.texture->Release();
    lines_.clear();
    // The index holds iterators into the list just cleared, so it has to be emptied too.
    index_.clear();
}

// The height is the font's line height and does not depend on the text, so an empty text gives
// width 0 with a full height.
POINT TextLineFont::Extent(std::wstring_view text) const {
    const QFontMetrics metrics(font_);
    POINT extent;
    extent.x = metrics.horizontalAdvance(toQString(text));
    extent.y = metrics.height();
    return extent;
}

int TextLineFont::DrawText(std::wstring_view text, const RECT& rect, DWORD format, D3DCOLOR argb) {
    ++requests_;
    // Position and colour stay out of the key, so moving or recolouring a line reuses its texture;
    // a change of rectangle size makes a new entry.
    const Key key{toQString(text), static_cast<int>(rect.right - rect.left), static_cast<int>(rect.bottom - rect.top),
                  format & ~DWORD(DT_CALCRECT)};
    // Measuring bypasses the cache and creates no texture.
    if (format & DT_CALCRECT)
        return engine::text::measureLineHeight(font_, key.text, key.width, key.height, key.format);
    const Line* line = lineFor(key);
    if (!line) return 0;
    if (line->texture) drawQuad(*line, rect, argb);
    return line->textHeight;
}

const TextLineFont::Line* TextLineFont::lineFor(const Key& key) {
    if (auto found = index_.find(key); found != index_.end()) {
        // Splicing moves the node to the front without invalidating iterators, so the index entry
        // stays correct.
        lines_.splice(lines_.begin(), lines_, found->second);
        return &lines_.front();
    }
    const engine::text::LineImage image =
        engine::text::rasteriseLine(font_, key.text, key.width, key.height, key.format);
    Line line;
    line.key = key;
    line.textHeight = image.textHeight;
    // A line without texels is cached too, with a null texture. Its height is still returned, and
    // it is not rasterised again on each draw.
    if (!image.texels.empty() && device_) {
        line.x = image.area.x();
        line.y = image.area.y();
        line.width = static_cast<UINT>(image.area.width());
        line.height = static_cast<UINT>(image.area.height());
        Texture* texture = nullptr;
        if (SUCCEEDED(device_->CreateTexture(line.width, line.height, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                             &texture))) {
            D3DLOCKED_RECT locked{};
            if (SUCCEEDED(texture->LockRect(0, &locked, nullptr, 0))) {
                // Copied row by row because the texture's pitch may exceed the packed row: a 10
                // texel line copies 40 bytes per row but advances by Pitch.
                for (UINT y = 0; y < line.height; ++y)
                    std::memcpy(static_cast<unsigned char*>(locked.pBits) + static_cast<std::size_t>(y) * locked.Pitch,
                                image.texels.data() + static_cast<std::size_t>(y) * line.width,
                                line.width * sizeof(std::uint32_t));
                texture->UnlockRect(0);
                line.texture = texture;
            } else {
                texture->Release();
            }
        }
    }
    // Evicting before inserting keeps the count at kCachedLines or below. The index entry has to
    // go first, as its key is read from the node that pop_back destroys.
    if (lines_.size() >= kCachedLines) {
        Line& oldest = lines_.back();
        if (oldest.texture) oldest.texture->Release();
        index_.erase(oldest.key);
        lines_.pop_back();
    }
    lines_.push_front(std::move(line));
    index_.emplace(key, lines_.begin());
    return &lines_.front();
}

bool TextLineFont::ensureQuadBuffer() {
    if (quad_) return true;
    return device_ && SUCCEEDED(device_->CreateVertexBuffer(4 * sizeof(QuadVertex), D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY,
                                                            kQuadFVF, D3DPOOL_MANAGED, &quad_));
}

void TextLineFont::drawQuad(const Line& line, const RECT& rect, D3DCOLOR argb) {
    if (!ensureQuadBuffer()) return;
    // The texel area is relative to the rectangle: with rect.left = 10, line.x = 3 and width 20
    // the quad runs from 13 to 33.
    const float left = static_cast<float>(rect.left + line.x);
    const float top = static_cast<float>(rect.top + line.y);
    const float right = left + static_cast<float>(line.width);
    const float bottom = top + static_cast<float>(line.height);
    // The order left top, right top, left bottom, right bottom makes the strip's two triangles
    // cover the quad.
    const QuadVertex vertices[4] = {
        {left, top, 0.0f, argb, 0.0f, 0.0f},
        {right, top, 0.0f, argb, 1.0f, 0.0f},
        {left, bottom, 0.0f, argb, 0.0f, 1.0f},
        {right, bottom, 0.0f, argb, 1.0f, 1.0f},
    };
    void* data = nullptr;
    if (FAILED(quad_->Lock(0, 0, &data, D3DLOCK_DISCARD))) return;
    std::memcpy(data, vertices, sizeof vertices);
    quad_->Unlock();

    // Has to be constructed before the bindings below, so that it saves the caller's, and has to
    // live until after the draw, when its destructor restores them.
    engine::text::ScreenDrawState state(*device_);
    device_->SetTexture(0, line.texture);
    device_->SetFVF(kQuadFVF);
    device_->SetStreamSource(0, quad_, 0, sizeof(QuadVertex));
    device_->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
}
