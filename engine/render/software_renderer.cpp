#include "engine/render/software_renderer.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/render/cairo_texture_cache.h"
#include "engine/render/cairo_text.h"
#include "engine/render/canvas_fit.h"
#include "engine/render/fill_shape.h"
#include "engine/render/moving_group.h"
#include "engine/render/png_file.h"
#include "engine/render/transformed_blit.h"

namespace engine {
namespace {

// Skips transforms Cairo cannot invert: they would put the context in a
// permanent error state and lose the rest of the frame.
bool usable(const Affine2& m) {
    const float det = m.determinant();
    return std::isfinite(det) && std::isfinite(m.tx) && std::isfinite(m.ty) && std::fabs(det) > 1e-9f;
}

void setMatrix(cairo_t* cr, const Affine2& m) {
    cairo_matrix_t cm;
    auto d = [](float v) { return static_cast<double>(v); };
    cairo_matrix_init(&cm, d(m.a), d(m.b), d(m.c), d(m.d), d(m.tx), d(m.ty));
    cairo_set_matrix(cr, &cm);
}

void setSourceColor(cairo_t* cr, Rgba8 c) {
    cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0);
}

void appendPolygon(cairo_t* cr, const FillPolygon& poly) {
    cairo_move_to(cr, static_cast<double>(poly.points[0].x), static_cast<double>(poly.points[0].y));
    for (int i = 1; i < poly.count; ++i) {
        const Vec2 p = poly.points[static_cast<size_t>(i)];
        cairo_line_to(cr, static_cast<double>(p.x), static_cast<double>(p.y));
    }
    cairo_close_path(cr);
}

// Whole pixels around a box of output coordinates, with room for the bilinear
// edge of a sprite (half a texel of at most 1.25 pixels beyond its rect) and
// for antialiasing and glyph hinting.
PixelRect around(double x0, double y0, double x1, double y1) {
    constexpr double kMargin = 2;
    const auto whole = [](double v) { return static_cast<int>(std::clamp(v, -1e8, 1e8)); };
    return {whole(std::floor(x0 - kMargin)), whole(std::floor(y0 - kMargin)), whole(std::ceil(x1 + kMargin)),
            whole(std::ceil(y1 + kMargin))};
}

PixelRect spriteBounds(const SpriteCmd& s, const Affine2& toPixels) {
    const Affine2 m = toPixels * s.transform;
    if (s.color.a == 0 || !usable(m)) return {};
    const FillPolygon poly = fillPolygon(s);
    if (poly.count == 0) return {};
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int i = 0; i < poly.count; ++i) {
        const Vec2 p = m.apply(poly.points[static_cast<size_t>(i)]);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return around(static_cast<double>(x0), static_cast<double>(y0), static_cast<double>(x1), static_cast<double>(y1));
}

uint8_t unpremultiply(uint32_t channel, uint32_t alpha) {
    return static_cast<uint8_t>(std::min<uint32_t>(255, (channel * 255 + alpha / 2) / alpha));
}

}  // namespace

// Copies of textures no frame has shown for a while go once the copies pass this
// budget: a level's dresses, backgrounds and panels add up as a player tries them.
// The budget holds a level's shown images at the window's size with room to spare.
constexpr size_t kCopyBudgetBytes = 12u << 20;
constexpr uint64_t kIdleFramesBeforeTrim = 300;
// A moving group's picture holds this many texels to an output pixel each way: the
// picture is resampled again where it is shown, and a finer one keeps that from
// softening the figure.
constexpr int kGroupFiner = 2;

struct SoftwareRenderer::Impl {
    CairoTextureCache textures;
    CairoTextPainter text;
    cairo_surface_t* measureSurface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* measure = cairo_create(measureSurface);  // lays out text for its bounds
    const std::vector<PixelRect>* only = nullptr;  // while drawing part of a frame: its boxes
    std::vector<PixelRect> onlyBounds;              // and each command's bounds
    cairo_surface_t* target = nullptr;   // the frame, kept between frames of one size
    cairo_surface_t* scratch = nullptr;  // alpha mask as large as the frame
    int clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;  // canvas rect in pixels

    // A run of sprites that moves as one (see moving_group.h), drawn once into a
    // picture that later frames show moved while its sprites stay the same.
    struct Group {
        bool valid = false;
        CommandRun run;
        std::vector<SpriteCmd> drawn;  // the run's sprites as the picture holds them
        Affine2 toPixels;              // the canvas's place in the output then
        int originX = 0, originY = 0;  // the picture's top-left texel, in its own texels from the output's corner
        cairo_surface_t* surface = nullptr;
        std::vector<InkPicture::Span> rows;

        void release() {
            if (surface) cairo_surface_destroy(surface);
            surface = nullptr;
            valid = false;
        }
    };
    bool cacheGroups = false;
    DrawList lastPainted;                 // to see what moved
    std::optional<CommandRun> lastMoved;  // and what moved together last
    // Two pictures, the one shown last first: a figure that blinks has one with
    // her eyes open and one with them closed.
    std::array<Group, 2> groups;
    cairo_surface_t* groupScratch = nullptr;  // masks while drawing a picture
    const Group* shown = nullptr;             // this frame draws shown->run from its picture
    Affine2 groupToPicture;                   // output pixels to that picture's texels
    std::vector<SpriteCmd> runSprites;

    ~Impl() {
        dropSurfaces();
        for (Group& g : groups) g.release();
        if (groupScratch) cairo_surface_destroy(groupScratch);
        cairo_destroy(measure);
        cairo_surface_destroy(measureSurface);
    }

    PixelRect textBounds(const TextCmd& t, std::string_view str, const Affine2& toPixels) {
        if (t.color.a == 0) return {};
        const Affine2 m = toPixels * t.transform;
        if (!usable(m)) return {};
        setMatrix(measure, m);
        double box[4];
        if (!text.inkBounds(measure, t, str, box)) return {};
        return around(box[0], box[1], box[2], box[3]);
    }

    PixelRect bounds(const DrawList& list, DrawCmd cmd, const Affine2& toPixels, TextureSource* source) {
        if (cmd.kind == DrawKind::Sprite) {
            const SpriteCmd& s = list.sprite(cmd);
            return source ? heldBounds(s, toPixels, *source) : spriteBounds(s, toPixels);
        }
        const TextCmd& t = list.text(cmd);
        return textBounds(t, list.textOf(t), toPixels);
    }

    // A sprite's bounds cut to the part of its texture the kept copy holds (the
    // layers of a figure are mostly clear): what it draws lies inside.
    PixelRect heldBounds(const SpriteCmd& s, const Affine2& toPixels, TextureSource& source) {
        const PixelRect whole = spriteBounds(s, toPixels);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0, w = 0, h = 0;
        if (whole.empty() || !s.texture || !textures.heldPart(s.texture, x0, y0, x1, y1) ||
            !source.size(s.texture, w, h) || w <= 0 || h <= 0) {
            return whole;
        }
        const Affine2 m = toPixels * s.transform;
        const auto local = [&](int tx, int ty) {
            return m.apply({(static_cast<float>(tx) / static_cast<float>(w) - 0.5f) * s.width,
                            (0.5f - static_cast<float>(ty) / static_cast<float>(h)) * s.height});
        };
        const Vec2 c[4] = {local(x0, y0), local(x1, y0), local(x1, y1), local(x0, y1)};
        float bx0 = c[0].x, by0 = c[0].y, bx1 = c[0].x, by1 = c[0].y;
        for (const Vec2 p : c) bx0 = std::min(bx0, p.x), by0 = std::min(by0, p.y), bx1 = std::max(bx1, p.x), by1 = std::max(by1, p.y);
        const PixelRect held = around(static_cast<double>(bx0), static_cast<double>(by0), static_cast<double>(bx1),
                                      static_cast<double>(by1));
        const PixelRect cut = whole.within(held);
        return cut.empty() ? PixelRect{} : cut;
    }

    void dropSurfaces() {
        if (target) cairo_surface_destroy(target);
        if (scratch) cairo_surface_destroy(scratch);
        target = scratch = nullptr;
    }

    cairo_surface_t* targetOfSize(int w, int h) {
        if (target && (cairo_image_surface_get_width(target) != w || cairo_image_surface_get_height(target) != h)) {
            cairo_surface_destroy(target);
            target = nullptr;
        }
        if (!target) target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        scratchOfSize(w, h);
        return target;
    }

    void scratchOfSize(int w, int h) {
        if (scratch && (cairo_image_surface_get_width(scratch) != w || cairo_image_surface_get_height(scratch) != h)) {
            cairo_surface_destroy(scratch);
            scratch = nullptr;
        }
        if (!scratch) scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    }

    // Bars, clear colour and every command into `surface`, the canvas fitted to
    // its size. False when a surface could not be made (out of memory).
    bool paint(cairo_surface_t* surface, const DrawList& list, TextureSource& source) {
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
            cairo_surface_status(scratch) != CAIRO_STATUS_SUCCESS) {
            return false;
        }
        const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
        cairo_t* cr = cairo_create(surface);
        const CanvasFit fit = CanvasFit::forOutput(w, h);
        // Whole-pixel canvas bounds keep the clip a plain rectangle, which Cairo handles cheaply.
        clipX0 = static_cast<int>(std::round(fit.left));
        clipY0 = static_cast<int>(std::round(fit.top));
        clipX1 = static_cast<int>(std::round(fit.left + fit.width));
        clipY1 = static_cast<int>(std::round(fit.top + fit.height));
        const Affine2 toPixels = fit.sceneToPixels();
        textures.beginFrame(list);
        if (cacheGroups) prepareGroup(list, source, toPixels);
        if (!only) {
            paintWithin(cr, list, source, toPixels, nullptr);
        } else {
            // One box at a time: a clip of one whole-pixel box is what the whole
            // frame is drawn under too (the canvas), so Cairo takes the same paths
            // and each pixel comes out as it would there; a clip of many boxes
            // rasterises shapes' edges another way.
            onlyBounds.clear();
            for (const DrawCmd cmd : list.commands()) onlyBounds.push_back(bounds(list, cmd, toPixels, &source));
            for (const PixelRect& box : *only) {
                cairo_save(cr);
                cairo_rectangle(cr, box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
                cairo_clip(cr);
                paintWithin(cr, list, source, toPixels, &box);
                cairo_restore(cr);
            }
        }
        cairo_destroy(cr);
        if (cacheGroups) lastPainted = list;
        textures.trim(kCopyBudgetBytes, kIdleFramesBeforeTrim);
        return true;
    }

    // The sprites of `run` in `list` into runSprites; false when the run is not all sprites.
    bool spritesOf(const DrawList& list, const CommandRun& run) {
        runSprites.clear();
        if (run.first + run.count > list.size()) return false;
        for (size_t i = run.first; i < run.first + run.count; ++i) {
            const DrawCmd cmd = list.commands()[i];
            if (cmd.kind != DrawKind::Sprite) return false;
            runSprites.push_back(list.sprite(cmd));
        }
        return true;
    }

    // Decides whether this frame shows a run of `list` from a kept picture: one
    // whose sprites only moved together since it was drawn, unless a longer run now
    // moves together. A run that moved together two frames running (not just for
    // the frame a layer changed in) gets a picture in place of the one shown least
    // recently.
    void prepareGroup(const DrawList& list, TextureSource& source, const Affine2& toPixels) {
        shown = nullptr;
        const std::optional<CommandRun> moved =
            lastPainted.empty() ? std::nullopt : findMovedTogether(lastPainted, list, toPixels);
        const bool settled = moved && moved == lastMoved;
        lastMoved = moved;
        for (size_t k = 0; k < groups.size(); ++k) {
            const Group& g = groups[k];
            if (!g.valid || (settled && moved->count > g.run.count)) continue;
            if (!(g.toPixels == toPixels) || !spritesOf(list, g.run)) continue;
            const std::optional<Affine2> motion = commonMotion(g.drawn, runSprites, toPixels);
            const std::optional<Affine2> back = motion ? motion->inverse() : std::nullopt;
            if (!back) continue;
            groupToPicture = outputToPicture(g) * *back;
            if (k != 0) std::swap(groups[0], groups[k]);
            shown = &groups[0];
            return;
        }
        if (!settled || !spritesOf(list, *moved)) return;
        std::swap(groups[0], groups[1]);
        if (!buildGroup(groups[0], *moved, toPixels, source)) {
            groups[0].release();
            return;
        }
        groupToPicture = outputToPicture(groups[0]);
        shown = &groups[0];
    }

    // Output pixels to the picture's texels, with the run where it was drawn.
    static Affine2 outputToPicture(const Group& group) {
        return Affine2::translate(static_cast<float>(-group.originX), static_cast<float>(-group.originY)) *
               Affine2::scale(static_cast<float>(kGroupFiner));
    }

    // Draws runSprites into the group's picture, kGroupFiner texels to an output
    // pixel each way, with a clear texel all round. Only for a run well inside the
    // canvas: what lies outside it is never drawn.
    bool buildGroup(Group& group, const CommandRun& run, const Affine2& toPixels, TextureSource& source) {
        PixelRect box{clipX1, clipY1, clipX0, clipY0};
        for (const SpriteCmd& s : runSprites) {
            const PixelRect r = heldBounds(s, toPixels, source);
            if (r.empty()) continue;
            box = {std::min(box.x0, r.x0), std::min(box.y0, r.y0), std::max(box.x1, r.x1), std::max(box.y1, r.y1)};
        }
        constexpr int kInside = 2;
        if (box.empty() || box.x0 < clipX0 + kInside || box.y0 < clipY0 + kInside || box.x1 > clipX1 - kInside ||
            box.y1 > clipY1 - kInside) {
            return false;
        }
        const int w = (box.x1 - box.x0) * kGroupFiner + 2, h = (box.y1 - box.y0) * kGroupFiner + 2;
        if (!surfaceOfSize(group.surface, CAIRO_FORMAT_ARGB32, w, h) ||
            !surfaceOfSize(groupScratch, CAIRO_FORMAT_A8, w, h)) {
            return false;
        }
        group.originX = box.x0 * kGroupFiner - 1, group.originY = box.y0 * kGroupFiner - 1;
        cairo_t* gcr = cairo_create(group.surface);
        cairo_set_operator(gcr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(gcr);
        cairo_set_operator(gcr, CAIRO_OPERATOR_OVER);
        const int saved[4] = {clipX0, clipY0, clipX1, clipY1};
        clipX0 = 0, clipY0 = 0, clipX1 = w, clipY1 = h;  // masks are cut to the picture
        std::swap(scratch, groupScratch);
        const Affine2 shifted = outputToPicture(group) * toPixels;
        for (const SpriteCmd& s : runSprites) drawSprite(gcr, s, shifted, source, kGroupFiner);
        std::swap(scratch, groupScratch);
        clipX0 = saved[0], clipY0 = saved[1], clipX1 = saved[2], clipY1 = saved[3];
        cairo_destroy(gcr);
        cairo_surface_flush(group.surface);
        const auto* words = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(group.surface));
        findInkRows(words, w, h, cairo_image_surface_get_stride(group.surface) / 4, group.rows);
        group.run = run;
        group.drawn = runSprites;
        group.toPixels = toPixels;
        group.valid = true;
        return true;
    }

    // Keeps `surface` at w x h of `format`, made anew if need be; false when out of memory.
    static bool surfaceOfSize(cairo_surface_t*& surface, cairo_format_t format, int w, int h) {
        if (surface && (cairo_image_surface_get_width(surface) != w || cairo_image_surface_get_height(surface) != h)) {
            cairo_surface_destroy(surface);
            surface = nullptr;
        }
        if (!surface) surface = cairo_image_surface_create(format, w, h);
        if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) return true;
        cairo_surface_destroy(surface);
        surface = nullptr;
        return false;
    }

    // The group's picture, moved as this frame's run is, inside the canvas (and `box`).
    void drawGroup(cairo_t* cr, const PixelRect* box) {
        cairo_surface_t* out = cairo_get_target(cr);
        cairo_surface_flush(out);
        const int w = cairo_image_surface_get_width(out), h = cairo_image_surface_get_height(out);
        PixelRect clip = PixelRect{clipX0, clipY0, clipX1, clipY1}.within({0, 0, w, h});
        if (box) clip = clip.within(*box);
        if (clip.empty()) return;
        const InkPicture picture{reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(shown->surface)),
                                 cairo_image_surface_get_width(shown->surface),
                                 cairo_image_surface_get_height(shown->surface),
                                 cairo_image_surface_get_stride(shown->surface) / 4, shown->rows};
        blitTransformed(picture, groupToPicture, reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(out)),
                        cairo_image_surface_get_stride(out) / 4, clip);
        cairo_surface_mark_dirty_rectangle(out, clip.x0, clip.y0, clip.x1 - clip.x0, clip.y1 - clip.y0);
    }

    // Whether the first command touching `box` is a sprite that paints every pixel
    // of it opaque: axis-aligned, whole, untranslucent, over the box with a pixel to
    // spare for its bilinear edge.
    bool coveredFirst(const DrawList& list, const Affine2& toPixels, const PixelRect& box) {
        const std::span<const DrawCmd> commands = list.commands();
        for (size_t i = 0; i < commands.size(); ++i) {
            if (!onlyBounds[i].overlaps(box)) continue;
            if (commands[i].kind != DrawKind::Sprite || (shown && i >= shown->run.first)) return false;
            const SpriteCmd& s = list.sprite(commands[i]);
            const Affine2 m = toPixels * s.transform;
            if (s.color.a != 255 || !(s.fill == FillMethod::Simple || s.fillAmount >= 1) || m.b != 0 || m.c != 0 ||
                (s.texture && !textures.opaque(s.texture))) {
                return false;
            }
            const double hw = std::fabs(static_cast<double>(m.a * s.width)) / 2;
            const double hh = std::fabs(static_cast<double>(m.d * s.height)) / 2;
            const double cx = static_cast<double>(m.tx), cy = static_cast<double>(m.ty);
            return cx - hw <= box.x0 - 1 && cx + hw >= box.x1 + 1 && cy - hh <= box.y0 - 1 && cy + hh >= box.y1 + 1;
        }
        return false;
    }

    // Bars, clear colour and the commands (those touching `box`, when given) under cr's clip.
    void paintWithin(cairo_t* cr, const DrawList& list, TextureSource& source, const Affine2& toPixels,
                     const PixelRect* box) {
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        // The bars; inside the canvas the clear colour replaces them anyway.
        const bool inside = box && box->x0 >= clipX0 && box->y0 >= clipY0 && box->x1 <= clipX1 && box->y1 <= clipY1;
        if (!inside) {
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_paint(cr);
        }
        cairo_rectangle(cr, clipX0, clipY0, clipX1 - clipX0, clipY1 - clipY0);
        cairo_clip_preserve(cr);
        // The clear colour, unless the box's first sprite covers all of it opaquely
        // (a backdrop): it would replace every pixel of it.
        if (inside && coveredFirst(list, toPixels, *box)) {
            cairo_new_path(cr);
        } else {
            setSourceColor(cr, list.clear);
            cairo_fill(cr);
        }
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);

        const std::span<const DrawCmd> commands = list.commands();
        for (size_t i = 0; i < commands.size(); ++i) {
            const DrawCmd cmd = commands[i];
            if (shown && i == shown->run.first) {
                drawGroup(cr, box);
                i += shown->run.count - 1;
                continue;
            }
            if (box) {
                if (!onlyBounds[i].overlaps(*box)) continue;
            }
            if (cmd.kind == DrawKind::Sprite) {
                drawSprite(cr, list.sprite(cmd), toPixels, source);
            } else {
                const TextCmd& t = list.text(cmd);
                drawText(cr, t, list.textOf(t), toPixels);
            }
        }
        cairo_restore(cr);
    }

    // `finer`: how many of this target's pixels make one output pixel; the copy and
    // the way it is drawn are chosen for the sprite's size in output pixels.
    void drawSprite(cairo_t* cr, const SpriteCmd& s, const Affine2& toPixels, TextureSource& source,
                    double finer = 1) {
        if (s.color.a == 0) return;
        const Affine2 m = toPixels * s.transform;
        if (!usable(m)) return;
        const FillPolygon poly = fillPolygon(s);
        if (poly.count == 0) return;

        setMatrix(cr, m);
        if (!s.texture) {
            setSourceColor(cr, s.color);
            appendPolygon(cr, poly);
            cairo_fill(cr);
            return;
        }
        int imageW = 0, imageH = 0;
        if (!source.size(s.texture, imageW, imageH) || imageW <= 0 || imageH <= 0) return;

        // Local space to texel space: the rect's top-left corner is texel (0,0).
        const double texelW = static_cast<double>(s.width) / imageW;
        const double texelH = static_cast<double>(s.height) / imageH;
        cairo_matrix_t texel;
        cairo_matrix_init(&texel, 1 / texelW, 0, 0, -1 / texelH, imageW / 2.0, imageH / 2.0);

        // A texel at most about one output pixel wide: paint the transformed
        // image directly, its bilinear edge doubles as antialiasing, and it is
        // much faster than filling a path. Larger texels would smear the edge,
        // so those sprites are cut to their exact shape from an edge-padded image.
        const double texelPixelsX = std::hypot(static_cast<double>(m.a), static_cast<double>(m.b)) * texelW / finer;
        const double texelPixelsY = std::hypot(static_cast<double>(m.c), static_cast<double>(m.d)) * texelH / finer;
        const bool magnified = texelPixelsX > 1.25 || texelPixelsY > 1.25;
        const double alpha = s.color.a / 255.0;
        const bool whole = s.fill == FillMethod::Simple || s.fillAmount >= 1;

        const int shrink = copyShrinkFor(std::max(texelPixelsX, texelPixelsY));
        CairoTextureCache::Copy copy = textures.find(s.texture, s.color, shrink);
        if (!copy.pattern) {
            const Image* image = source.pixels(s.texture);
            if (!image) return;
            copy = textures.make(s.texture, *image, s.color, shrink);
            source.copied(s.texture);
        }
        cairo_pattern_t* pattern = copy.pattern;
        if (!pattern) return;
        const cairo_matrix_t shifted = fromCorner(texel, copy);
        cairo_pattern_set_matrix(pattern, &shifted);
        cairo_pattern_set_extend(pattern, magnified ? CAIRO_EXTEND_PAD : CAIRO_EXTEND_NONE);
        cairo_set_source(cr, pattern);

        if (whole && !magnified) {
            cairo_paint_with_alpha(cr, alpha);
        } else if (m.b == 0 && m.c == 0 && poly.count == 4 && s.color.a == 255) {
            appendPolygon(cr, poly);  // axis-aligned boxes are cheap to fill
            cairo_fill(cr);
        } else {
            drawThroughMask(cr, m, poly, alpha);
        }
    }

    // Texel space of the image to that of a copy holding its part from (x0, y0):
    // a shift by whole texels, which moves no sample, then a scale down to the
    // copy's coarser texels where it averages them.
    static cairo_matrix_t fromCorner(const cairo_matrix_t& texel, const CairoTextureCache::Copy& copy) {
        cairo_matrix_t m = texel;
        m.x0 -= copy.x0;
        m.y0 -= copy.y0;
        if (copy.shrink != 1) {
            const double k = 1.0 / copy.shrink;
            m.xx *= k, m.xy *= k, m.x0 *= k;
            m.yx *= k, m.yy *= k, m.y0 *= k;
        }
        return m;
    }

    // Cairo fills a rotated path with an image source one row at a time, which
    // is slow; rasterising the shape into an alpha mask first lets the image be
    // composited in one pass. The source must already be set on cr.
    void drawThroughMask(cairo_t* cr, const Affine2& m, const FillPolygon& poly, double alpha) {
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (int i = 0; i < poly.count; ++i) {
            const Vec2 p = m.apply(poly.points[static_cast<size_t>(i)]);
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
        const int bx0 = std::max(clipX0, static_cast<int>(std::floor(x0)));
        const int by0 = std::max(clipY0, static_cast<int>(std::floor(y0)));
        const int bx1 = std::min(clipX1, static_cast<int>(std::ceil(x1)));
        const int by1 = std::min(clipY1, static_cast<int>(std::ceil(y1)));
        if (bx1 <= bx0 || by1 <= by0) return;

        cairo_t* mcr = cairo_create(scratch);
        cairo_rectangle(mcr, 0, 0, bx1 - bx0, by1 - by0);
        cairo_clip(mcr);
        cairo_set_operator(mcr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(mcr);
        cairo_set_operator(mcr, CAIRO_OPERATOR_SOURCE);
        setMatrix(mcr, Affine2::translate(static_cast<float>(-bx0), static_cast<float>(-by0)) * m);
        appendPolygon(mcr, poly);
        cairo_set_source_rgba(mcr, 0, 0, 0, alpha);
        cairo_fill(mcr);
        cairo_destroy(mcr);

        cairo_save(cr);
        cairo_identity_matrix(cr);  // the source stays locked to the sprite's space
        cairo_rectangle(cr, bx0, by0, bx1 - bx0, by1 - by0);
        cairo_clip(cr);
        cairo_mask_surface(cr, scratch, bx0, by0);
        cairo_restore(cr);
    }

    void drawText(cairo_t* cr, const TextCmd& t, std::string_view str, const Affine2& toPixels) {
        if (t.color.a == 0) return;
        const Affine2 m = toPixels * t.transform;
        if (!usable(m)) return;
        setMatrix(cr, m);
        text.draw(cr, t, str);
    }

    void readBack(cairo_surface_t* surface, Image& out) {
        cairo_surface_flush(surface);
        const unsigned char* rows = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        uint8_t* dst = out.pixels.data();
        for (int y = 0; y < out.height; ++y) {
            const unsigned char* row = rows + static_cast<size_t>(y) * static_cast<size_t>(stride);
            for (int x = 0; x < out.width; ++x, dst += 4) {
                uint32_t word;
                std::memcpy(&word, row + static_cast<size_t>(x) * 4, 4);
                const uint32_t a = word >> 24, r = (word >> 16) & 0xFF, g = (word >> 8) & 0xFF, b = word & 0xFF;
                if (a == 255) {
                    dst[0] = static_cast<uint8_t>(r), dst[1] = static_cast<uint8_t>(g), dst[2] = static_cast<uint8_t>(b);
                } else if (a == 0) {
                    dst[0] = dst[1] = dst[2] = 0;
                } else {
                    dst[0] = unpremultiply(r, a), dst[1] = unpremultiply(g, a), dst[2] = unpremultiply(b, a);
                }
                dst[3] = static_cast<uint8_t>(a);
            }
        }
    }
};

SoftwareRenderer::SoftwareRenderer() : impl_(std::make_unique<Impl>()) {}
SoftwareRenderer::~SoftwareRenderer() = default;

Image SoftwareRenderer::render(const DrawList& list, TextureSource& textures, int outWidth, int outHeight) {
    Image out;
    renderInto(list, textures, outWidth, outHeight, out);
    return out;
}

void SoftwareRenderer::renderInto(const DrawList& list, TextureSource& textures, int outWidth, int outHeight,
                                  Image& out) {
    if (outWidth <= 0 || outHeight <= 0) {
        out = Image();
        return;
    }
    cairo_surface_t* surface = impl_->targetOfSize(outWidth, outHeight);
    if (!impl_->paint(surface, list, textures)) {
        impl_->dropSurfaces();  // too large for memory: no picture rather than a crash
        out = Image();
        return;
    }
    out.width = outWidth;
    out.height = outHeight;
    out.pixels.resize(static_cast<size_t>(outWidth) * static_cast<size_t>(outHeight) * 4);
    impl_->readBack(surface, out);
}

bool SoftwareRenderer::renderIntoXrgb(const DrawList& list, TextureSource& textures, int width, int height,
                                      void* pixels, int strideBytes) {
    return drawXrgb(list, textures, width, height, pixels, strideBytes);
}

bool SoftwareRenderer::redrawIntoXrgb(const DrawList& list, TextureSource& textures, int width, int height,
                                      void* pixels, int strideBytes, std::span<const PixelRect> rects) {
    std::vector<PixelRect> boxes;
    boxes.reserve(rects.size());
    for (const PixelRect& r : rects) {
        const PixelRect box{std::max(r.x0, 0), std::max(r.y0, 0), std::min(r.x1, width), std::min(r.y1, height)};
        if (!box.empty()) boxes.push_back(box);
    }
    if (boxes.empty()) return width > 0 && height > 0 && pixels;
    impl_->only = &boxes;
    const bool ok = drawXrgb(list, textures, width, height, pixels, strideBytes);
    impl_->only = nullptr;
    return ok;
}

void SoftwareRenderer::commandBounds(const DrawList& list, int width, int height, std::vector<PixelRect>& out,
                                     TextureSource* textures) {
    out.clear();
    out.reserve(list.size());
    const Affine2 toPixels = CanvasFit::forOutput(width, height).sceneToPixels();
    for (const DrawCmd cmd : list.commands()) out.push_back(impl_->bounds(list, cmd, toPixels, textures));
}

bool SoftwareRenderer::drawXrgb(const DrawList& list, TextureSource& textures, int width, int height, void* pixels,
                                int strideBytes) {
    if (width <= 0 || height <= 0 || !pixels ||
        strideBytes < cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width)) {
        return false;
    }
    cairo_surface_t* surface = cairo_image_surface_create_for_data(static_cast<unsigned char*>(pixels),
                                                                   CAIRO_FORMAT_RGB24, width, height, strideBytes);
    impl_->scratchOfSize(width, height);
    const bool ok = impl_->paint(surface, list, textures);
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    return ok;
}

// The copy is made from the rows as they are decoded: a worker holds the copy being
// made, not the whole image as well.
TexturePreparation SoftwareRenderer::preparationFor(int outWidth, int outHeight) {
    return [outWidth, outHeight](const std::filesystem::path& file, float texelSize,
                                 std::string& error) -> std::optional<PreparedTexture> {
        const int shrink = copyShrinkAt(outWidth, outHeight, texelSize);
        std::optional<PreparedCopyBuilder> copy;
        if (!readPngRows(file, [&](int width, int height) { copy.emplace(width, height, shrink); },
                         [&](const uint8_t* row) { copy->add(row); }, &error))
            return std::nullopt;
        return PreparedTexture{copy->finish(), {}};
    };
}

int SoftwareRenderer::copyShrinkAt(int outWidth, int outHeight, float texelSize) {
    return copyShrinkFor(static_cast<double>(CanvasFit::forOutput(outWidth, outHeight).scale) * static_cast<double>(texelSize));
}

void SoftwareRenderer::adopt(const void* texture, PreparedCopy&& copy) { impl_->textures.adopt(texture, std::move(copy)); }
bool SoftwareRenderer::holds(const void* texture) const { return impl_->textures.holds(texture); }
bool SoftwareRenderer::holds(const void* texture, int shrink) const { return impl_->textures.holds(texture, shrink); }
// Pictures of layers that are let go go with them (a scene handed over).
void SoftwareRenderer::keepOnly(const std::function<bool(const void*)>& keep) {
    impl_->textures.keepOnly(keep);
    for (auto& g : impl_->groups) {
        if (std::any_of(g.drawn.begin(), g.drawn.end(), [&](const SpriteCmd& s) { return !keep(s.texture); }))
            g.release();
    }
}
void SoftwareRenderer::forget(const void* texture) {
    impl_->textures.forget(texture);
    for (auto& g : impl_->groups) {
        if (std::any_of(g.drawn.begin(), g.drawn.end(), [&](const SpriteCmd& s) { return s.texture == texture; }))
            g.valid = false;
    }
}
void SoftwareRenderer::forgetAll() {
    impl_->textures.clear();
    for (auto& g : impl_->groups) g.valid = false;
}
bool SoftwareRenderer::drewGroupPicture() const { return impl_->shown != nullptr; }
void SoftwareRenderer::cacheMovingGroups(bool on) {
    impl_->cacheGroups = on;
    for (auto& g : impl_->groups) g.release();
    impl_->lastPainted.clearCommands();
    impl_->lastMoved.reset();
}
size_t SoftwareRenderer::cachedTextureCount() const { return impl_->textures.textureCount(); }

}  // namespace engine
