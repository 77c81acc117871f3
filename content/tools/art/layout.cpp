/*
 * Keeps the fixed table that gives each drawing layer its box in the character frame, and answers
 * lookups by layer or by sprite name. A name is first matched to a layer by its prefix, and that
 * layer then leads to a box. The prefixes form a separate list, so a new kind of sprite may need
 * an entry there as well as a table row.
 */
#include "layout.h"

#include <stdexcept>
#include <string>

namespace art {

// Rows follow the enum order, and the layout printout numbers them by position. The table is built
// once and lives until the program ends, so references into it stay valid.
const std::vector<LayerInfo>& layers() {
  static const std::vector<LayerInfo> table = {
      {Layer::Back, "back pieces", "back/dress1,3,7,9,10,11,16,17,18 back/frok13..15 back/top4,15,18 back/crown17", {20, 40, 560, 1150}},
      {Layer::Body, "body", "char/body1..6", {0, 0, 600, 1200}},
      {Layer::Eyes, "eyes", "char/eyes_default eyeshade/1..14", {228, 132, 144, 64}},
      {Layer::Blush, "blush", "blush/1..12", {226, 188, 148, 42}},
      {Layer::Lips, "lips", "char/lips_default lips/1..14", {274, 212, 52, 32}},
      {Layer::Shoes, "shoes", "shoes/1..16", {190, 930, 220, 256}},
      {Layer::Jeans, "jeans shorts", "char/jeans_short", {90, 440, 420, 716}},
      {Layer::Skirt, "frocks and skirts", "skirt/1..16", {90, 440, 420, 716}},
      {Layer::Top, "tops and ties", "top/1..20", {120, 256, 360, 404}},
      {Layer::Dress, "dresses", "char/default_dress dress/1..20", {90, 256, 420, 900}},
      {Layer::Necklace, "necklaces", "necklace/1..14", {220, 266, 160, 176}},
      {Layer::Bag, "bags", "bag/item1..14", {36, 636, 228, 250}},
      {Layer::HandRight, "right hand (viewer's left)", "hands/ch1..6", {112, 608, 90, 112}},
      {Layer::HandLeft, "left hand (viewer's right)", "handleft/ch1..6", {398, 608, 90, 112}},
      {Layer::Glove, "gloves", "glove/1..12", {100, 380, 400, 346}},
      {Layer::Bracelet, "bracelets", "bracelet/1..14", {124, 584, 352, 64}},
      {Layer::Bouquet, "bouquets", "bouquet/1..12", {368, 496, 176, 300}},
      {Layer::Earring, "earrings", "earring/1..14", {194, 188, 212, 96}},
      {Layer::Hair, "hair", "char/hair_default hair/1..16", {130, 10, 340, 700}},
      {Layer::Glasses, "glasses", "glasses/1..14", {204, 132, 192, 80}},
      {Layer::Crown, "crowns and tiaras", "crown/1..18", {196, 0, 208, 128}},
  };
  return table;
}

const Box& box_of(Layer layer) {
  for (const auto& info : layers())
    if (info.layer == layer) return info.box;
  // Reached when a Layer value has no row in the table, for instance after extending only the
  // enum.
  throw std::logic_error("layer without a box");
}

bool layer_of_sprite(std::string_view name, Layer& out) {
  struct Prefix {
    std::string_view prefix;
    Layer layer;
  };
  // Names under char/ belong to several layers, so they are listed one by one. No prefix here
  // begins with another, so their order doesn't affect the result.
  static constexpr Prefix kPrefixes[] = {
      {"back/", Layer::Back},          {"char/body", Layer::Body},
      {"char/eyes_default", Layer::Eyes}, {"eyeshade/", Layer::Eyes},
      {"char/eyelids", Layer::Eyes},
      {"blush/", Layer::Blush},        {"char/lips_default", Layer::Lips},
      {"lips/", Layer::Lips},          {"shoes/", Layer::Shoes},
      {"char/jeans_short", Layer::Jeans}, {"skirt/", Layer::Skirt},
      {"top/", Layer::Top},            {"char/default_dress", Layer::Dress},
      {"dress/", Layer::Dress},        {"necklace/", Layer::Necklace},
      {"bag/item", Layer::Bag},        {"hands/", Layer::HandRight},
      {"handleft/", Layer::HandLeft},  {"glove/", Layer::Glove},
      {"bracelet/", Layer::Bracelet},  {"bouquet/", Layer::Bouquet},
      {"earring/", Layer::Earring},    {"char/hair_default", Layer::Hair},
      {"hair/", Layer::Hair},          {"glasses/", Layer::Glasses},
      {"crown/", Layer::Crown},
  };
  for (const auto& p : kPrefixes) {
    // For example, hair/12 matches "hair/" and gives Layer::Hair.
    if (name.starts_with(p.prefix)) {
      out = p.layer;
      return true;
    }
  }
  // out is left untouched here, so callers must check the result before reading it.
  return false;
}

}  // namespace art
