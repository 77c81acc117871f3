#pragma once
// Finding objects, behaviours and their fields by the names scripts and debugging
// use, and describing an object's state as JSON.
//
// PATH forms: a path from the scene root ("Canvas/Panel"), an object name that is
// unique in the scene, or BEHAVIOUR.FIELD / BEHAVIOUR.FIELD[i] naming an object
// reference field of a live behaviour. BEHAVIOUR is the one live behaviour of that
// type, or PATH:BEHAVIOUR for the one on that object.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/runtime.h"

namespace engine::script {

class QueryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

SceneObject& findObject(Runtime& rt, std::string_view path);              // throws QueryError
Component& findBehaviour(Runtime& rt, std::string_view spec);             // "Type" or "PATH:Type"
// Splits "PATH:Type.NAME" or "Type.NAME" into the behaviour and the member name.
std::pair<Component*, std::string> findMember(Runtime& rt, std::string_view spec);
nlohmann::json fieldValue(const Component& c, std::string_view field);    // "Field" or "Field[i]"

nlohmann::json dumpObject(const SceneObject& o);
nlohmann::json dumpComponent(const Component& c);
// One property as dump shows it: "Transform.localScale()", "Image.color", "Button.interactable".
nlohmann::json componentProperty(const SceneObject& o, std::string_view property);

// Compares an expected value written in a script with an actual JSON value: numbers
// within 0.001, "1,2,3" against arrays, true/false, text exactly.
bool matches(const nlohmann::json& actual, std::string_view expected);

}  // namespace engine::script
