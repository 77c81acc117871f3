/*
 * Holds only the component's registration line; its methods are inline.
 */
#include "game/flow/show_on_enable.h"

namespace game {

DRESSUP_COMPONENT(ShowOnEnable, "ShowOnEnable")

}  // namespace game
