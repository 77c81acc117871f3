/*
 * Turns one object's drawn components into sprite and text commands appended to a draw list. The
 * public functions check that a component exists and is enabled, then a helper per kind fills in
 * the command. The helpers can still add nothing, so how many commands an object yields depends on
 * its present state and has to be read off the list. Nothing is kept between calls.
 */
#include "engine/ui/object_draw_commands.h"

#include <cstdint>

#include "engine/resources/resources.h"
#include "engine/ui/paint_order.h"
#include "engine/ui/particle_system.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text.h"
#include "engine/ui/text_scale.h"
#include "engine/ui/ui_image.h"

namespace engine {
namespace {

// Same rounding as Color::toByte (halves away from zero), without the library call.
std::uint8_t byteOf(float v) {
  // Clamping first keeps the cast within a byte; adding 0.5 and truncating then rounds, so 0.5
  // becomes 127.5 + 0.5 = 128.
  const float c = v < 0 ? 0 : (v > 1 ? 1 : v);
  return static_cast<std::uint8_t>(c * 255.0f + 0.5f);
}

Rgba8 toRgba8(const Color& c) { return {byteOf(c.r), byteOf(c.g), byteOf(c.b), byteOf(c.a)}; }

Color times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

void addImage(DrawList& out, const SceneObject& o, const Affine2& world, const UiImage& img) {
  SpriteCmd cmd;
  // The tint multiplies alpha too, so a zero in either one hides the image.
  cmd.color = toRgba8(times(img.color(), img.tint()));
  if (cmd.color.a == 0) return;
  cmd.texture = img.sprite();
  cmd.transform = world;
  cmd.width = o.size().x;
  cmd.height = o.size().y;
  // Without a sprite there is no aspect to keep, and the command takes the object's whole rect.
  if (img.preserveAspect() && img.sprite()) fitAspect(*img.sprite(), cmd.width, cmd.height);
  cmd.fill = img.fillMethod();
  cmd.fillAmount = img.fillAmount();
  cmd.fillOrigin = img.fillOrigin();
  cmd.fillClockwise = img.fillClockwise();
  out.addSprite(cmd);
}

void addText(DrawList& out, const SceneObject& o, const Affine2& world, const Text& text) {
  if (text.text().empty()) return;
  TextCmd cmd;
  cmd.color = toRgba8(text.color());
  if (cmd.color.a == 0) return;
  cmd.transform = world;
  cmd.width = o.size().x;
  cmd.height = o.size().y;
  cmd.fontSize = drawnFontSize(text, o.size());
  cmd.align = text.alignment();
  cmd.bold = text.bold();
  out.addText(cmd, text.text());
}

void addSpriteRenderer(DrawList& out, const SceneObject& o, const Affine2& world, const SpriteRenderer& r) {
  SpriteCmd cmd;
  cmd.color = toRgba8(r.color());
  if (cmd.color.a == 0) return;
  cmd.texture = r.sprite();
  cmd.transform = world;
  // The sprite's own width and height count as units here; the object's rect matters only when
  // there is no sprite.
  cmd.width = r.sprite() ? static_cast<float>(r.sprite()->width()) : o.size().x;
  cmd.height = r.sprite() ? static_cast<float>(r.sprite()->height()) : o.size().y;
  out.addSprite(cmd);
}

// Particles live in canvas coordinates: the emitter's transform does not apply.
void addParticles(DrawList& out, const ParticleSystem& ps) {
  for (const ParticleSystem::Particle& p : ps.particles()) {
    SpriteCmd cmd;
    cmd.color = toRgba8(p.color);
    // Colour and size differ from particle to particle, so an invisible one is skipped and the
    // loop goes on.
    if (cmd.color.a == 0 || p.size <= 0) continue;
    cmd.texture = ps.sprite();
    cmd.transform = Affine2::translate(p.position.x, p.position.y);
    // The rotation is the right-hand factor, so it applies before the translation and the particle
    // turns in place.
    if (p.rotation != 0.0f) cmd.transform = cmd.transform * Affine2::rotateDegrees(p.rotation);
    cmd.width = cmd.height = p.size;
    out.addSprite(cmd);
  }
}

}  // namespace

void fitAspect(const Sprite& s, float& w, float& h) {
  // An empty sprite or rect leaves w and h as they were, and keeps the divisions below away from
  // zero.
  if (s.width() <= 0 || s.height() <= 0 || w <= 0 || h <= 0) return;
  const float aspect = static_cast<float>(s.width()) / static_cast<float>(s.height());
  // Only one side ever shrinks. A 200 x 100 sprite (aspect 2) in a 100 x 100 rect keeps w and gets
  // h = 50; a square sprite in 300 x 100 gets w = 100.
  if (w / h > aspect) w = h * aspect;
  else h = w / aspect;
}

DrawnParts drawnPartsOf(const UiParts& parts) { return {parts.spriteRenderer, parts.image, parts.text, parts.particles}; }

void addPlacedCommands(DrawList& out, const SceneObject& o, const Affine2& world, const DrawnParts& parts) {
  if (parts.spriteRenderer && parts.spriteRenderer->enabled()) addSpriteRenderer(out, o, world, *parts.spriteRenderer);
  if (parts.image && parts.image->enabled()) addImage(out, o, world, *parts.image);
  if (parts.text && parts.text->enabled()) addText(out, o, world, *parts.text);
}

void addParticleCommands(DrawList& out, const DrawnParts& parts) {
  if (parts.particles && parts.particles->enabled()) addParticles(out, *parts.particles);
}

void addObjectCommands(DrawList& out, const SceneObject& o, const Affine2& world, const DrawnParts& parts) {
  addPlacedCommands(out, o, world, parts);
  addParticleCommands(out, parts);
}

}  // namespace engine
