#pragma once
// The runtime of the comparison workload: standard systems, the workload's own
// content folder (scenes, templates, sprites) and its one scene, loaded.
#include <memory>
#include <string>

#include "engine/core/runtime.h"

namespace peer {

inline constexpr const char* kPeerScene = "Peer Dressup";

// The scene of a scaled workload: kPeerScene for 1, "Peer Dressup xN" (N copies of
// its busy part, content/scenes) otherwise.
std::string peerSceneName(int scale);

// nullptr with the reason when the scene does not load.
std::unique_ptr<engine::Runtime> makePeerRuntime(std::unique_ptr<engine::DeviceServices> device,
                                                 const std::string& scene, std::string& error);

}  // namespace peer
