#include "engine/ui/collect_draw_list.h"

#include "engine/core/platform_view.h"
#include "engine/ui/object_draw_commands.h"
#include "engine/ui/paint_order.h"

namespace engine {
namespace {

PaintOrder& sharedOrder() {
  thread_local PaintOrder order;  // its buffers are reused frame after frame (one runtime a thread)
  return order;
}

}  // namespace

void collectDrawList(Runtime& rt, DrawList& out, FrameContent content) {
  out.clearCommands();
  const bool appOnly = content == FrameContent::AppOnly;
  sharedOrder().run(rt, [&out, appOnly](SceneObject& o, const Affine2& world, const UiParts& parts) {
    if (appOnly && inPlatformView(o)) return;
    addObjectCommands(out, o, world, drawnPartsOf(parts));
  });
}

DrawList collectDrawList(Runtime& rt, FrameContent content) {
  thread_local DrawList scratch;  // grown once; the copy below is sized exactly
  collectDrawList(rt, scratch, content);
  return scratch;
}

}  // namespace engine
