#pragma once

// What a frame draws, independent of the backend. Scene space is the 1080x1920
// portrait canvas with its origin at the centre, x right, y up, in canvas pixels.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/affine2.h"
#include "engine/render/image.h"

namespace engine {

inline constexpr float kCanvasWidth = 1080.0f;
inline constexpr float kCanvasHeight = 1920.0f;

// Horizontal: origin 0 reveals from the left, 1 from the right.
// Vertical: origin 0 from the bottom, 1 from the top.
// Radial360: origin 0 starts at the bottom, 1 right, 2 top, 3 left; the angle
// is measured in the rect's normalised square, so 1/8 always reaches a corner.
enum class FillMethod : uint8_t { Simple, Horizontal, Vertical, Radial360 };

struct SpriteCmd {
    const void* texture = nullptr;  // the runtime's texture handle; nullptr draws a solid rect of color
    Affine2 transform;              // local space (pivot at 0,0) to scene space
    float width = 0, height = 0;    // local rect spans -w/2..w/2, -h/2..h/2
    Rgba8 color{255, 255, 255, 255};  // multiplies the texture, alpha included
    FillMethod fill = FillMethod::Simple;
    float fillAmount = 1;  // clamped to [0,1]; texture coordinates follow the reveal
    int fillOrigin = 0;
    bool fillClockwise = true;
    friend bool operator==(const SpriteCmd&, const SpriteCmd&) = default;
};

enum class TextAlign : uint8_t { Left, Center, Right };

// The string itself lives in the DrawList (see addText) so commands stay
// trivially copyable and a reused list does not allocate per frame.
struct TextCmd {
    Affine2 transform;
    float width = 0, height = 0;  // box centred on the local origin; text is vertically centred in it
    float fontSize = 32;          // canvas pixels, before transform scale
    Rgba8 color{255, 255, 255, 255};
    TextAlign align = TextAlign::Center;
    bool bold = false;
    uint32_t textOffset = 0, textLength = 0;  // filled in by DrawList::addText
    friend bool operator==(const TextCmd&, const TextCmd&) = default;
};

enum class DrawKind : uint8_t { Sprite, Text };

// One entry in painter's order; index points into the list's sprite or text array.
struct DrawCmd {
    DrawKind kind;
    uint32_t index;
    friend bool operator==(const DrawCmd&, const DrawCmd&) = default;
};

class DrawList {
public:
    Rgba8 clear{0, 0, 0, 255};

    void addSprite(const SpriteCmd& sprite) {
        commands_.push_back({DrawKind::Sprite, static_cast<uint32_t>(sprites_.size())});
        sprites_.push_back(sprite);
    }
    void addText(TextCmd text, std::string_view utf8) {
        text.textOffset = static_cast<uint32_t>(chars_.size());
        text.textLength = static_cast<uint32_t>(utf8.size());
        chars_.append(utf8);
        commands_.push_back({DrawKind::Text, static_cast<uint32_t>(texts_.size())});
        texts_.push_back(text);
    }
    // Empties the list but keeps its memory for the next frame.
    void clearCommands() {
        commands_.clear();
        sprites_.clear();
        texts_.clear();
        chars_.clear();
    }

    std::span<const DrawCmd> commands() const { return commands_; }
    size_t size() const { return commands_.size(); }
    bool empty() const { return commands_.empty(); }
    const SpriteCmd& sprite(DrawCmd cmd) const { return sprites_[cmd.index]; }
    const TextCmd& text(DrawCmd cmd) const { return texts_[cmd.index]; }
    std::string_view textOf(const TextCmd& text) const {
        return std::string_view(chars_).substr(text.textOffset, text.textLength);
    }

    // Calls visit(const SpriteCmd&) or visit(const TextCmd&, std::string_view) in painter's order.
    template <class Visitor>
    void forEach(Visitor&& visit) const {
        for (const DrawCmd cmd : commands_) {
            if (cmd.kind == DrawKind::Sprite) {
                visit(sprites_[cmd.index]);
            } else {
                const TextCmd& t = texts_[cmd.index];
                visit(t, textOf(t));
            }
        }
    }

    // Same commands in the same order: the same picture (texture handles are compared by identity).
    friend bool operator==(const DrawList&, const DrawList&) = default;

private:
    friend class DrawListCollector;  // keeps a list up to date in place, frame after frame
    std::vector<DrawCmd> commands_;
    std::vector<SpriteCmd> sprites_;
    std::vector<TextCmd> texts_;
    std::string chars_;
};

// Maps a texture handle from SpriteCmd to its RGBA pixels; nullptr when unknown.
class TextureSource {
public:
    virtual ~TextureSource() = default;
    virtual const Image* pixels(const void* texture) = 0;
    // The texture's size in texels without decoding it where the source can tell;
    // false when unknown.
    virtual bool size(const void* texture, int& width, int& height) {
        const Image* image = pixels(texture);
        if (!image) return false;
        width = image->width, height = image->height;
        return true;
    }
    // A drawer made its own copy of the texture and needs the pixels no longer.
    virtual void copied(const void* /*texture*/) {}
};

}  // namespace engine
