/*
 * Turns clip JSON into AnimationClip and back, and computes a track's value at a given time.
 * Parsing checks the shape strictly and throws FieldError at the first problem; clip-level code
 * adds the state name to errors found further down. Keys and events are sorted while loading,
 * which sampling and playback then rely on. Vectors, colors and flags share one array of four
 * floats, so a track's property decides how its values are read, interpolated and written.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <initializer_list>

#include "engine/scene/json_file.h"

namespace engine {
namespace {

struct PropertyName {
  const char* name;
  AnimProperty property;
};
// Used in both directions, by parseTrack and propertyName. A new AnimProperty needs a row here, or
// it is written as "?", which parseTrack rejects.
constexpr PropertyName kProperties[] = {
    {"localPosition", AnimProperty::LocalPosition}, {"localScale", AnimProperty::LocalScale},
    {"localEulerAngles", AnimProperty::LocalEulerAngles}, {"color", AnimProperty::Color},
    {"active", AnimProperty::Active},
};

const char* propertyName(AnimProperty p) {
  for (const auto& e : kProperties)
    if (e.property == p) return e.name;
  return "?";
}

// Rejecting unknown keys turns a misspelled optional key, such as "lop" for "loop", into an error
// instead of a silently used default.
void onlyKeys(const nlohmann::json& j, std::initializer_list<const char*> allowed, const char* what) {
  if (!j.is_object()) throw FieldError(std::string(what) + " must be an object");
  // An iterator, not a structured binding: clang 14 does not let a lambda capture a binding.
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; }))
      throw FieldError(std::string(what) + " has an unknown key '" + key + "'");
  }
}

float number(const nlohmann::json& j, const char* what) {
  if (!j.is_number()) throw FieldError(std::string(what) + " must be a number, got " + jsonPreview(j));
  return j.get<float>();
}

// Unused slots are set to 0: a flag fills only the first slot and a vector the first three. The
// default branch covers the three vector properties, so a new property that isn't a vector needs
// its own case.
AnimValue parseValue(AnimProperty p, const nlohmann::json& j, FieldResolver& r) {
  switch (p) {
    case AnimProperty::Color: {
      Color c;
      FieldTraits<Color>::set(c, j, r);
      return {c.r, c.g, c.b, c.a};
    }
    case AnimProperty::Active:
      if (!j.is_boolean()) throw FieldError("an active key must be true or false, got " + jsonPreview(j));
      return {j.get<bool>() ? 1.0f : 0.0f, 0, 0, 0};
    default: {
      Vec3 v;
      FieldTraits<Vec3>::set(v, j, r);
      return {v.x, v.y, v.z, 0};
    }
  }
}

nlohmann::json dumpValue(AnimProperty p, const AnimValue& v) {
  switch (p) {
    case AnimProperty::Color: return FieldTraits<Color>::get(Color{v[0], v[1], v[2], v[3]});
    // Uses the same 0.5 threshold as Animator::applyPose, so a flag is written as it would be
    // applied.
    case AnimProperty::Active: return v[0] >= 0.5f;
    default: return nlohmann::json::array({v[0], v[1], v[2]});
  }
}

AnimTrack parseTrack(const nlohmann::json& j, FieldResolver& r) {
  onlyKeys(j, {"path", "property", "keys"}, "a track");
  AnimTrack t;
  // Without a path the track keeps the empty string, which targets the animator's own object.
  if (j.contains("path")) {
    if (!j["path"].is_string()) throw FieldError("a track's path must be a string");
    t.path = j["path"].get<std::string>();
  }
  if (!j.contains("property") || !j["property"].is_string()) throw FieldError("a track needs a property name");
  const std::string name = j["property"].get<std::string>();
  auto it = std::find_if(std::begin(kProperties), std::end(kProperties), [&](const PropertyName& e) { return name == e.name; });
  if (it == std::end(kProperties)) throw FieldError("unknown animated property '" + name + "'");
  t.property = it->property;
  // The non-empty rule matters later: computing the clip's default length calls keys.back() on
  // each track.
  if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty())
    throw FieldError("track '" + name + "' needs a non-empty list of [time, value] keys");
  for (const auto& k : j["keys"]) {
    if (!k.is_array() || k.size() != 2) throw FieldError("a key must be [time, value], got " + jsonPreview(k));
    t.keys.push_back({number(k[0], "a key time"), parseValue(t.property, k[1], r)});
  }
  // The stable sort keeps keys with equal times in their written order, which lets two keys at one
  // time make a jump. With keys (0, 0), (0.5, 1), (0.5, 5), (1, 6), sampling rises towards 1
  // before 0.5 and gives 5 at exactly 0.5.
  std::stable_sort(t.keys.begin(), t.keys.end(), [](const AnimKey& a, const AnimKey& b) { return a.time < b.time; });
  return t;
}

AnimEvent parseEvent(const nlohmann::json& j) {
  onlyKeys(j, {"time", "operation", "arg"}, "an event");
  AnimEvent e;
  e.time = j.contains("time") ? number(j["time"], "an event time") : 0.0f;
  if (!j.contains("operation") || !j["operation"].is_string() || j["operation"].get<std::string>().empty())
    throw FieldError("an event needs an operation name");
  e.operation = j["operation"].get<std::string>();
  // An explicit null is the same as leaving "arg" out, and get() then omits it.
  if (j.contains("arg")) e.arg = j["arg"];
  return e;
}

}  // namespace

AnimValue sampleTrack(const AnimTrack& track, float time) {
  const auto& keys = track.keys;
  if (keys.empty()) return {};
  // These two early returns also guarantee that the search below finds a key that is neither the
  // first nor past the end, so both next and next - 1 can be dereferenced.
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The first key after `time`; its predecessor is at or before it.
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const AnimKey& k) { return t < k.time; });
  const AnimKey& b = *next;
  const AnimKey& a = *(next - 1);
  // Flags hold the earlier key's value until the next key is reached. The time comparison keeps
  // the division below from ever dividing by zero.
  if (track.property == AnimProperty::Active || b.time <= a.time) return a.value;
  // For keys of 1 at 0 s and 1.6 at 1 s, time 0.5 gives u = 0.5 and a value of 1.3.
  const float u = (time - a.time) / (b.time - a.time);
  AnimValue v;
  for (std::size_t i = 0; i < v.size(); ++i) v[i] = a.value[i] + (b.value[i] - a.value[i]) * u;
  return v;
}

void FieldTraits<AnimationClip>::set(AnimationClip& m, const nlohmann::json& j, FieldResolver& r) {
  onlyKeys(j, {"state", "length", "loop", "tracks", "events"}, "a clip");
  // Everything is parsed into a local clip and moved into m at the end, so a throw leaves m as it
  // was.
  AnimationClip c;
  // The state is read before the try block because the handler puts it in front of each later
  // error.
  if (!j.contains("state") || !j["state"].is_string() || j["state"].get<std::string>().empty())
    throw FieldError("a clip needs a state name");
  c.state = j["state"].get<std::string>();
  try {
    if (j.contains("loop")) {
      if (!j["loop"].is_boolean()) throw FieldError("loop must be true or false");
      c.loop = j["loop"].get<bool>();
    }
    if (j.contains("tracks")) {
      if (!j["tracks"].is_array()) throw FieldError("tracks must be a list");
      for (const auto& t : j["tracks"]) c.tracks.push_back(parseTrack(t, r));
    }
    if (j.contains("events")) {
      if (!j["events"].is_array()) throw FieldError("events must be a list");
      for (const auto& e : j["events"]) c.events.push_back(parseEvent(e));
      std::stable_sort(c.events.begin(), c.events.end(), [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
    }
    // Starting at 0 keeps the default length from going negative when all times are negative. An
    // explicit length may be shorter than the last key or event; Animator then doesn't play what
    // lies beyond it.
    float last = 0;
    for (const auto& t : c.tracks) last = std::max(last, t.keys.back().time);
    for (const auto& e : c.events) last = std::max(last, e.time);
    c.length = j.contains("length") ? number(j["length"], "length") : last;
    if (c.length < 0) throw FieldError("length must not be negative");
  } catch (const FieldError& e) {
    throw FieldError("clip '" + c.state + "': " + e.what());
  }
  m = std::move(c);
}

// The length is written even when it came from the default, so after a round trip it no longer
// follows later edits to keys or events.
nlohmann::json FieldTraits<AnimationClip>::get(const AnimationClip& m) {
  nlohmann::json tracks = nlohmann::json::array();
  for (const auto& t : m.tracks) {
    nlohmann::json keys = nlohmann::json::array();
    for (const auto& k : t.keys) keys.push_back(nlohmann::json::array({k.time, dumpValue(t.property, k.value)}));
    tracks.push_back({{"path", t.path}, {"property", propertyName(t.property)}, {"keys", keys}});
  }
  nlohmann::json events = nlohmann::json::array();
  for (const auto& e : m.events) {
    nlohmann::json ev = {{"time", e.time}, {"operation", e.operation}};
    if (!e.arg.is_null()) ev["arg"] = e.arg;
    events.push_back(ev);
  }
  return {{"state", m.state}, {"length", m.length}, {"loop", m.loop}, {"tracks", tracks}, {"events", events}};
}

}  // namespace engine
