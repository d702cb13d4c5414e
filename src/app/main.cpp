// The game's program: parses the command line, starts the game and runs it until the window closes.

#include <cstdio>

#include "app/GameApp.h"
#include "platform/Options.h"

int main(int argc, char** argv) {
  chalk::platform::Options options;
  chalk::platform::OptionParser parser("chalkdays", "Chalk Days (粉笔时光), an idle school game");
  auto parsed = parser.Parse(argc, argv, options);
  if (parsed.outcome != chalk::platform::ParseResult::Outcome::Run) return parsed.Report();
  std::string error;
  auto game = chalk::GameApp::Start(options, {}, &error);
  if (!game) {
    std::fprintf(stderr, "chalkdays: %s\n", error.c_str());
    return 2;
  }
  game->Run();
  return 0;
}
