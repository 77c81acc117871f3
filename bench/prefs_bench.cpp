/*
 * Times the preference store on a scratch file: one integer set and flushed to disk, and single
 * integer and string reads. Every benchmark builds its own fixture outside the timed loop, so
 * filling the store is not measured.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/prefs/preference_store.h"

namespace {

namespace fs = std::filesystem;

// A store shaped like a real save: ~60 keys, half ints and half strings.
struct PrefsFixture {
  fs::path dir;
  std::unique_ptr<engine::PreferenceStore> store;

  PrefsFixture() {
    std::string pattern = (fs::temp_directory_path() / "prefs_bench-XXXXXX").string();
    // mkdtemp replaces the X's inside `pattern` itself, so the string holds the real folder name
    // afterwards.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    dir = pattern;
    store = std::make_unique<engine::PreferenceStore>(dir / "prefs.json");
    for (int i = 0; i < 30; ++i) {
      store->setInt("int_key_" + std::to_string(i), i * 17);
      store->setString("string_key_" + std::to_string(i), "outfit_" + std::to_string(i) + "_selected");
    }
    store->flush();
  }
  ~PrefsFixture() {
    // The store goes first, so it is no longer using the folder when that is deleted.
    store.reset();
    fs::remove_all(dir);
  }
};

void BM_PrefsSetIntAndFlush(benchmark::State& state) {
  PrefsFixture fixture;
  int value = 0;
  for (auto _ : state) {
    // Counting up gives the key a different value on each pass, so no pass rewrites the number
    // already stored.
    fixture.store->setInt("int_key_7", ++value);
    if (!fixture.store->flush()) state.SkipWithError("flush failed");
  }
}
BENCHMARK(BM_PrefsSetIntAndFlush)->Unit(benchmark::kMicrosecond);

void BM_PrefsGetInt(benchmark::State& state) {
  PrefsFixture fixture;
  for (auto _ : state) benchmark::DoNotOptimize(fixture.store->getInt("int_key_21", -1));
}
BENCHMARK(BM_PrefsGetInt);

void BM_PrefsGetString(benchmark::State& state) {
  PrefsFixture fixture;
  for (auto _ : state) benchmark::DoNotOptimize(fixture.store->getString("string_key_21"));
}
BENCHMARK(BM_PrefsGetString);

}  // namespace
