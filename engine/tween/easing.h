#pragma once
// Easing curves: pure functions mapping progress t in [0,1] to eased progress.
// Every curve starts at 0 and ends at 1; back and elastic curves overshoot in
// between. The tween drivers only ever call applyEase().
#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InSine, OutSine, InOutSine,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
  InElastic, OutElastic, InOutElastic,
  InExpo, OutExpo, InOutExpo,
};

// t is clamped to [0,1]; f(0) = 0 and f(1) = 1 for every curve (ease_curves.h).
inline float applyEase(Ease ease, float t);

// The same curve as applyEase(ease, t) for t strictly between 0 and 1 (the caller
// handles the ends), as a function of t alone, so that a tween can pick its curve
// once instead of switching on the ease at every step.
using EaseCurve = float (*)(float t);
inline EaseCurve easeCurve(Ease ease);

// "linear", "easeOutBack", "outBack", "OutBack", "EASEINOUTSINE": letter case is
// ignored and the "ease" prefix is optional. Unknown names give nullopt.
std::optional<Ease> easeFromName(std::string_view name);

}  // namespace engine

#include "engine/tween/ease_curves.h"
