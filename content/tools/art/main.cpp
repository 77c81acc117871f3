// make_art: draws every sprite of the game into <outdir>/sprites and lists them in manifest.txt.
//   make_art OUTDIR                      generate everything
//   make_art OUTDIR --preview FILE.png   generate, then write an outfit/icon contact sheet
//   make_art OUTDIR --sheet PREFIX FILE  generate, then show every sprite starting with PREFIX
//   make_art --layout                    print the layer box table (markdown)
//   make_art --crop IN x y w h scale OUT  enlarge part of a PNG for close inspection
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <string>
#include <vector>

#include "generators.h"
#include "layout.h"
#include "preview.h"

namespace {

void print_layout() {
  std::printf("| draw order | layer | sprites | x | y | w | h | cx | cy |\n");
  std::printf("|---|---|---|---|---|---|---|---|---|\n");
  int order = 0;
  for (const auto& l : art::layers())
    std::printf("| %d | %.*s | %.*s | %d | %d | %d | %d | %g | %g |\n", order++, static_cast<int>(l.title.size()),
                l.title.data(), static_cast<int>(l.sprites.size()), l.sprites.data(), l.box.x, l.box.y, l.box.w,
                l.box.h, l.box.cx(), l.box.cy());
}

int usage() {
  std::fprintf(stderr, "usage: make_art OUTDIR [--preview FILE.png] [--sheet PREFIX FILE.png]\n       make_art --layout\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 8 && args[0] == "--crop") {
    art::write_crop(args[1], std::stoi(args[2]), std::stoi(args[3]), std::stoi(args[4]), std::stoi(args[5]),
                    std::stod(args[6]), args[7]);
    return 0;
  }
  if (args.size() == 1 && args[0] == "--layout") {
    print_layout();
    return 0;
  }
  if (args.empty() || args[0].starts_with("--")) return usage();
  try {
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t cpu_start = std::clock();
    art::SpriteSink sink(args[0]);
    using Generator = void (*)(art::SpriteSink&);
    for (Generator g : {art::make_bodies, art::make_face, art::make_hair, art::make_dresses, art::make_tops,
                        art::make_skirts, art::make_jewellery, art::make_accessories, art::make_backgrounds,
                        art::make_ui, art::make_emojis, art::make_level_art, art::make_rewards, art::make_ad_hooks_art, art::make_wardrobe_tools_art, art::make_flow_art}) {
      const auto t0 = std::chrono::steady_clock::now();
      const std::size_t before = sink.names().size();
      g(sink);
      if (std::getenv("MAKE_ART_TIMINGS"))
        std::printf("  %zu sprites in %.3f s\n", sink.names().size() - before,
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    sink.write_manifest();
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpu = static_cast<double>(std::clock() - cpu_start) / CLOCKS_PER_SEC;
    std::printf("make_art: %zu sprites, %.1f KiB, %.2f s (%.2f s cpu)\n", sink.names().size(),
                static_cast<double>(sink.bytes_written()) / 1024.0, secs, cpu);
    for (std::size_t i = 1; i < args.size(); ++i) {
      if (args[i] == "--preview" && i + 1 < args.size()) {
        art::write_preview(sink.sprite_dir(), args[++i]);
      } else if (args[i] == "--sheet" && i + 2 < args.size()) {
        art::write_sheet(sink.sprite_dir(), args[i + 1], args[i + 2]);
        i += 2;
      } else {
        return usage();
      }
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_art: %s\n", e.what());
    return 1;
  }
  return 0;
}
