#pragma once
// A line (or box) of text centred vertically in the object's rect.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/ui/ui_enum_fields.h"

namespace engine {

class Text : public Component {
 public:
  std::string text;
  float fontSize = 48;
  Color color{};
  TextAlign alignment = TextAlign::Center;
  bool bold = false;

  static void describe(TypeBuilder<Text>& t) {
    t.field("text", &Text::text)
        .field("fontSize", &Text::fontSize)
        .field("color", &Text::color)
        .field("alignment", &Text::alignment)
        .field("bold", &Text::bold);
  }
};

}  // namespace engine
