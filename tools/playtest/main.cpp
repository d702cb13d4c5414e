// The whole game off screen on a virtual clock: one command a line in, one JSON object a line out.
// The end of input quits the game as closing its window does.

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "app/Driver.h"
#include "platform/Options.h"

int main(int argc, char** argv) {
  // Deterministic and quiet: no sound card is needed to drive the game.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  chalk::DriverOptions options;
  std::optional<std::uint64_t> seed;
  std::optional<std::int64_t> now;
  chalk::platform::OptionParser parser("playtest",
                                       "Chalk Days, driven off screen by commands on standard input");
  parser.AddUnsigned("--seed", "random seed (equal inputs give equal runs)", &seed);
  parser.AddInt("--now", "Unix time at start", &now);
  auto parsed = parser.Parse(argc, argv, options.game);
  if (parsed.outcome != chalk::platform::ParseResult::Outcome::Run) {
    bool help = parsed.outcome == chalk::platform::ParseResult::Outcome::Help;
    std::fprintf(help ? stdout : stderr, "%s\n", parsed.message.c_str());
    return parsed.ExitCode();
  }
  if (seed) options.seed = *seed;
  if (now) options.now = *now;
  std::string error;
  auto driver = chalk::Driver::Start(options, &error);
  if (!driver) {
    std::fprintf(stderr, "playtest: %s\n", error.c_str());
    return 2;
  }
  std::string line;
  while (std::getline(std::cin, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::cout << driver->Command(line) << std::endl;
  }
  driver->Quit();
  return 0;
}
