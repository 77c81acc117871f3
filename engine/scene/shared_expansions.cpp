/*
 * A process-wide map behind one mutex hands out shared pointers to finished expansions; entries
 * are not removed, so they last until the process ends.
 */
#include "engine/scene/shared_expansions.h"

#include <map>
#include <mutex>

namespace engine {
namespace {

struct Shared {
  std::mutex mutex;  // taken once per scene load, never per frame
  std::map<std::string, std::shared_ptr<const SharedExpansion>, std::less<>> scenes;
};

Shared& shared() {
  static Shared s;
  return s;
}

}  // namespace

std::string sharedExpansionKey(const std::vector<std::filesystem::path>& contentDirs, const std::string& scene) {
  std::string key;
  for (const auto& d : contentDirs) key += d.string() + '\n';
  // Folders "a" and "b" with scene "s" give "a\nb\n\ns". Folder order is part of the key, so the
  // same folders listed differently do not share.
  return key + '\n' + scene;
}

std::shared_ptr<const SharedExpansion> findSharedExpansion(const std::string& key) {
  Shared& s = shared();
  std::lock_guard lock(s.mutex);
  const auto it = s.scenes.find(key);
  return it == s.scenes.end() ? nullptr : it->second;
}

void keepSharedExpansion(const std::string& key, std::shared_ptr<const SharedExpansion> expansion) {
  Shared& s = shared();
  std::lock_guard lock(s.mutex);
  s.scenes.emplace(key, std::move(expansion));
}

}  // namespace engine
