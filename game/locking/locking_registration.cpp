// The eight event classes under their scene names.
#include "game/locking/locking_controller.h"

// Each alias is a distinct template instantiation, so each registered name gets its own type,
// constructor and describe() driven by that event's data.
DRESSUP_COMPONENT(game::Locking1, "Locking1")
DRESSUP_COMPONENT(game::Locking2, "Locking2")
DRESSUP_COMPONENT(game::Locking3, "Locking3")
DRESSUP_COMPONENT(game::Locking4, "Locking4")
DRESSUP_COMPONENT(game::Locking5, "Locking5")
DRESSUP_COMPONENT(game::Locking6, "Locking6")
DRESSUP_COMPONENT(game::Locking7, "Locking7")
DRESSUP_COMPONENT(game::Locking8, "Locking8")
