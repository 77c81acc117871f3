/*
 * Turns the worn flags of the current DressUp into display texts: a marked line per category, the
 * rule of the scene being played, and what that rule makes of the look. OpenChecklist gets all
 * three from checklistFor, which picks challengeRule in multiplayer and freeRule otherwise, then
 * wraps the rule and the verdict and shows the panel. Nothing is kept between openings, so the
 * texts hold for the moment the panel opened. The odds and scores are written out as plain text,
 * so a change in the judging has to be repeated here.
 */
#include "game/looks/look_checklist.h"

#include <algorithm>
#include <string_view>

#include "engine/core/runtime.h"
#include "engine/ui/text.h"
#include "game/level/dress_up.h"
#include "game/state/keys.h"

namespace game {

DRESSUP_COMPONENT(LookChecklist, "LookChecklist")

namespace {

struct Category {
  const char* label;
  bool DressUp::*worn;
};
// The dress and the top decide whether a look is dressed; the twelve after the
// skirt are the ones the challenge level's sure win asks of a top.
constexpr Category kCategories[] = {
    {"Dress", &DressUp::DressTrue},       {"Top, frock or tie", &DressUp::Toptrue},
    {"Skirt", &DressUp::Skirttrue},       {"Shoes", &DressUp::ShoesCheck},
    {"Necklace", &DressUp::NeclaceCheck}, {"Bracelet", &DressUp::BracletCheck},
    {"Earrings", &DressUp::EaringCheck},  {"Bag", &DressUp::BagCheck},
    {"Crown", &DressUp::CrownCheck},      {"Glasses", &DressUp::GlassesCheck},
    {"Skin tone", &DressUp::SkinCheck},   {"Blush", &DressUp::BlushCheck},
    {"Lipstick", &DressUp::LipsCheck},    {"Eye shade", &DressUp::EyeShadecheck},
    {"Hairstyle", &DressUp::Wigcheck},
};
constexpr std::size_t kRuleWidth = 40;  // characters a line of the panel's rule text holds
constexpr std::string_view kWornMark = "\u2713 ", kNotWornMark = "\u2013 ";

bool allTwelve(const DressUp& d) {
  return d.ShoesCheck && d.NeclaceCheck && d.BracletCheck && d.EaringCheck && d.BagCheck && d.CrownCheck &&
         d.GlassesCheck && d.SkinCheck && d.BlushCheck && d.LipsCheck && d.EyeShadecheck && d.Wigcheck;
}

// The branches set a verdict only for a dressed look; the last line covers both events when
// neither flag is set. In the main level a top with eleven of the twelve flags gets 7 times in 9,
// while a dress with none of them is a sure win.
void challengeRule(const DressUp& d, bool mainLevel, ChecklistTexts& out) {
  const bool dressed = d.DressTrue || d.Toptrue;
  if (mainLevel) {
    out.rule = "A dress wins for sure. A top wins for sure with all twelve of shoes, necklace, bracelet, "
               "earrings, bag, crown, glasses, skin tone, blush, lipstick, eye shade and hairstyle. "
               "Any other look with a dress or a top wins 7 times in 9.";
    if (d.DressTrue || (d.Toptrue && allTwelve(d))) out.verdict = "This look: a sure win.";
    else if (d.Toptrue) out.verdict = "This look: wins 7 times in 9.";
  } else {
    out.rule = "In this event no win is drawn for the look: the rival wins every round, whatever is worn. "
               "A dress or a top is still needed to be judged.";
    if (dressed) out.verdict = "This look: the rival wins.";
  }
  if (!dressed) out.verdict = "No dress or top yet: not judged.";
}

// Without rating the verdict is the same whether or not the look is dressed, hence the early
// return. With it, the high score needs one item from each group: a dress with earrings and a
// crown stays at 4 to 6, and adding blush makes it 8 or 9.
void freeRule(const DressUp& d, bool rated, ChecklistTexts& out) {
  const bool dressed = d.DressTrue || d.Toptrue;
  if (!rated) {
    out.rule = "In this event a finished look is not rated as a win, whatever is worn: it earns 10 to 17 coins "
               "towards the profile.";
    out.verdict = "This look: not rated as a win here.";
    return;
  }
  out.rule = "A look with a dress or a top wins. It scores 8 or 9 with a necklace, earrings or a bracelet "
             "together with a skin tone, blush, eye shade, lipstick or hairstyle; otherwise 4 to 6.";
  const bool jewel = d.NeclaceCheck || d.EaringCheck || d.BracletCheck;
  const bool beauty = d.SkinCheck || d.BlushCheck || d.EyeShadecheck || d.LipsCheck || d.Wigcheck;
  if (!dressed) out.verdict = "No dress or top yet: not a win.";
  else if (jewel && beauty) out.verdict = "This look: a win scoring 8 or 9.";
  else out.verdict = "This look: a win scoring 4 to 6.";
}

}  // namespace

std::string wrapWords(const std::string& text, std::size_t width) {
  std::string out;
  std::size_t lineLength = 0, pos = 0;
  while (pos < text.size()) {
    const std::size_t end = std::min(text.find(' ', pos), text.size());
    const std::size_t word = end - pos;
    // The 1 is the space that would join the word to the line. At width 5, "aa bb cc" gives "aa
    // bb" (2 + 1 + 2 = 5 fits) and then "cc" (5 + 1 + 2 = 8 does not). Words are not split.
    if (lineLength > 0 && lineLength + 1 + word > width) {
      out += '\n';
      lineLength = 0;
    } else if (lineLength > 0) {
      out += ' ';
      ++lineLength;
    }
    out.append(text, pos, word);
    lineLength += word;
    pos = end + 1;
  }
  return out;
}

ChecklistTexts checklistFor(const DressUp& level) {
  ChecklistTexts out;
  for (const Category& c : kCategories) out.worn.push_back(std::string(level.*c.worn ? kWornMark : kNotWornMark) + c.label);
  const std::string scene = level.runtime().activeSceneName();
  // A level outside multiplayer counts as rated when RatedMarker occurs anywhere in its scene
  // name, while the challenge compares the whole name.
  if (level.isMultiplayer()) challengeRule(level, scene == scene_names::MultiInternationalCelebrity, out);
  else freeRule(level, scene.find(scene_names::RatedMarker) != std::string::npos, out);
  return out;
}

void LookChecklist::describe(engine::TypeBuilder<LookChecklist>& t) {
  t.field("ChecklistPanel", &LookChecklist::ChecklistPanel)
      .field("WornRows", &LookChecklist::WornRows)
      .field("RuleText", &LookChecklist::RuleText)
      .field("VerdictText", &LookChecklist::VerdictText)
      .op("OpenChecklist", &LookChecklist::OpenChecklist)
      .op("CloseChecklist", &LookChecklist::CloseChecklist);
}

void LookChecklist::OpenChecklist() {
  DressUp* level = DressUp::current();
  if (!level) return;
  level->SoundsPlay();
  const ChecklistTexts texts = checklistFor(*level);
  // Stops at the shorter of the two lists, so a panel with fewer rows than categories shows the
  // first ones only.
  for (std::size_t i = 0; i < WornRows.size() && i < texts.worn.size(); ++i)
    if (engine::Text* row = WornRows[i].get()) row->setText(texts.worn[i]);
  if (engine::Text* rule = RuleText.get()) rule->setText(wrapWords(texts.rule, kRuleWidth));
  if (engine::Text* verdict = VerdictText.get()) verdict->setText(wrapWords(texts.verdict, kRuleWidth));
  if (engine::SceneObject* panel = ChecklistPanel.get()) panel->setActive(true);
}

// Works without a current level too: the panel still closes and only the sound is left out.
void LookChecklist::CloseChecklist() {
  if (DressUp* level = DressUp::current()) level->SoundsPlay();
  if (engine::SceneObject* panel = ChecklistPanel.get()) panel->setActive(false);
}

}  // namespace game
