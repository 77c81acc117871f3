// The settings reader on any text: only SettingsError or JsonFileError may come out.
#include <cstdint>
#include <string>

#include "engine/scene/json_file.h"
#include "engine/settings/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const engine::Settings s(engine::parseJsonText(text), "fuzz");
    // Each getter on each key: a value of another type is a SettingsError, nothing else.
    auto attempt = [](auto get) {
      try {
        get();
      } catch (const engine::SettingsError&) {
      }
    };
    for (const char* key : {"productName", "links.privacyPolicy", "ads.every", "a.b.c", ""}) {
      attempt([&] { (void)s.text(key); });
      attempt([&] { (void)s.number(key); });
      attempt([&] { (void)s.decimal(key); });
      attempt([&] { (void)s.flag(key); });
      attempt([&] { (void)s.find(key); });
    }
  } catch (const engine::SettingsError&) {
  } catch (const engine::JsonFileError&) {
  }
  return 0;
}
