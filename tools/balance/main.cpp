// One visit of the balance bot: the game started on the virtual clock at --now on the save in --data-dir,
// played for --minutes by taps and closed again. The visit's figures are written to --out as JSON; --memo
// is the bot's own notebook from visit to visit. tools/balance/balance.py plays the days.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "Bot.h"
#include "app/Driver.h"
#include "common/ToolLog.h"
#include "common/ToolRun.h"
#include "platform/Options.h"

int main(int argc, char** argv) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  chalk::DriverOptions options;
  std::optional<std::int64_t> minutes, ads;
  std::optional<std::string> out, memo;
  chalk::platform::OptionParser parser("balance-visit", "One visit of the balance bot, off screen");
  const chalk::tool::LogTarget log(parser);
  const chalk::tool::DriverStart start(parser);
  parser.AddInt("--minutes", "length of the visit on the game's clock (default 15)", &minutes);
  parser.AddInt("--ads", "rewarded ads the player watches in the visit (default 2)", &ads);
  parser.AddText("--out", "file for the visit's figures (JSON)", &out);
  bool trace = false;
  parser.AddFlag("--trace", "each step of the bot on standard error", &trace);
  parser.AddText("--memo", "the bot's notebook, read and written back (JSON)", &memo);
  auto parsed = parser.Parse(argc, argv, options.game);
  if (parsed.outcome != chalk::platform::ParseResult::Outcome::Run) return parsed.Report();
  if (!log.Apply("balance-visit")) return 2;
  start.ApplyTo(options);
  chalk::balance::VisitOptions visit;
  if (minutes) visit.minutes = static_cast<double>(*minutes);
  visit.trace = trace;
  if (ads) visit.ads = static_cast<int>(*ads);
  if (memo) {
    std::ifstream in(*memo);
    if (in) visit.memo = nlohmann::json::parse(in, nullptr, false);
    if (!visit.memo.is_object()) visit.memo = nlohmann::json::object();
  }
  std::string error;
  auto driver = chalk::Driver::Start(options, &error);
  if (!driver) {
    std::fprintf(stderr, "balance-visit: %s\n", error.c_str());
    return 2;
  }
  chalk::balance::Bot bot(*driver, visit);
  nlohmann::json record = bot.Play();
  driver->Quit();
  driver.reset();
  if (memo) std::ofstream(*memo) << bot.Memo().dump(1) << "\n";
  const std::string text = record.dump();
  if (out)
    std::ofstream(*out) << text << "\n";
  else
    std::printf("%s\n", text.c_str());
  return 0;
}
