// dressup_peer: the comparison workload (bench/peer/content) in our runtime, with
// the command line of the game (app/command_line.h) and the output lines of the
// other runtimes' versions of it:
//   dressup_peer [--headless] [--frames N] [--warmup W] [--without PART]... [--draw clear|none]
//                [--renderer auto|gpu|software] [--scale N]
//   dressup_peer --startup
// --scale N plays the scene "Peer Dressup xN" (N copies of the busy part) instead.
// Defaults as theirs: 600 measured frames after 60 warm-up frames.
#include <iostream>
#include <vector>

#include "app/command_line.h"
#include "bench/peer/src/peer_run.h"
#include "bench/peer/src/peer_workload.h"

int main(int argc, char** argv) {
  const auto mainStart = peer::Clock::now();
  std::string error;
  std::vector<char*> args(argv, argv + argc);
  int scale = 1;
  if (!peer::takeScaleOption(args, scale, error)) {
    std::cerr << "dressup_peer: " << error << "\n";
    return 2;
  }
  auto cl = dressup::parseCommandLine(static_cast<int>(args.size()), args.data(), error);
  if (!cl || !peer::leaveOut(cl->without, error)) {
    std::cerr << "dressup_peer: " << error << "\n";
    return 2;
  }
  peer::RunOptions options;
  options.headless = cl->headless;
  options.startup = cl->startup;
  options.draw = cl->draw;
  options.renderer = cl->renderer;
  options.scale = scale;
  if (cl->frames > 0) options.frames = cl->frames;
  if (cl->frames > 0 || cl->warmup > 0) options.warmup = cl->warmup;
  return options.headless ? peer::runHeadless(options, mainStart) : peer::runWindowed(options, mainStart);
}
