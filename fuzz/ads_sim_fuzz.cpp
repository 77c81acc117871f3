// The advert simulation's reader on any text: only JsonFileError may come out of
// the parse, and every time it reads is a number of seconds, never negative.
#include <cstdint>

#include "fuzz/fuzz_input.h"
#include "services/ads/ad_fill.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quietLog();
  try {
    const auto doc = fuzz::parseDataFileInput(data, size);
    const services::AdSimulation sim = services::readAdSimulation(doc, "ads_sim.json");
    const services::AdTimings& t = sim.seconds;
    for (double s : {t.load, t.slow, t.reward, t.bannerRefresh, t.retry, t.initialise})
      if (!(s >= 0)) __builtin_trap();
  } catch (const engine::JsonFileError&) {
  }
  return 0;
}
