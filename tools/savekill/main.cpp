// Kills the game while it saves, again and again, and checks after each kill that every document loads with
// no less than its last completed save.
//
// A writer (a child process running the whole game off screen) saves as hard as it can: every round it
// raises a counter in the settings, the player's and the play state's documents, in the stored preferences
// and in the SDK's profile, writes every main file and every backup, flushes the profile and saves the
// preferences, and only then reports the round on its pipe. That report is the round's acknowledgement: a
// save is completed when its round was reported. Between rounds the game runs a few frames, so its own
// 15-second backups and 5-second profile saves run too. The parent kills the writer (SIGKILL) at a random
// moment, then starts the game again on the same folder in a checker child, which reports every counter as
// loaded and every warning or error the start logged. Equal seeds give equal kill moments.

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "app/Driver.h"
#include "common/ToolLog.h"
#include "common/ToolRun.h"
#include "core/saves/LocalDataCtrl.h"
#include "core/saves/LocalDataManager.h"
#include "platform/Options.h"
#include "platform/Platform.h"
#include "platform/Preferences.h"
#include "sdk/storage/UserData.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace chalk {
namespace {

constexpr const char* kMarker = "savekill.round";
constexpr const char* kDocuments[] = {"GameSettings", "PlayerData",   "PlayState",   "SignDataRecord",
                                      "RedPointData", "AchieveState", "AdPlayDatas", "DailyDatas"};

struct Counters {
  int64_t settings = 0, player = 0, play = 0, preferences = 0, profile = 0;
  Json ToJson() const {
    return {{"settings", settings},
            {"player", player},
            {"play", play},
            {"preferences", preferences},
            {"profile", profile}};
  }
  static Counters From(const Json& json) {
    Counters c;
    c.settings = json.value("settings", int64_t{-1});
    c.player = json.value("player", int64_t{-1});
    c.play = json.value("play", int64_t{-1});
    c.preferences = json.value("preferences", int64_t{-1});
    c.profile = json.value("profile", int64_t{-1});
    return c;
  }
};

Counters Loaded() {
  auto& documents = LocalDataCtrl::Instance();
  Counters c;
  c.settings = std::atoll(documents._GameSettings->Get(kMarker).c_str());
  c.player = documents._PlayerData->starPoint;
  c.play = documents._PlayState->PlayHangupStates.EnterHangUpGameTimes;
  c.preferences = platform::Platform::GetPreferences().GetInt(kMarker, 0);
  c.profile = UserData::GetData().gameTotalTime;
  return c;
}

std::unique_ptr<Driver> StartGame(const platform::Options& game, uint64_t seed, std::string& error) {
  spdlog::set_level(spdlog::level::warn);  // the game's warnings and errors, not its chatter
  DriverOptions options;
  options.game = game;
  options.seed = seed;
  auto driver = Driver::Start(options, &error);
  if (driver && !driver->Until("Window_Start", 20).ok) error = "no start screen";
  return error.empty() ? std::move(driver) : nullptr;
}

void WriteLine(int fd, const Json& json) {
  std::string text = json.dump() + "\n";
  if (::write(fd, text.data(), text.size()) < 0) _exit(3);
}

// The writer: saves until it is killed.
[[noreturn]] void Writer(const platform::Options& game, uint64_t seed, int fd) {
  std::string error;
  auto driver = StartGame(game, seed, error);
  if (!driver) {
    WriteLine(fd, {{"error", error}});
    _exit(1);
  }
  auto& documents = LocalDataCtrl::Instance();
  Counters c = Loaded();
  int64_t round = std::max({c.settings, c.player, c.play, c.preferences});
  std::mt19937_64 random(seed);
  for (;;) {
    ++round;
    documents._GameSettings->Set(kMarker, std::to_string(round));
    documents._PlayerData->starPoint = static_cast<int32_t>(round);
    documents._PlayState->PlayHangupStates.EnterHangUpGameTimes = static_cast<int32_t>(round);
    platform::Platform::GetPreferences().SetInt(kMarker, round);
    UserData& profile = UserData::GetData();
    profile.AddTotalTime(1);
    const bool saved = documents.SaveSettings() && documents.SavePlayerData() && documents.SavePlayState();
    documents.SaveAll();
    documents.BackUpAll();
    const bool kept = platform::Platform::GetPreferences().Save();
    UserData::Flush();
    if (!saved || !kept) {
      WriteLine(fd, {{"error", "a save reported failure in round " + std::to_string(round)}});
      _exit(1);
    }
    Counters done{round, round, round, round, profile.gameTotalTime};
    WriteLine(fd, {{"ack", done.ToJson()}});
    // The game's own timers: a few frames, now and then past a backup.
    driver->Wait(random() % 8 == 0 ? 15.1 : 0.05);
  }
}

// The checker: starts the game on the folder and reports what loaded and what the start logged.
[[noreturn]] void Checker(const platform::Options& game, uint64_t seed, int fd) {
  std::vector<std::string> missing;
  for (const char* name : kDocuments) {
    std::error_code ignored;
    if (!fs::is_regular_file(game.dataDir / "Local" / LocalDataManager::ShortMd5(name), ignored))
      missing.push_back(name);
  }
  std::string error;
  auto driver = StartGame(game, seed, error);
  if (!driver) {
    WriteLine(fd, {{"error", error}});
    _exit(1);
  }
  Json look = Json::parse("{" + driver->Look().json + "}", nullptr, false);
  Json problems = look.is_object() ? look["errors"] : Json::array();
  WriteLine(fd, {{"loaded", Loaded().ToJson()},
                 {"missing", missing},
                 {"problems", problems},
                 {"loadError", LocalDataManager::_LoadError}});
  driver->Quit();
  _exit(0);
}

}  // namespace
}  // namespace chalk

int main(int argc, char** argv) {
  using namespace chalk;
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  platform::Options game;
  std::optional<uint64_t> seedOption, killsOption;
  bool keep = false;
  platform::OptionParser parser("savekill",
                                "Kills Chalk Days while it saves and checks what loads afterwards");
  const tool::LogTarget log(parser);
  parser.AddUnsigned("--seed", "random seed of the kill moments (printed); default: from the time",
                     &seedOption);
  parser.AddUnsigned("--kills", "kills in all (default 20)", &killsOption);
  parser.AddFlag("--keep", "keep the data folder", &keep);
  const tool::ParsedLine commandLine = tool::ParseInOwnFolder(parser, "savekill", argc, argv, game);
  if (commandLine.exitCode) return *commandLine.exitCode;
  if (!log.Apply("savekill")) {
    if (!commandLine.temporary.empty()) fs::remove_all(commandLine.temporary);
    return 2;
  }
  const uint64_t seed = tool::SeedOrClock(seedOption);
  const int kills = static_cast<int>(killsOption.value_or(20));
  std::printf("savekill: seed %" PRIu64 ", %d kills, data in %s\n", seed, kills, game.dataDir.c_str());
  std::fflush(stdout);

  // A first start on the fresh folder: what every start logs (an unconfigured service, say) is no finding.
  std::set<std::string> usual;
  {
    tool::Child checker = tool::Child::Spawn([&](int fd) { Checker(game, seed, fd); });
    std::string text;
    if (checker.ReadLine(text, std::chrono::steady_clock::now() + std::chrono::seconds(120))) {
      Json report = Json::parse(text, nullptr, false);
      if (report.is_object() && report.contains("problems"))
        for (const auto& problem : report["problems"]) usual.insert(problem.get<std::string>());
    }
  }

  std::mt19937_64 random(seed);
  Counters last{};  // the last acknowledged counters
  int64_t rounds = 0;
  const auto started = std::chrono::steady_clock::now();
  std::string failure;
  for (int kill = 0; kill < kills && failure.empty(); ++kill) {
    const uint64_t runSeed = random();
    tool::Child writer = tool::Child::Spawn([&](int fd) { Writer(game, runSeed, fd); });
    std::string text;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    // The first acknowledgement shows that saving is under way; the kill comes 0 to 150 ms later.
    bool saving = false;
    while (!saving && writer.ReadLine(text, deadline)) {
      Json message = Json::parse(text, nullptr, false);
      if (message.contains("error")) {
        failure = "the writer failed: " + message["error"].get<std::string>();
        break;
      }
      if (message.contains("ack")) last = Counters::From(message["ack"]), saving = true, ++rounds;
    }
    if (!saving && failure.empty()) failure = "the writer never acknowledged a save";
    if (failure.empty()) {
      std::this_thread::sleep_for(std::chrono::microseconds(random() % 150000));
    }
    ::kill(writer.Pid(), SIGKILL);
    writer.Wait();
    // What the writer acknowledged before it died counts as completed.
    while (writer.ReadLine(text, std::chrono::steady_clock::now() + std::chrono::seconds(1))) {
      Json message = Json::parse(text, nullptr, false);
      if (message.contains("ack")) last = Counters::From(message["ack"]), ++rounds;
    }
    if (!failure.empty()) break;

    tool::Child checker = tool::Child::Spawn([&](int fd) { Checker(game, runSeed ^ 1, fd); });
    deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    Json report;
    if (checker.ReadLine(text, deadline)) report = Json::parse(text, nullptr, false);
    checker.Wait();
    if (!report.is_object()) {
      failure = "the checker ended without a report";
    } else if (report.contains("error")) {
      failure = "the game did not start after the kill: " + report["error"].get<std::string>();
    } else {
      Counters loaded = Counters::From(report["loaded"]);
      auto behind = [&](const char* what, int64_t got, int64_t want) {
        if (failure.empty() && got < want)
          failure = std::string(what) + " loaded " + std::to_string(got) + ", the last completed save had " +
                    std::to_string(want);
      };
      behind("the settings document", loaded.settings, last.settings);
      behind("the player document", loaded.player, last.player);
      behind("the play state", loaded.play, last.play);
      behind("the preferences", loaded.preferences, last.preferences);
      behind("the profile", loaded.profile, last.profile);
      if (failure.empty() && !report["missing"].empty())
        failure = "documents missing: " + report["missing"].dump();
      if (failure.empty() && report["loadError"].get<bool>())
        failure = "a document was reset from a damaged file";
      Json news = Json::array();
      for (const auto& problem : report["problems"])
        if (!usual.count(problem.get<std::string>())) news.push_back(problem);
      if (failure.empty() && !news.empty()) failure = "the start after the kill logged: " + news.dump();
    }
    if (!failure.empty()) std::printf("savekill: FOUND after kill %d: %s\n", kill + 1, failure.c_str());
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("savekill: %d kills, %" PRId64 " acknowledged rounds, last round %" PRId64 ", %.1f s, %s\n",
              kills, rounds, last.settings, seconds, failure.empty() ? "every document loaded" : "FAILED");
  if (!failure.empty()) std::printf("savekill: repeat with --seed %" PRIu64 " --kills %d\n", seed, kills);
  if (!commandLine.temporary.empty() && !keep && failure.empty()) fs::remove_all(commandLine.temporary);
  return failure.empty() ? 0 : 1;
}
