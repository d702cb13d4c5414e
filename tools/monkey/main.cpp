// A seeded monkey: random taps (mostly on what the hit list offers, some blind), drags, keys, absences, clock
// jumps both ways and restarts, from a new, a middle or a late save. After every action it checks that the
// engine caught no exception and that no currency went negative; now and then it checks that the level map
// or the classroom can be reached again by closing what is open. Equal seeds give equal runs.
//
// Each run of the game (between two restarts) is a child process, so a restart is a real one and a crash
// is seen by the parent: it prints the seed, the run and the last actions, and fails.

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "WayOut.h"
#include "app/Driver.h"
#include "common/ToolLog.h"
#include "common/ToolRun.h"
#include "core/saves/LocalDataCtrl.h"
#include "engine/canvas/Canvas.h"
#include "engine/core/CaughtExceptions.h"
#include "engine/core/Node.h"
#include "platform/ManualClock.h"
#include "platform/Options.h"
#include "platform/Platform.h"
#include "platform/UrlOpener.h"
#include "progression/guide/GuideManager.h"
#include "ui/screens/ScreenBases.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace chalk {
namespace {

// No browser is started by a run nobody watches; the links asked for are only counted.
class CountingUrlOpener final : public platform::UrlOpener {
 public:
  bool Open(std::string_view) override {
    ++opened;
    return true;
  }
  int opened = 0;
};

struct RunPlan {
  uint64_t seed = 1;
  int actions = 0;   // in this run of the game
  int64_t now = 0;   // the clock at its start
  std::string from;  // "new", "middle", "late": the save a first run prepares
  bool prepare = false;
  bool verbose = false;
  std::string shot;  // a picture of the screen at a finding, when given
};

// What a run hands back to the parent through its pipe.
struct RunReport {
  int actions = 0;
  int64_t now = 0;  // the clock at its end
  int homeChecks = 0;
  int guided = 0;
  int links = 0;
  std::vector<std::string> logged;
  std::string finding;  // empty: nothing wrong
};

// The save a longer game leaves: levels cleared, currencies, classroom items and teachers, every guide done.
void Prepare(const std::string& from) {
  auto& documents = LocalDataCtrl::Instance();
  GameSettings& settings = *documents._GameSettings;
  for (const char* group : {"EnterRiddle", "Riddle", "HangUpGame", "AnswerGame", "AnswerGamePlay",
                            "ExStudent", "ExStudentPop", "TeacherOffice", "ExcavateGuide"})
    settings.Set(group, std::string("{\"GuideID\":\"") + group + "\",\"LastCompleteOrder\":2147483647}");
  const bool late = from == "late";
  const int cleared = late ? 1036 : 1012;
  PlayState& play = *documents._PlayState;
  for (int id = 1001; id <= cleared; ++id) {
    play.PlayRiddleStates.Get(id).ClearCount = late ? 3 : 1;
    play.PlayRiddleStates.Get(id).IsUnlock = true;
  }
  play.PlayRiddleStates.Get(cleared + 1).IsUnlock = cleared < 1036;
  for (int id = 1001; id <= 1010; ++id) play.HangupItemStates.Get(id).lv = late ? "80" : "12";
  PlayerData& player = *documents._PlayerData;
  player.learnPoint = late ? "48000000000000000000000000000" : "2500000";
  player.starPoint = late ? 400 : 30;
  player.preparePoint = late ? 900 : 60;
  player.heartPoint = late ? 40 : 12;
  player.keyConut = late ? 9 : 4;
  // A student comes with each cleared level.
  player.studentTotal.resize(static_cast<size_t>(cleared - 1000));
  documents.SaveAll();
}

class Monkey {
 public:
  Monkey(Driver& driver, uint64_t seed) : driver_(driver), random_(seed) {}

  RunReport Run(const RunPlan& plan) {
    RunReport report;
    window_ = Canvas::Current()->WindowSize();
    caught_ = CaughtExceptions::Count();
    verbose_ = plan.verbose;
    for (int i = 0; i < plan.actions && report.finding.empty(); ++i) {
      std::string action = Act();
      Remember(action);
      if (plan.verbose) std::fprintf(stderr, "monkey: %s\n", action.c_str());
      report.finding = Check();
      if (report.finding.empty() && Chance(0.02)) {
        ++report.homeChecks;
        report.finding = WayHome();
      }
      ++report.actions;
    }
    if (report.finding.empty()) {
      ++report.homeChecks;
      report.finding = WayHome();
    }
    report.now = platform::Platform::GetClock().UnixSeconds();
    return report;
  }

  int guided = 0;                // home checks left out because a guide was running
  std::set<std::string> logged;  // warnings and errors the game logged

  std::string Recent() const {
    std::string text;
    for (const auto& line : recent_) text += "  " + line + "\n";
    return text;
  }

 private:
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
  double Uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(random_); }
  template <class T>
  const T& Pick(const std::vector<T>& items) {
    return items[std::uniform_int_distribution<size_t>(0, items.size() - 1)(random_)];
  }
  void Remember(const std::string& action) {
    recent_.push_back(action);
    if (recent_.size() > 12) recent_.pop_front();
  }

  std::string Act() {
    const double roll = Uniform(0, 1);
    if (roll < 0.55) return TapButton();
    if (roll < 0.70) {
      float x = static_cast<float>(Uniform(0, window_.x)), y = static_cast<float>(Uniform(0, window_.y));
      driver_.TapAt(x, y);
      return "tap " + Number(x) + " " + Number(y);
    }
    if (roll < 0.77) {
      float x1 = static_cast<float>(Uniform(0, window_.x)), y1 = static_cast<float>(Uniform(0, window_.y));
      float x2 = static_cast<float>(Uniform(0, window_.x)), y2 = static_cast<float>(Uniform(0, window_.y));
      double seconds = Uniform(0.05, 0.8);
      driver_.Drag(x1, y1, x2, y2, seconds);
      return "drag " + Number(x1) + " " + Number(y1) + " " + Number(x2) + " " + Number(y2) + " " +
             Number(seconds);
    }
    if (roll < 0.83) {
      static const std::vector<std::string> kKeys = {"escape", "back",  "escape", "return", "space",    "tab",
                                                     "left",   "right", "up",     "down",   "backspace"};
      const std::string& key = Pick(kKeys);
      driver_.Key(key);
      return "key " + key;
    }
    if (roll < 0.85) {
      static const std::vector<std::string> kTexts = {"a",        "12", "粉笔", "\xF0\x9F\x98\x80",
                                                      "<b>x</b>", "{0}"};
      const std::string& text = Pick(kTexts);
      driver_.Type(text);
      return "type " + text;
    }
    if (roll < 0.95) {
      double seconds = Chance(0.9) ? Uniform(0.05, 1.5) : Uniform(1.5, 12);
      driver_.Wait(seconds);
      return "wait " + Number(seconds);
    }
    if (roll < 0.98) {
      // An absence: from a minute to a few days.
      double seconds = std::exp(Uniform(std::log(60.0), std::log(4 * 86400.0)));
      driver_.Away(seconds);
      return "away " + Number(seconds);
    }
    // The device's clock is set: forward or back, by minutes to days, while the game runs.
    double jump = std::exp(Uniform(std::log(30.0), std::log(3 * 86400.0))) * (Chance(0.5) ? -1 : 1);
    auto* clock = dynamic_cast<platform::ManualClock*>(&platform::Platform::GetClock());
    if (clock) clock->SetUnixTime(clock->UnixTime() + jump);
    driver_.Wait(0.1);
    return "clock " + Number(jump);
  }

  // A tap on a random button of the hit list, somewhere inside its rectangle.
  std::string TapButton() {
    std::vector<Json> buttons;
    Json look = LookNow();
    if (look.is_object())
      for (const auto& button : look["buttons"]) buttons.push_back(button);
    if (buttons.empty()) {
      driver_.Wait(0.2);
      return "wait 0.2 (nothing to tap)";
    }
    const Json& button = Pick(buttons);
    const auto& r = button["rect"];
    float x = r[0].get<float>() + static_cast<float>(Uniform(0.2, 0.8)) * r[2].get<float>();
    float y = r[1].get<float>() + static_cast<float>(Uniform(0.2, 0.8)) * r[3].get<float>();
    driver_.TapAt(x, y);
    return "tap " + Number(x) + " " + Number(y) + " (" + button["path"].get<std::string>() + ")";
  }

  std::string Check() {
    if (CaughtExceptions::Count() != caught_) {
      caught_ = CaughtExceptions::Count();
      return "the engine caught an exception (see the log above)";
    }
    // The economy as the player's document holds it.
    const PlayerData* player = LocalDataCtrl::Instance()._PlayerData.get();
    if (!player) return std::string();  // not loaded yet
    const std::pair<const char*, int64_t> counts[] = {{"heartPoint", player->heartPoint},
                                                      {"starPoint", player->starPoint},
                                                      {"preparePoint", player->preparePoint},
                                                      {"keyConut", player->keyConut}};
    for (const auto& [currency, value] : counts)
      if (value < 0) return std::string("negative ") + currency + ": " + std::to_string(value);
    if (!player->learnPoint.empty() && player->learnPoint[0] == '-')
      return "negative learnPoint: " + player->learnPoint;
    return std::string();
  }

  // The level map or the classroom, with nothing over it.
  static bool IsHome(const std::vector<std::string>& screens) {
    static const std::vector<std::string> kHome = {"Window_ChooseLevel", "GameView_HangUp", "Window_HangUp"};
    bool home = false;
    for (const auto& screen : screens) {
      if (std::find(kHome.begin(), kHome.end(), screen) == kHome.end()) return false;
      if (screen != "Window_HangUp") home = true;
    }
    return home;
  }

  // Closes what is open, by the close and back buttons, the settings' way to the map and the back key, until
  // the level map or the classroom shows; a screen that cannot be left within the bound is a finding.
  static constexpr int kWayHomeSteps = 60;
  std::string WayHome() {
    // A guide in progress leads the player itself and may hold every other way shut until it is done.
    if (GuideManager::Instance().IsGuiding()) {
      ++guided;
      return std::string();
    }
    std::string cover;
    for (int step = 0; step < kWayHomeSteps; ++step) {
      std::vector<std::string> screens = driver_.Screens();
      if (IsHome(screens)) return std::string();
      Json look = LookNow();
      // The topmost screen is the last one in drawing order.
      const std::string top = screens.empty() ? std::string() : screens.back();
      // The topmost pop-up's own close button, whatever it is called ("Claim", say).
      std::string closer;
      if (Node* pop = top.rfind("Pop_", 0) == 0 ? driver_.FindNode(top) : nullptr)
        if (auto* base = pop->GetComponent<PopWindowBase>(); base && base->defaultCloseButton.Get())
          closer = base->defaultCloseButton.Get()->GetNode()->Path();
      std::optional<Json> best;
      int bestScore = 0;
      std::vector<Json> playable;  // the topmost screen's buttons: a round without a way out is played out
      if (look.is_object())
        for (const auto& button : look["buttons"]) {
          const std::string path = button["path"].get<std::string>();
          // A pop-up takes every tap: only its own buttons (or those of what covers it) lead anywhere.
          const bool onTop = !top.empty() && path.find("/" + top + "/") != std::string::npos;
          const bool onCover = !cover.empty() && path.rfind(cover + "/", 0) == 0;
          if (top.rfind("Pop_", 0) == 0 && !onTop && !onCover) continue;
          int score = path == closer && cover.empty() ? 4 : monkey::WayOutScore(path, top, cover);
          if (score > bestScore) bestScore = score, best = button;
          if (!top.empty() && path.find("/" + top + "/") != std::string::npos) playable.push_back(button);
        }
      if (!best && !playable.empty() && step % 4 != 3) best = Pick(playable);
      if (best && step % 4 != 3) {
        // Tapped as a player would, at its centre: what covers it takes the tap (and is named, when asked).
        DriverResult tapped = driver_.Tap((*best)["path"].get<std::string>());
        cover.clear();
        if (const size_t by = tapped.error.find(" is covered by "); by != std::string::npos) {
          cover = tapped.error.substr(by + 15);
          // The guide's mask lets only the guided step through: the guide is the way on.
          if (cover.find("GuideMask") != std::string::npos) {
            ++guided;
            return std::string();
          }
          // An overlay of its own (the stand-in ad, the SDK's screens) is left by its own buttons, wherever
          // the tap fell on it; within the game's screens the covering node's parent names the pop-up.
          const size_t second = cover.find('/', cover.find('/') + 1);
          if (cover.rfind("Canvas/UIRoot/", 0) != 0 && second != std::string::npos)
            cover = cover.substr(0, second);
          else
            cover = cover.substr(0, cover.rfind('/'));
        }
        if (!tapped.ok) {
          const auto& r = (*best)["rect"];
          driver_.TapAt(r[0].get<float>() + r[2].get<float>() / 2, r[1].get<float>() + r[3].get<float>() / 2);
        }
        if (verbose_)
          std::fprintf(stderr, "monkey: way home from %s: %s %s\n", top.c_str(),
                       (*best)["path"].get<std::string>().c_str(), tapped.error.c_str());
      } else if (step % 2 == 1) {
        driver_.Key("escape");
      } else {
        // A screen that ends by itself (a game round, a toast, a transition), or a guide's tap to go on.
        driver_.TapAt(static_cast<float>(window_.x) / 2, static_cast<float>(window_.y) * 0.9f);
        driver_.Wait(1);
      }
      driver_.Wait(0.7);
      if (CaughtExceptions::Count() != caught_) return Check();
    }
    std::string open;
    for (const auto& screen : driver_.Screens()) open += " " + screen;
    return "no way back to the map or the classroom from:" + open;
  }

  // The hit list; the warnings and errors logged since the last look are kept, once each.
  Json LookNow() {
    Json look = Json::parse("{" + driver_.Look().json + "}", nullptr, false);
    if (look.is_object())
      for (const auto& line : look["errors"]) logged.insert(line.get<std::string>());
    return look;
  }

  static std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
  }

  Driver& driver_;
  std::mt19937_64 random_;
  glm::ivec2 window_{1136, 640};
  uint64_t caught_ = 0;
  bool verbose_ = false;
  std::deque<std::string> recent_;
};

// One run of the game in this (child) process.
RunReport RunOnce(const platform::Options& game, const RunPlan& plan) {
  spdlog::set_level(spdlog::level::warn);  // the game's warnings and errors, not its chatter
  DriverOptions options;
  options.game = game;
  options.seed = plan.seed;
  options.now = plan.now;
  std::string error;
  auto driver = Driver::Start(options, &error);
  RunReport report;
  if (!driver) {
    report.finding = "the game did not start: " + error;
    return report;
  }
  auto opener = std::make_unique<CountingUrlOpener>();
  CountingUrlOpener* links = opener.get();
  platform::Platform::Set(std::move(opener));
  if (!driver->Until("Window_Start", 20).ok && !driver->Until("Window_ChooseLevel", 1).ok &&
      !driver->Until("GameView_HangUp", 1).ok) {
    report.finding = "no first screen after start";
    return report;
  }
  if (plan.prepare && plan.from != "new") Prepare(plan.from);
  Monkey monkey(*driver, plan.seed);
  report = monkey.Run(plan);
  report.links = links->opened;
  report.guided = monkey.guided;
  report.logged.assign(monkey.logged.begin(), monkey.logged.end());
  if (!report.finding.empty()) {
    std::fprintf(stderr, "monkey: last actions:\n%s", monkey.Recent().c_str());
    if (!plan.shot.empty()) driver->Shot(plan.shot);
  }
  driver->Quit();
  return report;
}

uint64_t Mix(uint64_t seed, uint64_t run) {
  uint64_t z = seed + 0x9E3779B97F4A7C15ull * (run + 1);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace
}  // namespace chalk

int main(int argc, char** argv) {
  using namespace chalk;
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  platform::Options game;
  std::optional<uint64_t> seedOption, actionsOption, minutesOption;
  std::optional<std::string> fromOption, shotOption;
  bool verbose = false, keep = false;
  platform::OptionParser parser("monkey",
                                "Random play of Chalk Days off screen, checking that nothing breaks");
  const tool::LogTarget log(parser);
  parser.AddUnsigned("--seed", "random seed (printed; equal seeds give equal runs); default: from the time",
                     &seedOption);
  parser.AddUnsigned("--actions", "actions in all (default 2000)", &actionsOption);
  parser.AddUnsigned("--minutes", "start no new run of the game after this many minutes", &minutesOption);
  parser.AddText("--from", "the save to start from: new, middle or late (default new)", &fromOption);
  parser.AddText("--shot", "a PNG file for a picture of the screen at a finding", &shotOption);
  parser.AddFlag("--verbose", "print every action", &verbose);
  parser.AddFlag("--keep", "keep the data folder", &keep);
  const tool::ParsedLine commandLine = tool::ParseInOwnFolder(parser, "monkey", argc, argv, game);
  if (commandLine.exitCode) return *commandLine.exitCode;
  if (!log.Apply("monkey")) {
    if (!commandLine.temporary.empty()) fs::remove_all(commandLine.temporary);
    return 2;
  }
  const uint64_t seed = tool::SeedOrClock(seedOption);
  const int total = static_cast<int>(actionsOption.value_or(2000));
  const std::string from = fromOption.value_or("new");
  if (from != "new" && from != "middle" && from != "late") {
    std::fprintf(stderr, "monkey: --from takes new, middle or late\n");
    if (!commandLine.temporary.empty()) fs::remove_all(commandLine.temporary);
    return 2;
  }
  std::printf("monkey: seed %" PRIu64 ", %d actions from a %s save, data in %s\n", seed, total, from.c_str(),
              game.dataDir.c_str());
  std::fflush(stdout);

  std::mt19937_64 plan(seed);
  int64_t now = 1767225600 + static_cast<int64_t>(plan() % (200 * 86400));
  int done = 0, runs = 0, homeChecks = 0, guided = 0, links = 0;
  std::set<std::string> logged;
  const auto started = std::chrono::steady_clock::now();
  int status = 0;
  while (done < total) {
    if (minutesOption && std::chrono::steady_clock::now() - started > std::chrono::minutes(*minutesOption)) {
      std::printf("monkey: the time is up\n");
      break;
    }
    RunPlan run;
    run.seed = Mix(seed, static_cast<uint64_t>(runs));
    run.actions = std::min(total - done, 40 + static_cast<int>(plan() % 360));
    run.now = now;
    run.from = from;
    run.prepare = runs == 0;
    run.verbose = verbose;
    run.shot = shotOption.value_or("");
    tool::Child child = tool::Child::Spawn([&](int fd) {
      RunReport report = RunOnce(game, run);
      Json out = {{"actions", report.actions}, {"now", report.now},     {"home", report.homeChecks},
                  {"guided", report.guided},   {"links", report.links}, {"logged", report.logged},
                  {"finding", report.finding}};
      std::string text = out.dump();
      if (::write(fd, text.data(), text.size()) < 0) _exit(3);
      std::fflush(nullptr);
      // No exit handlers: a restart the game asked for would start this program again.
      _exit(report.finding.empty() ? 0 : 1);
    });
    const std::string text = child.ReadAll();
    const int wait = child.Wait();
    Json report = Json::parse(text, nullptr, false);
    std::string finding;
    if (WIFSIGNALED(wait))
      finding = "the game died of signal " + std::to_string(WTERMSIG(wait));
    else if (!report.is_object())
      finding = "the game ended without a report (exit " + std::to_string(WEXITSTATUS(wait)) + ")";
    else
      finding = report["finding"].get<std::string>();
    if (!finding.empty()) {
      std::printf("monkey: FOUND in run %d (run seed %" PRIu64 ", after %d actions in all): %s\n", runs,
                  run.seed, done + (report.is_object() ? report["actions"].get<int>() : 0), finding.c_str());
      std::printf("monkey: repeat with --seed %" PRIu64 " --from %s --actions %d\n", seed, from.c_str(),
                  total);
      status = 1;
      break;
    }
    done += report["actions"].get<int>();
    homeChecks += report["home"].get<int>();
    guided += report["guided"].get<int>();
    for (const auto& line : report["logged"]) logged.insert(line.get<std::string>());
    links += report["links"].get<int>();
    ++runs;
    std::printf("monkey: %d actions in %d runs, %.0f s\n", done, runs,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    std::fflush(stdout);
    // The next start: mostly later, sometimes with the clock set back.
    now = report["now"].get<int64_t>();
    const uint64_t roll = plan() % 10;
    if (roll < 6)
      now += static_cast<int64_t>(plan() % 600);
    else if (roll < 8)
      now += static_cast<int64_t>(plan() % (3 * 86400));
    else
      now -= static_cast<int64_t>(plan() % (2 * 86400));
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  // Logged problems are no finding by themselves (a stand-in service warns, say), but they are shown.
  for (const auto& line : logged) std::printf("monkey: logged: %s\n", line.c_str());
  std::printf(
      "monkey: %d actions in %d runs, %d ways home checked (%d left to a running guide), %d links asked "
      "for, %.1f s%s\n",
      done, runs, homeChecks, guided, links, seconds, status ? ", FAILED" : ", nothing found");
  if (!commandLine.temporary.empty() && !keep && status == 0) fs::remove_all(commandLine.temporary);
  return status;
}
