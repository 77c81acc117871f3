#include "engine/runtime_setup.h"

#include "engine/core/runtime.h"

namespace engine {

void installStandardSystems(Runtime& rt) { (void)rt; }

}  // namespace engine
