/*
 * Keeps looks in numbered slots: the look's text in the preferences, its thumbnail as a PNG in the
 * persistent data folder. SaveLook captures and encodes the worn look, draws the character alone
 * and refreshes the slot; WearLook decodes the text for the current level, records the undo step
 * and puts the look on. showSlot is the one place that drops a damaged slot, so WearLook sends a
 * failed decode there. Slots count from 1, while the picture and label lists count from 0.
 */
#include "game/looks/saved_looks.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/runtime.h"
#include "engine/device/picture_file.h"
#include "engine/log/log.h"
#include "engine/script/frame_picture.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/effects/model_idle.h"
#include "game/level/dress_up.h"
#include "game/looks/look_codec.h"
#include "game/looks/wardrobe_undo.h"

namespace game {

DRESSUP_COMPONENT(SavedLooks, "SavedLooks")

namespace {

constexpr const char* kThumbnailFolder = "SavedLooks";
// Thumbnails are drawn at a fifth of the canvas (the model is about 210 pixels tall
// then), then cut to a fixed frame around the character.
constexpr int kDrawWidth = 216, kDrawHeight = 384;
constexpr int kThumbWidth = 150, kThumbHeight = 240;

bool validSlot(int slot) { return slot >= 1 && slot <= SavedLooks::kSlots; }

std::string joined(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : ", ") + w;
  return out;
}

// The thumbnail's frame of `picture`, centred on what is drawn (alpha above 0).
engine::Image cutToDrawing(const engine::Image& picture) {
  // The box starts inside out, so the first drawn pixel sets all four sides, and x1 still at -1
  // means nothing was drawn; the cut then centres on the picture's middle.
  int x0 = picture.width, y0 = picture.height, x1 = -1, y1 = -1;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      if (picture.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) + static_cast<std::size_t>(x)) * 4 + 3] > 0) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
  if (x1 < 0) x0 = x1 = picture.width / 2, y0 = y1 = picture.height / 2;
  const int w = std::min(picture.width, kThumbWidth), h = std::min(picture.height, kThumbHeight);
  // Centres the frame on the box and clamps it into the picture. In a picture 216 wide, a drawing
  // from 60 to 159 gives 109 - 75 = 34, while one from 0 to 59 gives 29 - 75 = -46 and so 0. The
  // upper limit can't go negative, because w is at most the picture's width.
  const int left = std::clamp((x0 + x1) / 2 - w / 2, 0, picture.width - w);
  const int top = std::clamp((y0 + y1) / 2 - h / 2, 0, picture.height - h);
  engine::Image cut;
  cut.width = w;
  cut.height = h;
  cut.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  for (int y = 0; y < h; ++y)
    std::copy_n(&picture.pixels[(static_cast<std::size_t>(top + y) * static_cast<std::size_t>(picture.width) + static_cast<std::size_t>(left)) * 4],
                static_cast<std::size_t>(w) * 4, &cut.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 4]);
  return cut;
}

}  // namespace

void SavedLooks::describe(engine::TypeBuilder<SavedLooks>& t) {
  t.field("LooksPanel", &SavedLooks::LooksPanel)
      .field("SlotPictures", &SavedLooks::SlotPictures)
      .field("SlotLabels", &SavedLooks::SlotLabels)
      .field("Message", &SavedLooks::Message)
      .field("Character", &SavedLooks::Character)
      .op("OpenLooks", &SavedLooks::OpenLooks)
      .op("CloseLooks", &SavedLooks::CloseLooks)
      .op("SaveLook", &SavedLooks::SaveLook)
      .op("WearLook", &SavedLooks::WearLook);
}

// Saved looks are found again by this key and by the file name below, so changing either form
// leaves the existing ones behind.
std::string SavedLooks::slotKey(int slot) { return "SavedLook" + std::to_string(slot); }

std::string SavedLooks::thumbnailFile(int slot) const {
  return (runtime().device().persistentDataPath() / kThumbnailFolder / ("look" + std::to_string(slot) + ".png")).string();
}

void SavedLooks::OpenLooks() {
  if (DressUp* level = DressUp::current()) level->SoundsPlay();
  // Said before the slots are shown, so that showSlot's notice of a dropped look replaces it.
  tell("Save the look you wear, or wear a saved one.");
  for (int slot = 1; slot <= kSlots; ++slot) showSlot(slot);
  if (engine::SceneObject* panel = LooksPanel.get()) panel->setActive(true);
}

void SavedLooks::CloseLooks() {
  if (DressUp* level = DressUp::current()) level->SoundsPlay();
  if (engine::SceneObject* panel = LooksPanel.get()) panel->setActive(false);
}

// A slot shows its thumbnail and its name; an empty or dropped one says so.
void SavedLooks::showSlot(int slot) {
  const std::size_t i = static_cast<std::size_t>(slot - 1);
  engine::PreferenceStore& prefs = runtime().prefs();
  const std::string key = slotKey(slot);
  bool filled = prefs.hasKey(key);
  if (filled) {
    DressUp* level = DressUp::current();
    // Decoded only to test the text. Without a current level it can't be tested, so the slot is
    // kept and shown as filled.
    const looks::DecodedLook decoded =
        level ? looks::decodeLook(*level, prefs.getString(key), looks::captureLook(*level)) : looks::DecodedLook{};
    if (level && !decoded.look) {
      engine::log().warning("saved look " + std::to_string(slot) + " is damaged (" + decoded.problem + "): dropped");
      prefs.deleteKey(key);
      // The error_code form reports a failure instead of throwing, so a slot saved without a
      // thumbnail can be dropped too.
      std::error_code ec;
      std::filesystem::remove(thumbnailFile(slot), ec);
      tell("Look " + std::to_string(slot) + " was damaged and has been dropped.");
      filled = false;
    }
  }
  if (i < SlotLabels.size())
    if (engine::Text* label = SlotLabels[i].get()) label->setText(filled ? "Look " + std::to_string(slot) : "Empty");
  if (i < SlotPictures.size())
    if (engine::UiImage* picture = SlotPictures[i].get()) {
      std::error_code ec;
      const bool drawn = filled && std::filesystem::is_regular_file(thumbnailFile(slot), ec);
      picture->setSprite(drawn ? runtime().resources().spriteFromFile(thumbnailFile(slot)) : nullptr);
      picture->setEnabled(drawn && picture->sprite());
    }
}

void SavedLooks::SaveLook(int slot) {
  DressUp* level = DressUp::current();
  if (!level || !validSlot(slot)) return;
  level->SoundsPlay();
  runtime().prefs().setString(slotKey(slot), looks::encodeLook(*level, looks::captureLook(*level)));
  // The thumbnail is written before showSlot loads it, and the message comes last so that it
  // stands.
  drawThumbnail(slot);
  showSlot(slot);
  tell("Look " + std::to_string(slot) + " saved.");
}

void SavedLooks::drawThumbnail(int slot) {
  engine::SceneObject* character = Character.get();
  if (!character) return;
  // The lambda ends the life of `still` as soon as the picture is drawn, before it is cut and
  // written.
  const engine::Image picture = [&] {
    const IdleAtRest still(*character);
    return engine::renderObjectAlone(runtime(), *character, kDrawWidth, kDrawHeight);
  }();
  if (picture.width == 0) return;  // no renderer: the slot keeps its name only
  std::string error;
  if (!engine::writeTransparentPictureFile(thumbnailFile(slot), cutToDrawing(picture), error))
    engine::log().warning("the thumbnail of look " + std::to_string(slot) + " was not saved: " + error);
}

void SavedLooks::WearLook(int slot) {
  DressUp* level = DressUp::current();
  if (!level || !validSlot(slot)) return;
  engine::PreferenceStore& prefs = runtime().prefs();
  if (!prefs.hasKey(slotKey(slot))) {
    level->SoundsPlay();
    tell("Look " + std::to_string(slot) + " is empty: save a look there first.");
    return;
  }
  const looks::DecodedLook decoded = looks::decodeLook(*level, prefs.getString(slotKey(slot)), looks::captureLook(*level));
  if (!decoded.look) {
    showSlot(slot);  // drops it with the warning
    return;
  }
  // Has to come before putOnLook, since undo needs the look that is about to be replaced. An empty
  // or damaged slot has returned by now and adds no undo step.
  if (WardrobeUndo* undo = WardrobeUndo::instance()) undo->recordBefore(*level);
  const std::vector<std::string> locked = putOnLook(*level, *decoded.look);
  // putOnLook reports the locked items and the decoding the missing ones, giving for example "Look
  // 2 is on. Locked here, left off: dress 5."
  std::string text = "Look " + std::to_string(slot) + " is on.";
  if (!locked.empty()) text += " Locked here, left off: " + joined(locked) + ".";
  if (!decoded.missing.empty()) text += " Not in this level: " + joined(decoded.missing) + ".";
  engine::log().info(text);
  tell(text);
  if (engine::SceneObject* panel = LooksPanel.get()) panel->setActive(false);
  runtime().device().showToast(text, !locked.empty() || !decoded.missing.empty());
}

void SavedLooks::tell(const std::string& text) {
  if (engine::Text* message = Message.get()) message->setText(text);
}

}  // namespace game
