#include "engine/ui/collect_draw_list.h"

#include "engine/ui/object_draw_commands.h"
#include "engine/ui/paint_order.h"

namespace engine {
namespace {

PaintOrder& sharedOrder() {
  static PaintOrder order;  // its buffers are reused frame after frame
  return order;
}

}  // namespace

void collectDrawList(Runtime& rt, DrawList& out) {
  out.clearCommands();
  sharedOrder().run(rt, [&out](SceneObject& o, const Affine2& world, const UiParts& parts) {
    addObjectCommands(out, o, world, drawnPartsOf(parts));
  });
}

DrawList collectDrawList(Runtime& rt) {
  static DrawList scratch;  // grown once; the copy below is sized exactly
  collectDrawList(rt, scratch);
  return scratch;
}

}  // namespace engine
