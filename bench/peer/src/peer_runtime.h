#pragma once
// The runtime of the comparison workload: standard systems, the workload's own
// content folder (scenes, templates, sprites) and its one scene, loaded.
#include <memory>
#include <string>

#include "engine/core/runtime.h"

namespace peer {

inline constexpr const char* kPeerScene = "Peer Dressup";

// nullptr with the reason when the scene does not load.
std::unique_ptr<engine::Runtime> makePeerRuntime(std::unique_ptr<engine::DeviceServices> device, std::string& error);

}  // namespace peer
