// The screen gallery: every template of the "prefabs" bundle alone on an empty canvas, and the SDK layer's
// own screens opened through their own code (SdkScreens.h), in both languages and at the window shapes the
// game meets (phone, tablet, tall phone), written as PNG files with one contact sheet per language. It
// reports what a reviewer would otherwise find by eye: templates that build with problems, texts that spill
// out of their rectangle or are cut, and Chinese text ids that English shows as they stand. Exit 1 when there
// is any such finding, so a broken screen stops the build.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <spdlog/spdlog.h>
#include <nlohmann/json.hpp>

#include "SdkScreens.h"
#include "app/Driver.h"
#include "assets/BundleManager.h"
#include "common/ToolLog.h"
#include "common/ToolRun.h"
#include "core/localization/LanguageManager.h"
#include "core/saves/LocalDataCtrl.h"
#include "engine/app/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasParts.h"
#include "engine/canvas/Text.h"
#include "engine/canvas/widgets/ScrollView.h"
#include "engine/core/LogCollector.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/template/Prefab.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"
#include "platform/Options.h"
#include "progression/guide/GuideManager.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace chalk {
namespace {

struct Shape {
  int width, height;
  std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
};
// The reference phone, a 16:10 tablet and a tall phone.
const Shape kShapes[] = {{1136, 640}, {1280, 800}, {1560, 720}};

struct Language {
  MultiLanguageType type;
  const char* code;
};
const Language kLanguages[] = {{MultiLanguageType::Chinese, "zh"}, {MultiLanguageType::English, "en"}};

bool IsCjk(char32_t c) {
  return (c >= 0x3000 && c <= 0x303f) || (c >= 0x3400 && c <= 0x4dbf) || (c >= 0x4e00 && c <= 0x9fff) ||
         (c >= 0xf900 && c <= 0xfaff) || (c >= 0xff00 && c <= 0xffef);
}

bool HasCjk(const std::string& text) {
  for (char32_t c : DecodeUtf8(text))
    if (IsCjk(c)) return true;
  return false;
}

void WalkActive(Node* node, const std::function<void(Node*)>& visit) {
  if (!node->ActiveInHierarchy()) return;
  visit(node);
  for (size_t i = 0; i < node->ChildCount(); ++i) WalkActive(node->Child(i), visit);
}

// Path below the template's root: "Frame/Reward/Amount".
std::string PathBelow(const Node* node, const Node* root) {
  std::string path;
  for (; node && node != root; node = node->Parent())
    path = path.empty() ? node->Name() : node->Name() + "/" + path;
  return path.empty() ? root->Name() : path;
}

std::string Quote(const std::string& text) {
  std::string out = "\"";
  for (char c : text) out += c == '\n' ? std::string("\\n") : std::string(1, c);
  return out + "\"";
}

std::string Pixels(float value) { return std::to_string(static_cast<int>(std::lround(value))); }

// One thing wrong with a shown text; `pixels` is how far it reaches out, where that applies.
struct Issue {
  std::string text;
  float pixels = 0;
};

// The fixed texts that templates write with `localize: false` and Chinese in them (the title on the start
// screen's board): art, which stays as it is in every language.
void CollectArt(const Json& node, std::set<std::string>& art) {
  if (node.is_array()) {
    for (const Json& item : node) CollectArt(item, art);
    return;
  }
  if (!node.is_object()) return;
  if (auto text = node.find("Text"); text != node.end() && text->is_object()) {
    auto value = text->find("text"), localize = text->find("localize");
    if (value != text->end() && value->is_string() && localize != text->end() && *localize == false &&
        HasCjk(value->get<std::string>()))
      art.insert(value->get<std::string>());
  }
  for (const auto& [key, value] : node.items())
    if (value.is_structured()) CollectArt(value, art);
}

std::set<std::string> ArtTexts() {
  std::set<std::string> art;
  for (const char* name : {"prefabs", "resources"}) {
    Bundle* bundle = Assets::Instance().Find(name);
    if (!bundle) continue;
    for (const std::string& entry : bundle->Entries()) {
      if (entry.size() < 6 || entry.compare(entry.size() - 5, 5, ".json") != 0) continue;
      if (std::string(name) == "resources" && entry.rfind("Prefab/", 0) != 0) continue;
      std::optional<std::string> bytes = bundle->Read(entry);
      Json tree = bytes ? Json::parse(*bytes, nullptr, false) : Json();
      if (!tree.is_discarded()) CollectArt(tree, art);
    }
  }
  return art;
}

// What is wrong with one shown text; empty when it looks right.
std::vector<Issue> CheckText(Text& text, const Node* root, MultiLanguageType language,
                             const std::set<std::string>& art, const std::vector<std::string>& own) {
  std::vector<Issue> found;
  Node* node = text.GetNode();
  std::string where = PathBelow(node, root);
  const std::string& shown = text.Shown();
  std::string ours = shown;  // without the player's own data
  for (const std::string& data : own)
    for (size_t at = ours.find(data); !data.empty() && at != std::string::npos; at = ours.find(data))
      ours.erase(at, data.size());
  if (language == MultiLanguageType::English && text.localize && shown == text.text && HasCjk(text.text))
    found.push_back({where + " shows its text id as it stands: " + Quote(shown)});
  else if (language == MultiLanguageType::English && HasCjk(ours) &&
           (text.localize || shown != text.text || !art.count(shown)))
    // A text that code fills (a name, a message, a count with its unit) has no id to check, but it is
    // Chinese in English all the same; only a fixed text that a template writes as art stays as it is.
    found.push_back({where + " shows Chinese in English: " + Quote(shown)});

  const TextLayout& layout = text.Layout();
  if (layout.truncated) found.push_back({where + " is cut short with an ellipsis: " + Quote(shown)});
  if (layout.quads.empty()) return found;
  // Ink, in the rectangle's own space (origin at its bottom-left corner).
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const TextQuad& quad : layout.quads) {
    x0 = std::min(x0, quad.x0);
    y0 = std::min(y0, quad.y0);
    x1 = std::max(x1, quad.x1);
    y1 = std::max(y1, quad.y1);
  }
  glm::vec2 size = node->Size();
  // Glyph bitmaps carry a pixel of padding, and an outline is meant to reach past the letters.
  float slack = 1.5f + text.outlineWidth;
  float out = std::max({-x0, x1 - size.x, -y0, y1 - size.y});
  if (out > slack)
    found.push_back(
        {where + " overflows its " + Pixels(size.x) + "x" + Pixels(size.y) + " rectangle: " + Quote(shown),
         out});

  // A clip above it hides what lies outside the clip's rectangle.
  glm::vec2 origin = node->LocalRect().min;
  for (Node* above = node->Parent(); above && above != root->Parent(); above = above->Parent()) {
    auto* clip = above->GetComponent<ClipMask>();
    if (!clip || !clip->Enabled()) continue;
    // A scroll view's rows are meant to pass under its edges.
    if (above->GetComponent<ScrollView>() || (above->Parent() && above->Parent()->GetComponent<ScrollView>()))
      break;
    Rect box = above->LocalRect();
    bool inside = true;
    for (glm::vec2 corner : {glm::vec2(x0, y0), glm::vec2(x1, y0), glm::vec2(x0, y1), glm::vec2(x1, y1)}) {
      glm::vec2 p = above->WorldToLocal(node->LocalToWorld(origin + corner));
      inside = inside && p.x >= box.min.x - slack && p.x <= box.max.x + slack && p.y >= box.min.y - slack &&
               p.y <= box.max.y + slack;
    }
    if (!inside)
      found.push_back({where + " is cut by the clip of " + PathBelow(above, root) + ": " + Quote(shown)});
  }
  return found;
}

// A finding with the window shapes it was seen at.
struct Finding {
  std::vector<std::string> shapes;
  float pixels = 0;  // the most it reached out
};

struct Options {
  fs::path out = "gallery";
  double settle = 0.25;
  std::vector<std::string> only;
  bool sheets = true;
};

bool RunSheets(const fs::path& manifest) {
  pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    const char* script = CHALK_GALLERY_SHEET_SCRIPT;
    execl("/usr/bin/python3", "python3", script, manifest.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int Run(Driver& driver, const Options& options) {
  Engine& engine = driver.GetEngine();
  Node* canvas = engine.GetCanvas().Root();
  // The bundles load through the loader during the first frames.
  for (int frame = 0; frame < 600 && !BundleManager::IsAllBundleLoaded; ++frame) driver.Wait(1.0 / 60);
  // Every guide group counts as done: a view that starts its own guide would otherwise leave the guide's
  // talk over every later picture. The documents load once the start flow has made the UI root.
  for (int frame = 0; frame < 600 && !LocalDataCtrl::Instance()._GameSettings; ++frame) driver.Wait(1.0 / 60);
  if (GameSettings* settings = LocalDataCtrl::Instance()._GameSettings.get()) {
    const EnumInfo& groups = EnumInfoFor<GuideSystem::GuideGroupID>();
    for (size_t i = 0; i < groups.Count(); ++i) {
      if (groups.ValueAt(i) == 0) continue;
      const std::string& group = groups.NameAt(i);
      settings->Set(group, "{\"GuideID\":\"" + group + "\",\"LastCompleteOrder\":2147483647}");
    }
  }
  // The first screen is not part of any picture.
  for (size_t i = 0; i < canvas->ChildCount(); ++i) canvas->Child(i)->Destroy();
  driver.Wait(1.0 / 60);

  // What is on show, one at a time: the templates alone, then the SDK's screens.
  struct Entry {
    std::string name;
    double settle;
    std::function<int()> open;  // the problems found while opening
    std::vector<std::string> own = {};
  };
  auto wanted = [&](const std::string& name) {
    return options.only.empty() ||
           std::find(options.only.begin(), options.only.end(), name) != options.only.end();
  };
  std::vector<std::string> names;
  if (Bundle* prefabs = Assets::Instance().Find("prefabs")) {
    for (const std::string& entry : prefabs->Entries()) {
      if (entry.size() < 6 || entry.compare(entry.size() - 5, 5, ".json") != 0) continue;
      std::string name = entry.substr(0, entry.size() - 5);
      // Shared pieces (buttons, frames) are shown inside the screens that use them, not alone.
      if (name.rfind("widgets/", 0) == 0) continue;
      if (wanted(name)) names.push_back(name);
    }
  }
  std::sort(names.begin(), names.end());
  std::vector<Entry> entries;
  for (const std::string& name : names)
    entries.push_back({name, options.settle, [name, canvas]() {
                         const Prefab* prefab = Assets::Instance().FindPrefab(name);
                         if (!prefab) return -1;
                         prefab->Instantiate(canvas);
                         return prefab->LastProblemCount();
                       }});
  for (const SdkScreen& screen : SdkScreens())
    if (wanted(screen.name))
      entries.push_back({screen.name, std::max(options.settle, screen.settle),
                         [&driver, &screen]() {
                           screen.open(driver);
                           return 0;
                         },
                         screen.own});
  if (entries.empty()) {
    std::fprintf(stderr, "gallery: no templates in the bundle prefabs and no such SDK screen\n");
    return 2;
  }
  const std::set<std::string> art = ArtTexts();

  // Errors logged while one template is on show.
  auto sink = std::make_shared<LogCollector>(spdlog::level::err);
  spdlog::default_logger()->sinks().push_back(sink);

  std::error_code ignored;
  fs::create_directories(options.out, ignored);
  Json manifest = {{"out", options.out.string()}, {"shapes", Json::array()}, {"languages", Json::object()}};
  for (const Shape& shape : kShapes) manifest["shapes"].push_back(shape.Name());

  // Findings in first-seen order, keyed by template, language and text.
  std::vector<std::pair<std::string, Finding>> findings;
  auto note = [&](const std::string& head, const std::string& text, const std::string& shape,
                  float pixels = 0) {
    std::string key = head + ": " + text;
    for (auto& [seen, finding] : findings)
      if (seen == key) {
        if (std::find(finding.shapes.begin(), finding.shapes.end(), shape) == finding.shapes.end())
          finding.shapes.push_back(shape);
        finding.pixels = std::max(finding.pixels, pixels);
        return;
      }
    findings.push_back({key, {{shape}, pixels}});
  };

  bool shots_ok = true;
  for (const Language& language : kLanguages) {
    LanguageManager::Instance().ChangeLanguage(language.type);
    Json& pictures = manifest["languages"][language.code];
    pictures = Json::array();
    for (const Shape& shape : kShapes) {
      engine.ResizeWindow({shape.width, shape.height});
      fs::path folder = options.out / language.code / shape.Name();
      fs::create_directories(folder, ignored);
      for (const Entry& entry : entries) {
        const std::string& name = entry.name;
        std::string head = name + " [" + language.code + "]";
        sink->Take();
        Scene* scene = Scene::Current();
        const float scale = scene ? scene->GetTime().scale : 1;
        int problems = entry.open();
        if (problems < 0) {
          note(head, "cannot be read", shape.Name());
          continue;
        }
        if (problems > 0)
          note(head, std::to_string(problems) + " problem(s) while instantiating", shape.Name());
        driver.Wait(entry.settle);
        int count = 0;
        // Everything on the canvas belongs to the screen: an SDK screen lives in the pop-up host, and
        // may bring the loading overlay or a toast along.
        for (size_t i = 0; i < canvas->ChildCount(); ++i) {
          Node* root = canvas->Child(i);
          WalkActive(root, [&](Node* node) {
            if (CanvasGroup::EffectiveAlpha(node) <= 0.01f) return;
            for (const auto& component : node->Components()) {
              auto* text = dynamic_cast<Text*>(component.get());
              if (!text || !text->IsActiveAndEnabled() || text->Shown().empty() || text->color.a <= 0.01f)
                continue;
              for (const Issue& issue : CheckText(*text, root, language.type, art, entry.own)) {
                note(head, issue.text, shape.Name(), issue.pixels);
                ++count;
              }
            }
          });
        }
        for (const std::string& line : sink->Take()) {
          note(head, "logged: " + line, shape.Name());
          ++count;
        }
        std::string file_name = name;
        std::replace(file_name.begin(), file_name.end(), '/', '_');
        fs::path file = folder / (file_name + ".png");
        DriverResult shot = driver.Shot(file.string());
        if (!shot.ok) {
          std::fprintf(stderr, "gallery: %s\n", shot.error.c_str());
          shots_ok = false;
        }
        pictures.push_back({{"template", name},
                            {"shape", shape.Name()},
                            {"file", fs::relative(file, options.out).string()},
                            {"findings", count + problems}});
        for (size_t i = 0; i < canvas->ChildCount(); ++i) canvas->Child(i)->Destroy();
        // The ad stand-in holds game time while it is up.
        if (scene) scene->SetTimeScale(scale);
        driver.Wait(1.0 / 60);
      }
    }
  }
  std::erase(spdlog::default_logger()->sinks(), sink);

  fs::path manifest_file = options.out / "gallery.json";
  std::ofstream(manifest_file) << manifest.dump(1) << "\n";
  if (options.sheets && !RunSheets(manifest_file)) {
    std::fprintf(stderr, "gallery: the contact sheets could not be made (%s)\n", CHALK_GALLERY_SHEET_SCRIPT);
    shots_ok = false;
  }

  for (const auto& [key, finding] : findings) {
    std::string extra;
    if (finding.pixels > 0) extra += " (by up to " + Pixels(finding.pixels) + " px)";
    if (finding.shapes.size() < std::size(kShapes))
      for (size_t i = 0; i < finding.shapes.size(); ++i)
        extra += (i == 0 ? " at " : ", ") + finding.shapes[i];
    std::printf("%s%s\n", key.c_str(), extra.c_str());
  }
  std::printf("gallery: %zu screen(s), %zu finding(s), pictures in %s\n", entries.size(), findings.size(),
              options.out.c_str());
  if (!shots_ok) return 2;
  return findings.empty() ? 0 : 1;
}

}  // namespace
}  // namespace chalk

int main(int argc, char** argv) {
  // Deterministic and quiet: no sound card is needed to look at screens.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  chalk::Options options;
  std::optional<std::string> out, only;
  std::optional<std::int64_t> settle_ms;
  bool no_sheets = false;
  chalk::DriverOptions driver_options;
  chalk::platform::OptionParser parser(
      "gallery", "Every screen template alone, in both languages and three window shapes");
  const chalk::tool::LogTarget log(parser);
  parser.AddText("--out", "folder for the pictures and contact sheets (default: gallery)", &out);
  parser.AddText("--only", "comma-separated template names (default: all)", &only);
  parser.AddInt("--settle-ms", "game time each template runs before its picture (default: 250)", &settle_ms);
  parser.AddFlag("--no-sheets", "write no contact sheets", &no_sheets);

  // The game's data goes to a folder of its own unless one is given: a gallery run never touches a player's
  // save.
  const chalk::tool::ParsedLine commandLine =
      chalk::tool::ParseInOwnFolder(parser, "gallery", argc, argv, driver_options.game);
  if (commandLine.exitCode) return *commandLine.exitCode;
  if (!log.Apply("gallery")) {
    if (!commandLine.temporary.empty()) fs::remove_all(commandLine.temporary);
    return 2;
  }
  if (out) options.out = *out;
  options.out = fs::absolute(options.out);
  if (settle_ms) options.settle = std::clamp(static_cast<double>(*settle_ms), 0.0, 10000.0) / 1000.0;
  options.sheets = !no_sheets;
  if (only) {
    std::string list = *only;
    for (size_t start = 0; start <= list.size();) {
      size_t comma = list.find(',', start);
      if (comma == std::string::npos) comma = list.size();
      if (comma > start) options.only.push_back(list.substr(start, comma - start));
      start = comma + 1;
    }
  }
  int code = 2;
  {
    std::string error;
    auto driver = chalk::Driver::Start(driver_options, &error);
    if (!driver) {
      std::fprintf(stderr, "gallery: %s\n", error.c_str());
    } else {
      code = chalk::Run(*driver, options);
      driver->Quit();
    }
  }
  if (!commandLine.temporary.empty()) fs::remove_all(commandLine.temporary);
  return code;
}
