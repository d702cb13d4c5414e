/*
 * Turns text commands into calls on a running game and answers each with one JSON line. Command
 * splits the line and picks a method. The input methods push raw events and step frames so that
 * the engine handles them, while Look, Doc and Shot report state without stepping. Time moves only
 * through Frame and Away, which advance a hand-driven clock. That clock, the log collector and the
 * document table are shared by the whole process, so they are not tied to one Driver.
 */
#include "app/Driver.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <sstream>

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "app/GameApp.h"
#include "core/saves/LocalDataCtrl.h"
#include "engine/app/DevOverlay.h"
#include "engine/app/Engine.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasParts.h"
#include "engine/canvas/Text.h"
#include "engine/core/JsonFields.h"
#include "engine/core/LogCollector.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/input/EventSystem.h"
#include "platform/ManualClock.h"
#include "platform/Platform.h"
#include "platform/Random.h"

namespace chalk {

using Json = nlohmann::ordered_json;

namespace {

// Created on first use and never freed, so it can be filled at any point of start-up and has no
// destruction order to respect at exit.
std::map<std::string, std::function<std::string()>>& Documents() {
  static auto* documents = new std::map<std::string, std::function<std::string()>>();
  return *documents;
}

// Warnings and errors logged since the last look.
std::shared_ptr<LogCollector> g_problems;
// Not owned: the platform holds the clock, and Start takes this pointer just before handing it
// over.
platform::ManualClock* g_clock = nullptr;

// Strips the outer braces so that Command can splice the members into its own object: {"frames":3}
// becomes "frames":3, and an empty object, which dumps as two characters, becomes an empty string.
DriverResult Ok(const Json& extra = Json::object()) {
  std::string text = extra.dump();
  return {true, "", text.size() > 2 ? text.substr(1, text.size() - 2) : ""};
}
DriverResult Fail(std::string error) { return {false, std::move(error), ""}; }

bool IsScreenName(const std::string& name) {
  return name.rfind("Window_", 0) == 0 || name.rfind("GameView_", 0) == 0 || name.rfind("Pop_", 0) == 0;
}

// The character before the suffix must be a slash, so "Frame/Close" matches "Pop_A/Frame/Close"
// but not "Pop_A/BigFrame/Close".
bool EndsWithPath(const std::string& path, const std::string& suffix) {
  if (path == suffix) return true;
  return path.size() > suffix.size() &&
         path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0 &&
         path[path.size() - suffix.size() - 1] == '/';
}

// The node's rectangle in window pixels: [x, y, w, h].
std::array<float, 4> WindowRect(const Node& node) {
  Canvas* canvas = Canvas::Current();
  // The bounds start inverted and grow over the corners, so the result is an upright box whatever
  // the corners' order or the node's rotation.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (glm::vec2 corner : node.WorldCorners()) {
    glm::vec2 p = canvas->WorldToWindow(corner);
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Json RectJson(const Node& node) {
  auto r = WindowRect(node);
  return Json::array({std::round(r[0]), std::round(r[1]), std::round(r[2]), std::round(r[3])});
}

// True when some part with a real area lies inside the window. A node that merely touches an edge,
// or has no width or height, does not count.
bool OnScreen(const Node& node) {
  auto r = WindowRect(node);
  glm::ivec2 window = Canvas::Current()->WindowSize();
  return r[2] > 0 && r[3] > 0 && r[0] + r[2] > 0 && r[1] + r[3] > 0 && r[0] < window.x && r[1] < window.y;
}

// Visits parents before children. An inactive node ends the descent, so nothing below it is seen
// even if it is active itself.
void Walk(Node* node, const std::function<void(Node*)>& visit) {
  if (!node->ActiveInHierarchy()) return;
  visit(node);
  for (size_t i = 0; i < node->ChildCount(); ++i) Walk(node->Child(i), visit);
}

// The name is taken by value because it is lowered in place: "Escape" and "BACK" both give the
// escape key.
std::optional<Key> KeyNamed(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(), ::tolower);
  static const std::pair<const char*, Key> kKeys[] = {
      {"escape", Key::kEscape},
      {"back", Key::kEscape},
      {"return", Key::kReturn},
      {"enter", Key::kReturn},
      {"backspace", Key::kBackspace},
      {"delete", Key::kDelete},
      {"tab", Key::kTab},
      {"space", Key::kSpace},
      {"left", Key::kLeft},
      {"right", Key::kRight},
      {"up", Key::kUp},
      {"down", Key::kDown},
      {"home", Key::kHome},
      {"end", Key::kEnd},
      {"f1", Key::kF1},
      {"m", Key::kM},
      {"period", Key::kPeriod},
      {"comma", Key::kComma},
      {"slash", Key::kSlash},
  };
  for (const auto& [key_name, key] : kKeys)
    if (name == key_name) return key;
  return std::nullopt;
}

}  // namespace

void Driver::RegisterDocument(const std::string& name, std::function<std::string()> json) {
  Documents()[name] = std::move(json);
}

// The save documents as the game holds them now, by their record's name.
static void RegisterSaveDocuments() {
  // Stores the member pointer, not the document, so each request reads what LocalDataCtrl holds at
  // that moment; one that is not loaded reads as null. A name already registered is kept.
  auto add = [](const char* name, auto member) {
    if (Documents().count(name)) return;
    Driver::RegisterDocument(name, [member]() -> std::string {
      auto& document = LocalDataCtrl::Instance().*member;
      return document ? ToJson(*document) : std::string("null");
    });
  };
  add("GameSettings", &LocalDataCtrl::_GameSettings);
  add("PlayerData", &LocalDataCtrl::_PlayerData);
  add("PlayState", &LocalDataCtrl::_PlayState);
  add("SignDataRecord", &LocalDataCtrl::_SignRecord);
  add("RedPointData", &LocalDataCtrl::_RedPointData);
  add("AchieveState", &LocalDataCtrl::_AchieveState);
  add("AdPlayDatas", &LocalDataCtrl::_AdPlayDatas);
  add("DailyDatas", &LocalDataCtrl::_DailyDatas);
}

std::unique_ptr<Driver> Driver::Start(const DriverOptions& options, std::string* error) {
  RegisterSaveDocuments();
  // The collector joins the default logger once per process. A second Driver reuses it, as another
  // sink would report each problem twice.
  if (!g_problems) {
    g_problems = std::make_shared<LogCollector>(spdlog::level::warn);
    spdlog::default_logger()->sinks().push_back(g_problems);
  }
  std::unique_ptr<Driver> driver(new Driver());
  GameAppOptions app;
  app.offscreen = true;
  // Runs inside GameApp::Start, after the platform exists and before the engine does, so nothing
  // in the game's start reads the real clock or an unseeded generator. Capturing the options by
  // reference is fine because the call ends before Start returns.
  app.after_platform = [&options] {
    auto clock = std::make_unique<platform::ManualClock>(static_cast<double>(options.now));
    g_clock = clock.get();
    platform::Platform::Set(std::move(clock));
    platform::Platform::GetRandom().Seed(options.seed);
  };
  driver->app_ = GameApp::Start(options.game, app, error);
  if (!driver->app_) return nullptr;
  // Drawing each frame's pixels is needless work here; Shot draws the last frame when a picture is
  // asked for.
  driver->app_->GetEngine().GetCanvas().rasterise = false;
  // One step before the first command, so that a query made straight away sees a game that has run
  // a frame.
  driver->Frame();
  return driver;
}

Driver::~Driver() { Quit(); }

// The destructor calls this too, so the flag keeps the quit hook from running twice after an
// explicit Quit. The app is null when Start failed.
void Driver::Quit() {
  if (quit_ || !app_) return;
  quit_ = true;
  app_->GetEngine().RunQuitHook();
}

Engine& Driver::GetEngine() { return app_->GetEngine(); }

// The clock moves before the step, so the step already sees the new time. Each frame is 1/60 s
// however long it really takes.
void Driver::Frame() {
  if (g_clock) g_clock->Advance(1.0 / 60.0);
  app_->GetEngine().Step();
}

DriverResult Driver::Wait(double seconds) {
  // Written as a negated comparison so that NaN is refused along with negative numbers.
  if (!(seconds >= 0) || seconds > 86400) return Fail("wait takes 0 to 86400 seconds");
  // Rounded to whole frames: 0.5 s gives 30, and 0.005 s gives none.
  int frames = static_cast<int>(std::lround(seconds * 60));
  for (int i = 0; i < frames; ++i) Frame();
  return Ok();
}

std::vector<std::string> Driver::Screens() const {
  std::vector<std::string> names;
  Walk(app_->GetEngine().GetCanvas().Root(), [&](Node* node) {
    if (IsScreenName(node->Name())) names.push_back(node->Name());
  });
  return names;
}

bool Driver::IsOpen(const std::string& screen) const {
  auto names = Screens();
  return std::find(names.begin(), names.end(), screen) != names.end();
}

DriverResult Driver::Until(const std::string& screen, double seconds) {
  int frames = static_cast<int>(std::lround(std::clamp(seconds, 0.0, 3600.0) * 60));
  // The bound is inclusive, so a screen that opens on the last frame still counts: 0.5 s allows 30
  // frames and 31 checks. A screen already open answers with 0 frames.
  for (int i = 0; i <= frames; ++i) {
    if (IsOpen(screen)) return Ok({{"frames", i}});
    Frame();
  }
  return Fail(screen + " did not open within " + std::to_string(static_cast<int>(seconds)) + " s");
}

// The first match in the walk wins, so a short suffix shared by several nodes gives the earliest
// one; pass a longer path to choose another.
Node* Driver::FindNode(const std::string& suffix) const {
  Node* found = nullptr;
  Walk(app_->GetEngine().GetScene().Root(), [&](Node* node) {
    if (!found && EndsWithPath(node->Path(), suffix)) found = node;
  });
  return found;
}

DriverResult Driver::TapAt(float x, float y) {
  Input& input = Input::Instance();
  // Press and release go into separate frames, so the game lives through a step with the pointer
  // held down. A tap therefore costs two frames.
  input.Push({RawEvent::kPointerMove, {x, y}});
  input.Push({RawEvent::kPointerDown, {x, y}});
  Frame();
  input.Push({RawEvent::kPointerUp, {x, y}});
  Frame();
  return Ok();
}

DriverResult Driver::Tap(const std::string& path) {
  Node* node = FindNode(path);
  if (!node) return Fail("no active node " + path);
  auto r = WindowRect(*node);
  glm::vec2 center{r[0] + r[2] / 2, r[1] + r[3] / 2};
  // Asks the event system what lies at the centre before sending input, so a failed tap changes
  // nothing. A rectangle [100, 200, 80, 40] is tested at (140, 220).
  auto hits = app_->GetEngine().GetEvents().NodesAt(center);
  if (hits.empty()) return Fail(path + " cannot be touched there");
  Node* top = hits.front();
  // A child on top is accepted, such as a label on its button; any other node there would take the
  // touch instead.
  if (top != node && !top->IsChildOf(node)) return Fail(path + " is covered by " + top->Path());
  TapAt(center.x, center.y);
  return Ok({{"at", {std::round(center.x), std::round(center.y)}}});
}

DriverResult Driver::Drag(float x1, float y1, float x2, float y2, double seconds) {
  // At least one move is sent, even for 0 seconds, so that the pointer reaches the end point
  // before the release.
  int frames = std::max(1, static_cast<int>(std::lround(std::clamp(seconds, 0.0, 60.0) * 60)));
  Input& input = Input::Instance();
  input.Push({RawEvent::kPointerMove, {x1, y1}});
  input.Push({RawEvent::kPointerDown, {x1, y1}});
  Frame();
  for (int i = 1; i <= frames; ++i) {
    // Runs from 1/frames to exactly 1, so the last move lands on (x2, y2).
    float t = static_cast<float>(i) / frames;
    input.Push({RawEvent::kPointerMove, {x1 + (x2 - x1) * t, y1 + (y2 - y1) * t}});
    Frame();
  }
  input.Push({RawEvent::kPointerUp, {x2, y2}});
  Frame();
  return Ok();
}

DriverResult Driver::Type(const std::string& text) {
  RawEvent event{RawEvent::kText};
  event.text = text;
  Input::Instance().Push(event);
  Frame();
  return Ok();
}

DriverResult Driver::Key(const std::string& name) {
  auto key = KeyNamed(name);
  if (!key) return Fail("no key named " + name);
  RawEvent down{RawEvent::kKeyDown};
  down.key = *key;
  Input::Instance().Push(down);
  Frame();
  RawEvent up{RawEvent::kKeyUp};
  up.key = *key;
  Input::Instance().Push(up);
  Frame();
  return Ok();
}

// The whole absence passes in one jump between pause and resume, with no frames stepped: 8 hours
// is a single advance of 28800 s. The frame after it lets the game react to its return.
DriverResult Driver::Away(double seconds) {
  if (!(seconds >= 0) || seconds > 365 * 86400.0) return Fail("away takes 0 to 31536000 seconds");
  Engine& engine = app_->GetEngine();
  engine.SetPaused(true);
  if (g_clock) g_clock->Advance(seconds);
  engine.SetPaused(false);
  Frame();
  return Ok();
}

DriverResult Driver::Look() {
  Json texts = Json::array(), buttons = Json::array();
  Walk(app_->GetEngine().GetScene().Root(), [&](Node* node) {
    // Leaves out what a player could not see: nodes outside the window and those whose groups fade
    // them to almost nothing. Their children are still visited and judged on their own.
    if (!OnScreen(*node) || CanvasGroup::EffectiveAlpha(node) <= 0.01f) return;
    for (const auto& component : node->Components()) {
      if (!component->IsActiveAndEnabled()) continue;
      if (auto* text = dynamic_cast<Text*>(component.get());
          text && !text->Shown().empty() && text->color.a > 0.01f)
        texts.push_back({{"path", node->Path()}, {"rect", RectJson(*node)}, {"text", text->Shown()}});
      if (dynamic_cast<IPointerClickHandler*>(component.get()))
        buttons.push_back({{"path", node->Path()}, {"rect", RectJson(*node)}});
    }
  });
  Json errors = Json::array();
  // Taking the lines empties the collector, so a problem shows up in one answer only.
  for (auto& line : g_problems->Take()) errors.push_back(line);
  return Ok({{"screens", Screens()}, {"texts", texts}, {"buttons", buttons}, {"errors", errors}});
}

DriverResult Driver::Doc(const std::string& name) {
  auto found = Documents().find(name);
  if (found == Documents().end()) return Fail("no document " + name);
  // Parsed without exceptions, so that bad text becomes an error answer and good text is nested as
  // JSON, not as a quoted string. A save that is not loaded gives a null doc and still succeeds.
  Json doc = Json::parse(found->second(), nullptr, false);
  if (doc.is_discarded()) return Fail("document " + name + " is not JSON");
  return Ok({{"doc", doc}});
}

DriverResult Driver::Shot(const std::string& path) {
  std::string error;
  Canvas& canvas = app_->GetEngine().GetCanvas();
  // The frames so far were not drawn, so the last one is drawn now, with the overlay after the
  // canvas so that it lies on top.
  if (!canvas.rasterise) {
    canvas.DrawLast();
    app_->GetEngine().GetOverlay().DrawLast();
  }
  if (!app_->GetEngine().Screenshot(path, &error)) return Fail("cannot write " + path + ": " + error);
  return Ok({{"file", path}});
}

std::string Driver::Command(const std::string& line) {
  std::istringstream words(line);
  std::string verb;
  words >> verb;
  auto number = [&](double& out) { return static_cast<bool>(words >> out); };
  // Takes the rest of the line without its leading spaces, so node paths, file names and typed
  // text may contain spaces.
  auto rest = [&] {
    std::string text;
    std::getline(words, text);
    size_t start = text.find_first_not_of(' ');
    return start == std::string::npos ? std::string() : text.substr(start);
  };
  DriverResult result;
  double a = 0, b = 0, c = 0, d = 0, e = 0;
  if (verb == "wait") {
    result = number(a) ? Wait(a) : Fail("usage: wait SECONDS");
  } else if (verb == "until") {
    std::string screen;
    words >> screen;
    // Stays at 30 when the line ends after the screen's name.
    double seconds = 30;
    number(seconds);
    result = screen.empty() ? Fail("usage: until SCREEN [SECONDS]") : Until(screen, seconds);
  } else if (verb == "tap") {
    std::string first = rest();
    std::istringstream coordinates(first);
    // Two numbers mean a point and anything else a node path. "3/Icon" yields a 3 but no second
    // number, so it is looked up as a node.
    if (coordinates >> a >> b)
      result = TapAt(static_cast<float>(a), static_cast<float>(b));
    else
      result = first.empty() ? Fail("usage: tap X Y | tap NODE") : Tap(first);
  } else if (verb == "drag") {
    result = number(a) && number(b) && number(c) && number(d) && number(e)
                 ? Drag(static_cast<float>(a), static_cast<float>(b), static_cast<float>(c),
                        static_cast<float>(d), e)
                 : Fail("usage: drag X1 Y1 X2 Y2 SECONDS");
  } else if (verb == "type") {
    result = Type(rest());
  } else if (verb == "key") {
    std::string name;
    words >> name;
    result = Key(name);
  } else if (verb == "away") {
    result = number(a) ? Away(a) : Fail("usage: away SECONDS");
  } else if (verb == "look") {
    result = Look();
  } else if (verb == "doc") {
    std::string name;
    words >> name;
    result = Doc(name);
  } else if (verb == "shot") {
    std::string file = rest();
    result = file.empty() ? Fail("usage: shot FILE") : Shot(file);
  } else {
    result = Fail(verb.empty() ? "empty command" : "unknown command " + verb);
  }
  Json out = {{"ok", result.ok}};
  if (!result.ok) out["error"] = result.error;
  std::string text = out.dump();
  // Drops the closing brace and adds the extra members: {"ok":true} with "frames":3 becomes
  // {"ok":true,"frames":3}.
  if (!result.json.empty()) text = text.substr(0, text.size() - 1) + "," + result.json + "}";
  return text;
}

}  // namespace chalk
