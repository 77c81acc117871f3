/*
 * Turns a Look into JSON text and back, matching sprites by resource path so that a text written
 * in one level can be read in another. encodeLook walks the tables of look_fields and writes each
 * entry under its field name. decodeLook starts from a copy of the current look, overwrites it
 * table by table, derives the hands from the skin tone and last takes off the items this level
 * lacks. The checks throw Damaged, which decodeLook catches itself, so its caller sees a problem
 * text and no look.
 */
#include "game/looks/look_codec.h"

#include <nlohmann/json.hpp>

#include "engine/core/runtime.h"
#include "engine/resources/resources.h"
#include "game/looks/look_fields.h"

namespace game::looks {
namespace {

using nlohmann::json;
// decodeLook accepts this number only. Raising it makes every text saved earlier count as damaged,
// and SavedLooks deletes a slot whose text is damaged.
constexpr int kVersion = 1;

json spriteName(const engine::Sprite* sprite) { return sprite ? json(sprite->path()) : json(nullptr); }

const engine::Sprite* findByPath(const DressUp::SpriteList& sprites, const std::string& path) {
  for (const engine::Sprite* s : sprites)
    if (s && s->path() == path) return s;
  return nullptr;
}

// The change row that puts items on `layer` (the first one: top and tie share).
const wardrobe::ChangeRow* rowOfLayer(wardrobe::ImageField layer, wardrobe::Change& change) {
  // When no row uses the layer the result is null and `change` keeps its old value, so the caller
  // must test the row first.
  for (int c = 0; c < wardrobe::kChangeCount; ++c) {
    const wardrobe::ChangeRow& row = wardrobe::changeRow(static_cast<wardrobe::Change>(c));
    if (row.layer == layer) {
      change = static_cast<wardrobe::Change>(c);
      return &row;
    }
  }
  return nullptr;
}

// The sprite of `path` among those a layer can show in this level.
const engine::Sprite* resolve(const DressUp& level, const wardrobe::ChangeRow& row, const std::string& path) {
  // The row's own list comes first; the default eye and lips sprites are tried after it, because a
  // layer can show a default with no item put on.
  if (const engine::Sprite* s = findByPath(level.*row.sprites, path)) return s;
  for (const engine::Sprite* fallback : {level.DefaultEye, level.DefaultLips})
    if (fallback && fallback->path() == path) return fallback;
  return nullptr;
}

struct Damaged {
  std::string why;
};

const json& member(const json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end()) throw Damaged{std::string("no \"") + key + "\""};
  return *it;
}

bool boolean(const json& value, const char* what) {
  if (!value.is_boolean()) throw Damaged{std::string(what) + " is not true or false"};
  return value.get<bool>();
}

}  // namespace

std::string encodeLook(const DressUp& level, const Look& look) {
  json layers = json::object(), pieces = json::object(), highlights = json::object(), flags = json::object();
  const auto layerNames = lookLayers();
  for (std::size_t i = 0; i < layerNames.size(); ++i)
    layers[layerNames[i].name] = json::array({look.layers[i].shown, spriteName(look.layers[i].sprite)});
  const auto pieceNames = lookPieces();
  for (std::size_t i = 0; i < pieceNames.size(); ++i) pieces[pieceNames[i].name] = bool(look.pieces[i]);
  const auto lists = lookHighlights();
  for (std::size_t l = 0; l < lists.size(); ++l) {
    json chosen = json::array();
    const DressUp::SpriteList& sprites = level.*spritesOfHighlights(lists[l].field);
    // Both bounds are needed, because the buttons and the sprites are separate lists that can
    // differ in length.
    for (std::size_t k = 0; k < look.highlights[l].size() && k < sprites.size(); ++k)
      if (look.highlights[l][k] && sprites[k]) chosen.push_back(sprites[k]->path());
    highlights[lists[l].name] = chosen;
  }
  const auto flagNames = lookFlags();
  for (std::size_t i = 0; i < flagNames.size(); ++i) flags[flagNames[i].name] = bool(look.flags[i]);
  return json{{"v", kVersion}, {"layers", layers}, {"pieces", pieces}, {"highlights", highlights}, {"flags", flags}}
      .dump();
}

DecodedLook decodeLook(const DressUp& level, std::string_view text, const Look& current) {
  DecodedLook out;
  // With exceptions off, bad JSON gives a discarded value, which is not an object and so is
  // reported like any other damage.
  const json doc = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  try {
    if (!doc.is_object()) throw Damaged{"not a saved look"};
    if (member(doc, "v") != kVersion) throw Damaged{"an unknown version"};
    const json& layers = member(doc, "layers");
    const json& pieces = member(doc, "pieces");
    const json& flags = member(doc, "flags");
    if (!layers.is_object() || !pieces.is_object() || !flags.is_object()) throw Damaged{"a part is not a table"};

    // Works on a copy, so the background stays that of `current`, and a throw halfway leaves
    // out.look empty.
    Look look = current;
    std::vector<wardrobe::Change> absent;
    const auto layerNames = lookLayers();
    for (std::size_t i = 0; i < layerNames.size(); ++i) {
      const json& entry = member(layers, layerNames[i].name);
      if (!entry.is_array() || entry.size() != 2 || !(entry[1].is_string() || entry[1].is_null()))
        throw Damaged{std::string("layer ") + layerNames[i].name + " is not [shown, sprite]"};
      wardrobe::Change change{};
      const wardrobe::ChangeRow* row = rowOfLayer(layerNames[i].field, change);
      // The entry's shape has been checked by now, but `shown` stays as it is in `current`.
      if (!row) continue;  // the hands follow the skin tone below
      LayerState& layer = look.layers[i];
      layer.shown = boolean(entry[0], layerNames[i].name);
      layer.sprite = nullptr;
      if (entry[1].is_string()) {
        layer.sprite = resolve(level, *row, entry[1].get<std::string>());
        // A null sprite is a valid entry. A path this level can't resolve is only noted here,
        // since the flags and highlights that takeOff works on are read further down.
        if (!layer.sprite) absent.push_back(change);
      }
    }
    const auto pieceNames = lookPieces();
    for (std::size_t i = 0; i < pieceNames.size(); ++i)
      look.pieces[i] = boolean(member(pieces, pieceNames[i].name), pieceNames[i].name);
    const auto flagNames = lookFlags();
    for (std::size_t i = 0; i < flagNames.size(); ++i)
      look.flags[i] = boolean(member(flags, flagNames[i].name), flagNames[i].name);

    // The chosen buttons, found by their items' sprites.
    const json& highlights = member(doc, "highlights");
    if (!highlights.is_object()) throw Damaged{"a part is not a table"};
    const auto lists = lookHighlights();
    for (std::size_t l = 0; l < lists.size(); ++l) {
      const json& chosen = member(highlights, lists[l].name);
      if (!chosen.is_array()) throw Damaged{std::string(lists[l].name) + " is not a list"};
      std::vector<bool>& glows = look.highlights[l];
      // Clears what `current` had lit but keeps the length, one entry per item button.
      glows.assign(glows.size(), false);
      const DressUp::SpriteList& sprites = level.*spritesOfHighlights(lists[l].field);
      for (const json& path : chosen) {
        if (!path.is_string()) throw Damaged{std::string(lists[l].name) + " holds a non-name"};
        // Goes through the whole list: every button sharing the sprite lights up, and a path found
        // nowhere is passed over.
        for (std::size_t k = 0; k < sprites.size() && k < glows.size(); ++k)
          if (sprites[k] && sprites[k]->path() == path.get<std::string>()) glows[k] = true;
      }
    }

    // Hands follow the skin tone, as a skin tone change sets them.
    int tone = 1;
    const DressUp::SpriteList& tones = level.SkinToneAssign;
    // The hand sprites count from 1: a skin tone at index 2 gives tone 3 and "hands/ch3". With no
    // match the tone stays 1.
    for (std::size_t k = 0; k < tones.size(); ++k)
      if (tones[k] == look.layers[static_cast<std::size_t>(layerIndex(&DressUp::Char))].sprite) tone = static_cast<int>(k) + 1;
    engine::Resources& resources = level.runtime().resources();
    look.layers[static_cast<std::size_t>(layerIndex(&DressUp::RightHand))].sprite =
        resources.sprite("hands/ch" + std::to_string(tone));
    look.layers[static_cast<std::size_t>(layerIndex(&DressUp::LeftHand))].sprite =
        resources.sprite("handleft/ch" + std::to_string(tone));

    // The index is -1 because no button of this level was matched to the missing item, so there is
    // no highlight to clear.
    for (wardrobe::Change change : absent) {
      takeOff(level, look, change, -1);
      out.missing.push_back(categoryWord(change));
    }
    out.look = std::move(look);
  } catch (const Damaged& d) {
    out.problem = d.why;
  } catch (const json::exception& e) {
    out.problem = e.what();
  }
  return out;
}

}  // namespace game::looks
