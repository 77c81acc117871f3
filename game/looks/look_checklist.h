#pragma once
// LookChecklist: before a look is submitted or rated, a list of the categories worn
// (read from the worn flags, so a dress under a top still counts and "top" covers
// frocks and ties) and the rule that decides in this level, as the judging applies
// it. A display only: it neither stops nor changes a submission or a rating.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_object.h"

namespace engine {
class Text;
}

namespace game {

class DressUp;

struct ChecklistTexts {
  std::vector<std::string> worn;  // one line per category: "✓ Dress" or "– Shoes"
  std::string rule;     // how this level decides
  std::string verdict;  // what that rule says of this look
};
ChecklistTexts checklistFor(const DressUp& level);
// `text` broken into lines of at most `width` characters, at spaces.
std::string wrapWords(const std::string& text, std::size_t width);

class LookChecklist : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> ChecklistPanel;
  std::vector<engine::Ref<engine::Text>> WornRows;  // one per category, in checklistFor's order
  engine::Ref<engine::Text> RuleText, VerdictText;

  static void describe(engine::TypeBuilder<LookChecklist>& t);
  void OpenChecklist();
  void CloseChecklist();
};

}  // namespace game
