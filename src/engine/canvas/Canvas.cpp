#include "engine/canvas/Canvas.h"

#include <algorithm>
#include <stdexcept>

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/assets/Assets.h"
#include "engine/assets/PictureScale.h"
#include "engine/canvas/CanvasParts.h"
#include "engine/canvas/Text.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/DrawnFrame.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"

namespace chalk {

Canvas* Canvas::current_ = nullptr;

namespace {
// After a frame loads new pictures, or stops drawing from a texture the frame before drew from, the frame at
// which those unseen for the last kReleaseCheckUnseen frames are unloaded (a second later; a screen's
// transition is shorter).
constexpr int64_t kReleaseCheckDelay = 60;
constexpr int64_t kReleaseCheckUnseen = 30;
int64_t g_release_check = -1;
// The textures the last frame's batches drew from, and this frame's (kept, so a steady frame allocates
// nothing).
std::vector<const Texture*> g_drawn_before, g_drawn_now;
}  // namespace

REGISTER_COMPONENT(CanvasGroup);
REGISTER_COMPONENT(ClipMask);
REGISTER_COMPONENT(DrawOrder);
REGISTER_COMPONENT(DrawOnTop);
REGISTER_COMPONENT(OnTopArea);

bool CanvasGroup::IsInteractable(const Node* node) {
  for (; node; node = node->Parent())
    if (auto* group = node->GetComponent<CanvasGroup>(); group && group->Enabled() && !group->interactable)
      return false;
  return true;
}

float CanvasGroup::EffectiveAlpha(const Node* node) {
  float alpha = 1;
  for (; node; node = node->Parent())
    if (auto* group = node->GetComponent<CanvasGroup>(); group && group->Enabled()) alpha *= group->alpha;
  return alpha;
}

int PictureShrinkFor(float drawable_height, float canvas_height) {
  // A little over one drawn pixel per canvas pixel still shows no more than half the packed detail.
  return canvas_height > 0 && drawable_height <= canvas_height * 1.01f ? 2 : 1;
}

int PictureShrinkForWindow(int width, int height) {
  if (width <= 0 || height <= 0) return 1;
  float shape = static_cast<float>(width) / static_cast<float>(height);
  float canvas_height = shape >= Canvas::kReferenceWidth / Canvas::kReferenceHeight
                            ? Canvas::kReferenceHeight
                            : Canvas::kReferenceWidth / shape;
  return PictureShrinkFor(static_cast<float>(height), canvas_height);
}

Canvas::Canvas(Scene& scene, RenderDevice& device) : scene_(scene), device_(device) {
  if (current_) throw std::logic_error("only one canvas can exist at a time");
  current_ = this;
  root_ = Node::Create("Canvas");
  list_.Reserve(4096);
  glm::ivec2 size = device.OutputSize();
  SetWindowSize(size, size);
  scene.AddStage(Stage::kDraw, [this] { Draw(); });
}

Canvas::~Canvas() { current_ = nullptr; }

void Canvas::SetWindowSize(glm::ivec2 logical, glm::ivec2 drawable) {
  window_ = glm::max(logical, glm::ivec2(1));
  drawable_ = glm::max(drawable, glm::ivec2(1));
  UpdateMapping();
}

void Canvas::UpdateMapping() {
  float aspect = static_cast<float>(window_.x) / static_cast<float>(window_.y);
  float reference = kReferenceWidth / kReferenceHeight;
  // Match height on wider windows, width on taller ones: the reference area is always visible.
  size_ = aspect >= reference ? glm::vec2(kReferenceHeight * aspect, kReferenceHeight)
                              : glm::vec2(kReferenceWidth, kReferenceWidth / aspect);
  root_->SetSizeDelta(size_);
  root_->SetLocalScale(kWorldHeight / size_.y);
  auto mapping = [](glm::ivec2 pixels) {
    float ppu = static_cast<float>(pixels.y) / kWorldHeight;
    return glm::mat3(glm::vec3(ppu, 0, 0), glm::vec3(0, -ppu, 0),
                     glm::vec3(pixels.x * 0.5f, pixels.y * 0.5f, 1));
  };
  world_to_window_ = mapping(drawable_);
  Text::SetRenderScale(static_cast<float>(drawable_.y) / size_.y);
  window_to_world_ = glm::inverse(mapping(window_));
  ++view_version_;
}

glm::vec2 Canvas::WindowToWorld(glm::vec2 p) const { return glm::vec2(window_to_world_ * glm::vec3(p, 1)); }

glm::vec2 Canvas::WorldToWindow(glm::vec2 p) const {
  glm::vec3 drawable = world_to_window_ * glm::vec3(p, 1);
  return {drawable.x * window_.x / drawable_.x, drawable.y * window_.y / drawable_.y};
}

glm::vec2 Canvas::WindowToCanvas(glm::vec2 p) const { return root_->WorldToLocal(WindowToWorld(p)); }

void Canvas::Walk(Node* node, float alpha, ClipRect clip, bool hittable, int layer) {
  if (!node->ActiveInHierarchy()) return;
  bool area = false;
  for (const auto& component : node->Components()) {
    Component* c = component.get();
    auto role = c->GetDrawRole();
    if (role == Component::DrawRole::kNone || role == Component::DrawRole::kGraphic) continue;
    if (!c->Enabled() || c->IsDestroying()) continue;
    if (role == Component::DrawRole::kOnTop) {
      // Waits, with what it inherits here, for the end of its area.
      if (open_areas_ > 0 && node != lifting_) {
        lifted_.push_back({node, alpha, clip, hittable, layer});
        return;
      }
    } else if (role == Component::DrawRole::kOnTopArea) {
      area = true;
    } else if (role == Component::DrawRole::kGroup) {
      auto* group = static_cast<CanvasGroup*>(c);
      alpha *= group->alpha;
      hittable = hittable && group->blocksRaycasts;
    } else if (role == Component::DrawRole::kOrder) {
      auto* order = static_cast<DrawOrder*>(c);
      // A layer of its own, above everything drawn at a lower order, and outside any clip.
      if (layer_count_ == layers_.size()) layers_.emplace_back();
      Layer& made = layers_[layer_count_];
      made.order = order->order;
      made.sequence = static_cast<int>(layer_count_);
      made.items.clear();
      layer = static_cast<int>(layer_count_++);
      clip = ClipRect{};
      hittable = hittable && order->hitTest;
    } else if (role == Component::DrawRole::kClip) {
      auto corners = node->WorldCorners();
      ClipRect own{true, 1e9f, 1e9f, -1e9f, -1e9f};
      for (glm::vec2 corner : corners) {
        glm::vec3 p = world_to_window_ * glm::vec3(corner, 1);
        own.x0 = std::min(own.x0, p.x);
        own.y0 = std::min(own.y0, p.y);
        own.x1 = std::max(own.x1, p.x);
        own.y1 = std::max(own.y1, p.y);
      }
      clip = clip.Intersect(own);
    }
  }
  for (const auto& component : node->Components()) {
    if (component->GetDrawRole() != Component::DrawRole::kGraphic) continue;
    auto* graphic = static_cast<Graphic*>(component.get());
    if (graphic->Enabled() && !graphic->IsDestroying())
      layers_[layer].items.push_back({graphic, alpha, clip, hittable});
  }
  size_t first_lifted = lifted_.size();
  if (area) ++open_areas_;
  for (size_t i = 0; i < node->ChildCount(); ++i) Walk(node->Child(i), alpha, clip, hittable, layer);
  if (!area) return;
  // What rose to this area, in the order it was met. A lift inside a lifted subtree joins the end of the
  // list, so the walk goes by index (and copies: the list may grow).
  for (size_t i = first_lifted; i < lifted_.size(); ++i) {
    Lifted lifted = lifted_[i];
    Node* outer = lifting_;
    lifting_ = lifted.node;
    Walk(lifted.node, lifted.alpha, lifted.clip, lifted.hittable, lifted.layer);
    lifting_ = outer;
  }
  lifted_.resize(first_lifted);
  --open_areas_;
}

void Canvas::Draw() {
  layer_count_ = 1;
  if (layers_.empty()) layers_.emplace_back();
  layers_[0].order = 0;
  layers_[0].sequence = 0;
  layers_[0].items.clear();
  lifted_.clear();
  open_areas_ = 0;
  Node* world = scene_.Root();
  for (size_t i = 0; i < world->ChildCount(); ++i) Walk(world->Child(i), 1.0f, ClipRect{}, true, 0);
  // A steady frame allocates nothing: the order list is kept, and an insertion sort (stable, and quick
  // for the few layers there are) needs no buffer where std::stable_sort takes one each call.
  order_.clear();
  for (size_t i = 0; i < layer_count_; ++i) {
    Layer* layer = &layers_[i];
    auto at = order_.end();
    while (at != order_.begin() && (*(at - 1))->order > layer->order) --at;
    order_.insert(at, layer);
  }
  // Pictures shown for the first time in this frame decode side by side. Before they do, the pictures that
  // nothing drew in the last frame (those of a screen that closed) are unloaded, so the two screens'
  // pictures are never held together; any of them shown again in this frame loads with the new ones.
  int64_t frame = scene_.GetTime().frame;
  SetDrawnFrame(frame);
  auto collect_pending = [this] {
    pending_.clear();
    for (Layer* layer : order_)
      for (const Item& item : layer->items)
        if (TextureSource* source = item.graphic->PendingSource()) pending_.push_back(source);
  };
  collect_pending();
  if (!pending_.empty()) {
    if (Assets::Instance().ReleaseUnused(frame, 1) > 0) collect_pending();
    // The screen that gave way may still show while the new one comes in: once it has had time to go, what
    // nothing drew since is unloaded too.
    g_release_check = frame + kReleaseCheckDelay;
  } else if (frame == g_release_check) {
    Assets::Instance().ReleaseUnused(frame, kReleaseCheckUnseen);
  }
  if (pending_.size() > 1) TextureSource::LoadTogether(pending_);
  list_.Clear();
  hits_.clear();
  for (Layer* layer : order_) {
    for (const Item& item : layer->items) {
      item.graphic->Emit(list_, world_to_window_, view_version_, item.alpha, item.clip);
      hits_.push_back(item);
    }
  }
  list_.Finish();
  g_drawn_now.clear();
  for (const Batch& batch : list_.Batches()) {
    if (!batch.texture) continue;
    // Unloaded under a mesh that was not built again (a burst of particles, a trail): filled again here.
    if (batch.texture->Unloaded()) batch.texture->LoadAgain();
    batch.texture->last_drawn_frame = frame;
    g_drawn_now.push_back(batch.texture);
  }
  // Something stopped showing (a pop-up closed): what it drew from goes a second later, unless shown again.
  for (const Texture* before : g_drawn_before)
    if (std::find(g_drawn_now.begin(), g_drawn_now.end(), before) == g_drawn_now.end()) {
      if (g_release_check <= frame) g_release_check = frame + kReleaseCheckDelay;
      break;
    }
  std::swap(g_drawn_before, g_drawn_now);
  if (rasterise) device_.Draw(list_, clear_color);
}

void Canvas::DrawLast() { device_.Draw(list_, clear_color); }

void Canvas::Forget(const Graphic* graphic) {
  std::erase_if(hits_, [graphic](const Item& item) { return item.graphic == graphic; });
  for (size_t i = 0; i < layer_count_ && i < layers_.size(); ++i)
    std::erase_if(layers_[i].items, [graphic](const Item& item) { return item.graphic == graphic; });
}

std::vector<Graphic*> Canvas::Raycast(glm::vec2 window_point, bool only_hittable) const {
  std::vector<Graphic*> found;
  glm::vec2 world = WindowToWorld(window_point);
  glm::vec3 drawable = world_to_window_ * glm::vec3(world, 1);
  for (auto it = hits_.rbegin(); it != hits_.rend(); ++it) {
    Graphic* graphic = it->graphic;
    if (only_hittable && (!it->hittable || !graphic->raycastTarget)) continue;
    if (!graphic->IsActiveAndEnabled()) continue;
    if (!it->clip.Contains({drawable.x, drawable.y})) continue;
    if (!graphic->HitTest(graphic->GetNode()->WorldToLocal(world))) continue;
    found.push_back(graphic);
  }
  return found;
}

}  // namespace chalk
