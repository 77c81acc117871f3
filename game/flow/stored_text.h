#pragma once
// StoredText: shows a stored string (a preference key named in the scene) in its
// object's Text whenever the object is shown, after `prefix`; with nothing stored it
// shows `whenEmpty`.
#include <string>

#include "engine/core/component.h"

namespace game {

class StoredText : public engine::Behaviour {
 public:
  std::string key;
  std::string prefix;
  std::string whenEmpty;

  static void describe(engine::TypeBuilder<StoredText>& t);
  void onEnable() override;
};

}  // namespace game
