// The whole game off screen on a virtual clock: one command a line in, one JSON object a line out.
// The end of input quits the game as closing its window does.

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/Driver.h"
#include "common/ToolLog.h"
#include "common/ToolRun.h"
#include "platform/Options.h"

int main(int argc, char** argv) {
  // Deterministic and quiet: no sound card is needed to drive the game.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  chalk::DriverOptions options;
  chalk::platform::OptionParser parser("playtest",
                                       "Chalk Days, driven off screen by commands on standard input");
  // Standard output carries the answers alone, one JSON object a line.
  const chalk::tool::LogTarget log(parser);
  const chalk::tool::DriverStart start(parser);
  auto parsed = parser.Parse(argc, argv, options.game);
  if (parsed.outcome != chalk::platform::ParseResult::Outcome::Run) return parsed.Report();
  if (!log.Apply("playtest")) return 2;
  start.ApplyTo(options);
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
