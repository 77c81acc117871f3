#pragma once
// Where every layer lives in the 600 x 1200 character frame, and the order scenes draw them in.
#include <string_view>
#include <vector>

namespace art {

constexpr int kFrameW = 600;
constexpr int kFrameH = 1200;

struct Box {
  int x = 0, y = 0, w = 0, h = 0;
  // Centre of the box relative to the frame centre, y up (what scenes add to the root).
  double cx() const { return x + w / 2.0 - kFrameW / 2.0; }
  double cy() const { return kFrameH / 2.0 - (y + h / 2.0); }
};

// Listed back to front: the enum order is the draw order.
enum class Layer {
  Back,
  Body,
  Eyes,
  Blush,
  Lips,
  Shoes,
  Jeans,
  Skirt,
  Top,
  Dress,
  Necklace,
  Bag,
  HandRight,
  HandLeft,
  Glove,
  Bracelet,
  Bouquet,
  Earring,
  Hair,
  Glasses,
  Crown,
};

struct LayerInfo {
  Layer layer;
  std::string_view title;
  std::string_view sprites;  // human-readable list of sprite names
  Box box;
};

const std::vector<LayerInfo>& layers();
const Box& box_of(Layer layer);
// The layer a sprite name belongs to; false for names outside the character frame.
bool layer_of_sprite(std::string_view name, Layer& out);

}  // namespace art
