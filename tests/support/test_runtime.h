#pragma once
// A runtime for tests: a fresh data folder per test, scenes built from lambdas.
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/core/runtime.h"
#include "engine/device/headless_device.h"

namespace testing_support {

inline std::filesystem::path freshDataDir(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / ("dressup-test-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

struct TestRuntime {
  explicit TestRuntime(const std::string& name, std::uint64_t seed = 1) {
    engine::RuntimeOptions o;
    o.dataDir = freshDataDir(name);
    o.seed = seed;
    o.logToFile = false;
    auto dev = std::make_unique<engine::HeadlessDevice>();
    device = dev.get();
    rt = std::make_unique<engine::Runtime>(o, std::move(dev));
  }
  // Registers a scene built by `build` and loads it at once.
  engine::Scene& load(const std::string& scene, std::function<void(engine::Scene&, engine::Runtime&)> build) {
    rt->scenes().add(scene, std::make_shared<engine::FunctionSceneSource>(std::move(build)));
    if (!rt->loadSceneNow(scene)) throw std::runtime_error("scene did not load: " + scene);
    return *rt->activeScene();
  }
  // The runtime's system of type T; a missing one fails the test with its name.
  template <class T>
  T& system() {
    T* s = rt->system<T>();
    if (!s) throw std::runtime_error(std::string("no such system: ") + typeid(T).name());
    return *s;
  }
  engine::Runtime& operator*() { return *rt; }
  engine::Runtime* operator->() { return rt.get(); }
  std::unique_ptr<engine::Runtime> rt;
  engine::HeadlessDevice* device = nullptr;
};

}  // namespace testing_support
