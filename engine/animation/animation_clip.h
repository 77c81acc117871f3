#pragma once
// Animation clips as scene data gives them, and how a track is sampled.
//
//   {"state": "CharFaceZoom", "length": 1.0, "loop": false,
//    "tracks": [{"path": "", "property": "localScale", "keys": [[0, [1,1,1]], [1.0, [1.6,1.6,1]]]},
//               {"path": "Face", "property": "active", "keys": [[0, false], [0.5, true]]}],
//    "events": [{"time": 1.0, "operation": "AfterFlip"}, {"time": 0.2, "operation": "Say", "arg": "hi"}]}
//
// "path" is relative to the animator's object ("" = the object itself). Properties:
// localPosition, localScale, localEulerAngles (vectors), color (of the target's
// Image, [r,g,b,a] bytes) and active (bool). Keys are [time, value] pairs; numbers
// interpolate linearly, bools step. "length" defaults to the last key or event time.
#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/type_info.h"

namespace engine {

enum class AnimProperty { LocalPosition, LocalScale, LocalEulerAngles, Color, Active };

using AnimValue = std::array<float, 4>;  // x,y,z / r,g,b,a / 0 or 1 for flags

struct AnimKey {
  float time = 0;
  AnimValue value{};
};

struct AnimTrack {
  std::string path;
  AnimProperty property = AnimProperty::LocalPosition;
  std::vector<AnimKey> keys;  // sorted by time, never empty
};

struct AnimEvent {
  float time = 0;
  std::string operation;
  nlohmann::json arg;  // null: the operation takes no argument
};

struct AnimationClip {
  std::string state;
  float length = 0;
  bool loop = false;
  std::vector<AnimTrack> tracks;
  std::vector<AnimEvent> events;  // sorted by time
};

// The track's value at `time`: held before the first and after the last key.
AnimValue sampleTrack(const AnimTrack& track, float time);

template <>
struct FieldTraits<AnimationClip> {
  static constexpr const char* kind = "clip";
  static constexpr bool reference = false;
  static void set(AnimationClip& m, const nlohmann::json& j, FieldResolver& r);  // throws FieldError
  static nlohmann::json get(const AnimationClip& m);
};

}  // namespace engine
