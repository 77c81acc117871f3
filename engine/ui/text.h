#pragma once
// A line (or box) of text centred vertically in the object's rect.
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/draw_list.h"
#include "engine/ui/ui_enum_fields.h"

namespace engine {

class Text : public Component {
 public:
  // What is drawn, written through the setters (they tell the draw list).
  const std::string& text() const { return text_; }
  float fontSize() const { return fontSize_; }
  const Color& color() const { return color_; }
  TextAlign alignment() const { return alignment_; }
  bool bold() const { return bold_; }
  void setText(std::string_view t) {  // keeps the string's memory
    if (t == text_) return;
    text_.assign(t);
    noteDrawnChange();
  }
  void setFontSize(float s) { setDrawn(fontSize_, s); }
  void setColor(Color c) { setDrawn(color_, c); }
  void setAlpha(float a) { setColor({color_.r, color_.g, color_.b, a}); }
  void setAlignment(TextAlign a) { setDrawn(alignment_, a); }
  void setBold(bool b) { setDrawn(bold_, b); }

  static void describe(TypeBuilder<Text>& t) {
    t.field("text", &Text::text_)
        .field("fontSize", &Text::fontSize_)
        .field("color", &Text::color_)
        .field("alignment", &Text::alignment_)
        .field("bold", &Text::bold_);
  }

 private:
  std::string text_;
  float fontSize_ = 48;
  Color color_{};
  TextAlign alignment_ = TextAlign::Center;
  bool bold_ = false;
};

}  // namespace engine
