// The classroom's frame: 36 seats of about 20 sprites each (desk, student, books and small parts), the
// students bobbing and turning their heads on tweens, pencils wiggling every frame and thought bubbles
// fading, stepped and drawn over the null device. Beside it the floor: a plain loop that writes four vertices
// per quad with one sine each, the least any engine could do for the same picture.
//
// Run with --chalk_check to assert the budget after the run (exit 1 when it is missed): the frame draws in at
// most 12 calls, and a steady frame allocates nothing and uploads no texture; --chalk_check_time also asks
// that the frame costs at most 20 floors (optimised builds only: sanitizers slow the engine, not the floor).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "common/ToolLog.h"
#include "engine/assets/Assets.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

// --- every allocation of the process is counted
namespace {
std::atomic<int64_t> g_allocations{0};
void* Allocate(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* AllocateAligned(std::size_t size, std::align_val_t align) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  std::size_t alignment = static_cast<std::size_t>(align);
  std::size_t rounded = (size + alignment - 1) / alignment * alignment;
  if (void* p = std::aligned_alloc(alignment, rounded ? rounded : alignment)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace chalk {
namespace {

constexpr int kSeats = 36;

// A pencil held by a busy student: turns a little every frame.
class Wiggle final : public Component {
 public:
  float phase = 0;
  void Update() override {
    phase += 0.15f;
    GetNode()->SetLocalRotation(8.0f * std::sin(phase));
  }
};

// The parts of a seat, by role. With the real bundle they are the game's sprites; otherwise regions of one
// plain-coloured page, as a packed atlas would give.
struct Parts {
  std::vector<const Sprite*> shadow, chair, desk, front, body, arm, head, hair, eye, mouth, book, open_book,
      pencil, paper, eraser, tag, bubble;
};

class FakeAtlas {
 public:
  FakeAtlas() {
    texture_ = std::make_shared<Texture>(512, 512, "bench-atlas");
    for (size_t i = 0; i < texture_->Pixels().size(); ++i)
      texture_->Pixels()[i] = 0xff000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
    source_ = std::make_shared<TextureSource>(
        "bench-atlas", [texture = texture_] { return texture; }, true);
  }
  const Sprite* Make(glm::vec2 size) {
    auto sprite = std::make_unique<Sprite>();
    int n = static_cast<int>(sprites_.size());
    float u = static_cast<float>(n % 8) / 8, v = static_cast<float>(n / 8 % 8) / 8;
    sprite->name = "bench/" + std::to_string(n);
    sprite->source = source_;
    sprite->uv = {u, v, u + 0.125f, v + 0.125f};
    sprite->size = size;
    sprites_.push_back(std::move(sprite));
    return sprites_.back().get();
  }

 private:
  TexturePtr texture_;
  std::shared_ptr<TextureSource> source_;
  std::vector<std::unique_ptr<Sprite>> sprites_;
};

Parts FakeParts(FakeAtlas& atlas) {
  Parts p;
  auto some = [&](std::vector<const Sprite*>& into, int count, glm::vec2 size) {
    for (int i = 0; i < count; ++i) into.push_back(atlas.Make(size));
  };
  some(p.shadow, 1, {80, 16});
  some(p.chair, 2, {50, 60});
  some(p.desk, 2, {86, 40});
  some(p.front, 2, {80, 24});
  some(p.body, 6, {56, 50});
  some(p.arm, 2, {16, 30});
  some(p.head, 6, {44, 44});
  some(p.hair, 6, {48, 24});
  some(p.eye, 2, {6, 6});
  some(p.mouth, 3, {12, 6});
  some(p.book, 4, {28, 8});
  some(p.open_book, 1, {34, 18});
  some(p.pencil, 2, {4, 24});
  some(p.paper, 1, {22, 16});
  some(p.eraser, 1, {10, 6});
  some(p.tag, 1, {40, 12});
  some(p.bubble, 1, {30, 24});
  return p;
}

// The game's own sprites. Seats mix several atlas pages, so this scene shows what page packing costs.
bool RealParts(Parts& p) {
  Assets& assets = Assets::Instance();
  if (!assets.Find("textures")) assets.Mount(std::string(CHALK_BUNDLE_DIR) + "/textures.zip", "textures");
  auto named = [&](std::vector<const Sprite*>& into, std::initializer_list<const char*> names) {
    for (const char* name : names)
      if (const Sprite* sprite = assets.FindSprite(name)) into.push_back(sprite);
    return !into.empty();
  };
  return named(p.shadow, {"widgets/dot"}) && named(p.chair, {"furniture/desk_only"}) &&
         named(p.desk, {"furniture/desk"}) && named(p.front, {"widgets/panel_wood"}) &&
         named(p.body, {"students/s26", "students/s27", "students/s28", "students/s29", "students/s30"}) &&
         named(p.arm, {"widgets/pill"}) &&
         named(p.head, {"heads/happy", "heads/focused", "heads/thinking", "heads/sleepy", "heads/neutral"}) &&
         named(p.hair, {"heads/shy"}) && named(p.eye, {"widgets/dot"}) && named(p.mouth, {"widgets/pill"}) &&
         named(p.book, {"props/book", "props/notebook", "props/book_stack"}) &&
         named(p.open_book, {"props/open_book"}) && named(p.pencil, {"props/pencil"}) &&
         named(p.paper, {"widgets/panel_paper"}) && named(p.eraser, {"props/chalk"}) &&
         named(p.tag, {"widgets/pill"}) && named(p.bubble, {"widgets/bubble"});
}

class Classroom {
 public:
  explicit Classroom(const Parts& parts) {
    TweenManager::Install(scene_);
    Node* room = Node::Create("Room", canvas_.Root());
    for (int seat = 0; seat < kSeats; ++seat) BuildSeat(room, parts, seat);
  }
  ~Classroom() {
    tweens::KillAll();
    scene_.FlushDestroyed();
  }
  void Frame() { scene_.Frame(); }
  const FrameStats& Stats() const { return device_.LastFrame(); }
  int Quads() const { return static_cast<int>(canvas_.LastDrawList().Indices().size() / 6); }

 private:
  Image* Part(Node* parent, const char* name, const std::vector<const Sprite*>& choices, int pick,
              glm::vec2 at, glm::vec2 size) {
    Node* node = Node::Create(name, parent);
    node->SetAnchoredPosition(at);
    node->SetSizeDelta(size);
    Image* image = node->AddComponent<Image>();
    image->SetSprite(choices[static_cast<size_t>(pick) % choices.size()]);
    return image;
  }

  void BuildSeat(Node* room, const Parts& p, int i) {
    int column = i % 9, row = i / 9;
    Node* seat = Node::Create("Seat", room);
    seat->SetAnchoredPosition(
        {-344.0f + 86.0f * static_cast<float>(column), 92.0f - 100.0f * static_cast<float>(row)});
    seat->SetSizeDelta({86, 111});
    Part(seat, "Shadow", p.shadow, i, {0, -50}, {80, 16});
    Part(seat, "Chair", p.chair, i, {0, -10}, {50, 60});

    Node* student = Node::Create("Student", seat);
    student->SetSizeDelta({60, 90});
    Part(student, "Body", p.body, i, {0, -5}, {56, 50});
    Part(student, "ArmLeft", p.arm, i, {-24, -8}, {16, 30});
    Part(student, "ArmRight", p.arm, i + 1, {24, -8}, {16, 30});
    Image* head = Part(student, "Head", p.head, i, {0, 28}, {44, 44});
    Node* face = head->GetNode();
    Part(face, "Hair", p.hair, i, {0, 14}, {48, 24});
    Part(face, "EyeLeft", p.eye, i, {-8, 2}, {6, 6});
    Part(face, "EyeRight", p.eye, i, {8, 2}, {6, 6});
    Part(face, "Mouth", p.mouth, i, {0, -10}, {12, 6});

    Part(seat, "Desk", p.desk, i, {0, -28}, {86, 40});
    Part(seat, "DeskFront", p.front, i, {0, -44}, {80, 24});
    Part(seat, "Book", p.book, i, {-24, -18}, {28, 8});
    Part(seat, "BookTop", p.book, i + 1, {-24, -12}, {28, 8});
    Part(seat, "OpenBook", p.open_book, i, {8, -22}, {34, 18});
    Image* pencil = Part(seat, "Pencil", p.pencil, i, {30, -18}, {4, 24});
    Part(seat, "Paper", p.paper, i, {28, -30}, {22, 16});
    Part(seat, "Eraser", p.eraser, i, {-36, -30}, {10, 6});
    Part(seat, "NameTag", p.tag, i, {0, -50}, {40, 12});
    Image* bubble = Part(seat, "Bubble", p.bubble, i, {30, 50}, {30, 24});

    // Breathing, looking about, writing and thinking, each seat at its own pace.
    float pace = 1.0f + 0.013f * static_cast<float>(i);
    tweens::AnchorYTo(student, 4, 0.9f * pace).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutQuad);
    tweens::RotateTo(face, 7, 1.3f * pace).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutQuad);
    pencil->GetNode()->AddComponent<Wiggle>()->phase = static_cast<float>(i);
    tweens::ToAlpha(Delegate<float()>(static_cast<const Graphic*>(bubble), &Graphic::Alpha),
                    Delegate<void(float)>(static_cast<Graphic*>(bubble), &Graphic::SetAlpha), 0.2f,
                    1.7f * pace)
        .SetLoops(-1, LoopType::Yoyo);
  }

  Scene scene_;
  NullRenderDevice device_{{1136, 640}};
  Canvas canvas_{scene_, device_};
};

// Runs the scene into a steady state: textures uploaded, tweens started, every buffer at its size.
void Settle(Classroom& room) {
  for (int i = 0; i < 180; ++i) room.Frame();
}

void ClassroomFrame(benchmark::State& state, bool real_atlas) {
  FakeAtlas atlas;
  Parts parts;
  if (real_atlas) {
    if (!RealParts(parts)) {
      state.SkipWithError("the textures bundle is missing");
      return;
    }
  } else {
    parts = FakeParts(atlas);
  }
  Classroom room(parts);
  Settle(room);
  int64_t allocations = g_allocations.load();
  int64_t uploads = Texture::UploadCount();
  int max_draw_calls = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    room.Frame();
    max_draw_calls = std::max(max_draw_calls, room.Stats().draw_calls);
    ++frames;
  }
  // Read before the counters below allocate their own entries.
  int64_t frame_allocations = g_allocations.load() - allocations;
  int64_t frame_uploads = Texture::UploadCount() - uploads;
  double per_frame = frames > 0 ? 1.0 / static_cast<double>(frames) : 0;
  state.counters["quads"] = room.Quads();
  state.counters["draw_calls"] = max_draw_calls;
  state.counters["allocs_per_frame"] = static_cast<double>(frame_allocations) * per_frame;
  state.counters["uploads_per_frame"] = static_cast<double>(frame_uploads) * per_frame;
}

void BM_ClassroomFrame(benchmark::State& state) { ClassroomFrame(state, false); }
void BM_ClassroomFrameGameAtlas(benchmark::State& state) { ClassroomFrame(state, true); }

// The floor: four vertices per quad with one sine offset, written into a reused buffer.
void BM_QuadFloor(benchmark::State& state) {
  const int quads = static_cast<int>(state.range(0));
  std::vector<Vertex> vertices(static_cast<size_t>(quads) * 4);
  float t = 0;
  for (auto _ : state) {
    t += 1.0f / 60;
    Vertex* out = vertices.data();
    for (int q = 0; q < quads; ++q) {
      const int column = q % 40, row = q / 40;
      float x = static_cast<float>(column) * 28, y = static_cast<float>(row) * 30;
      float offset = std::sin(t + static_cast<float>(q) * 0.37f) * 3;
      out[0] = {{x, y + offset}, 0xffffffffu, {0, 1}};
      out[1] = {{x, y + 20 + offset}, 0xffffffffu, {0, 0}};
      out[2] = {{x + 20, y + 20 + offset}, 0xffffffffu, {1, 0}};
      out[3] = {{x + 20, y + offset}, 0xffffffffu, {1, 1}};
      out += 4;
    }
    benchmark::DoNotOptimize(vertices.data());
    benchmark::ClobberMemory();
  }
  state.counters["quads"] = quads;
}

BENCHMARK(BM_ClassroomFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClassroomFrameGameAtlas)->Unit(benchmark::kMicrosecond);
// As many quads as the classroom draws (36 seats of 20 parts).
BENCHMARK(BM_QuadFloor)->Arg(kSeats * 20)->Unit(benchmark::kMicrosecond);

// Keeps what the budget check needs while printing as usual.
class Recorder final : public benchmark::ConsoleReporter {
 public:
  struct Result {
    double seconds = 0;
    std::map<std::string, double> counters;
  };
  std::map<std::string, Result> results;

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
      // Over repetitions: the fastest time (the least disturbed by the rest of the machine) and the worst
      // of every counter.
      std::string name = run.benchmark_name().substr(0, run.benchmark_name().find('/'));
      bool first = !results.count(name);
      Result& result = results[name];
      double seconds = run.GetAdjustedRealTime();
      result.seconds = first ? seconds : std::min(result.seconds, seconds);
      for (const auto& [counter_name, counter] : run.counters) {
        auto [slot, fresh] = result.counters.emplace(counter_name, counter.value);
        if (!fresh) slot->second = std::max(slot->second, static_cast<double>(counter.value));
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

int CheckBudget(const Recorder& recorder, bool check_time) {
  auto frame = recorder.results.find("BM_ClassroomFrame");
  auto floor = recorder.results.find("BM_QuadFloor");
  if (frame == recorder.results.end() || floor == recorder.results.end()) {
    std::fprintf(stderr, "budget: the frame and the floor must both run\n");
    return 1;
  }
  const auto& counters = frame->second.counters;
  double ratio = frame->second.seconds / floor->second.seconds;
  int failures = 0;
  auto check = [&](bool ok, const char* what, double value, double limit) {
    std::printf("budget: %-28s %10.3f (limit %g) %s\n", what, value, limit, ok ? "ok" : "MISSED");
    failures += ok ? 0 : 1;
  };
  if (check_time)
    check(ratio <= 20, "frame / floor", ratio, 20);
  else
    std::printf("budget: %-28s %10.3f (not checked in this build)\n", "frame / floor", ratio);
  check(counters.at("draw_calls") <= 12, "draw calls", counters.at("draw_calls"), 12);
  check(counters.at("allocs_per_frame") == 0, "allocations per frame", counters.at("allocs_per_frame"), 0);
  check(counters.at("uploads_per_frame") == 0, "uploads per frame", counters.at("uploads_per_frame"), 0);
  check(counters.at("quads") >= 650, "quads drawn", counters.at("quads"), 650);
  return failures == 0 ? 0 : 1;
}

}  // namespace
}  // namespace chalk

int main(int argc, char** argv) {
  chalk::tool::LogToStandardError();  // standard output holds the figures alone
  bool check = false, check_time = false;
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--chalk_check") == 0)
      check = true;
    else if (std::strcmp(argv[i], "--chalk_check_time") == 0)
      check = check_time = true;
    else
      args.push_back(argv[i]);
  }
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 2;
  chalk::Recorder recorder;
  benchmark::RunSpecifiedBenchmarks(&recorder);
  benchmark::Shutdown();
  return check ? chalk::CheckBudget(recorder, check_time) : 0;
}
