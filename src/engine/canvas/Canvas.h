#pragma once
// The canvas: the view that maps the world (10 units high, y up) to the window, the canvas node whose size
// follows the window at a reference of 1136 x 640, and the drawing of all graphics in scene order.

#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "engine/canvas/Graphic.h"
#include "engine/render/DrawList.h"

namespace chalk {

class Node;
class Scene;
class RenderDevice;

class Canvas {
 public:
  static constexpr float kReferenceWidth = 1136;
  static constexpr float kReferenceHeight = 640;
  static constexpr float kWorldHeight = 10;

  // Makes the canvas node under the scene's root and plugs drawing into the frame.
  Canvas(Scene& scene, RenderDevice& device);
  ~Canvas();
  static Canvas* Current() { return current_; }

  Node* Root() const { return root_; }
  // Canvas size in canvas pixels: the reference, grown in one direction to fill the window's shape.
  glm::vec2 Size() const { return size_; }
  // Window size in logical pixels (as the pointer reports them) and in drawable pixels.
  void SetWindowSize(glm::ivec2 logical, glm::ivec2 drawable);
  glm::ivec2 WindowSize() const { return window_; }

  glm::vec2 WindowToWorld(glm::vec2 window_point) const;
  glm::vec2 WorldToWindow(glm::vec2 world_point) const;
  glm::vec2 WindowToCanvas(glm::vec2 window_point) const;

  // Graphics under a window point, topmost first. With only_hittable false, covered and non-hittable ones are
  // listed too.
  std::vector<Graphic*> Raycast(glm::vec2 window_point, bool only_hittable = true) const;

  // A graphic going away leaves the hit list.
  void Forget(const Graphic* graphic);

  // Builds the frame's draw list (also done by the frame's draw stage) and draws it.
  void Draw();
  // Whether Draw hands the list to the device. Off, frames build their list (and hit list) but leave the
  // pixels alone: the off-screen driver turns it off, as software rasterising costs far more than the game
  // itself, and draws the last list with DrawLast when a picture is asked for.
  bool rasterise = true;
  void DrawLast();
  const DrawList& LastDrawList() const { return list_; }
  Color clear_color{0.98f, 0.95f, 0.88f, 1};

 private:
  struct Item {
    Graphic* graphic;
    float alpha;
    ClipRect clip;
    bool hittable;
  };
  struct Layer {
    int order;
    int sequence;
    std::vector<Item> items;
  };
  // A subtree lifted to the top of its area, with what it inherits where it stands.
  struct Lifted {
    Node* node;
    float alpha;
    ClipRect clip;
    bool hittable;
    int layer;
  };
  void Walk(Node* node, float alpha, ClipRect clip, bool hittable, int layer);
  void UpdateMapping();

  static Canvas* current_;
  Scene& scene_;
  RenderDevice& device_;
  Node* root_ = nullptr;
  glm::vec2 size_{kReferenceWidth, kReferenceHeight};
  glm::ivec2 window_{1136, 640};
  glm::ivec2 drawable_{1136, 640};
  glm::mat3 world_to_window_{1.0f};  // drawable pixels
  glm::mat3 window_to_world_{1.0f};  // logical pixels
  uint32_t view_version_ = 1;
  DrawList list_;
  std::vector<Layer> layers_;
  size_t layer_count_ = 0;
  std::vector<Layer*> order_;            // this frame's layers in drawing order
  std::vector<TextureSource*> pending_;  // pictures first shown this frame
  std::vector<Item> hits_;               // last frame's items in draw order
  std::vector<Lifted> lifted_;           // waiting for the end of their areas
  int open_areas_ = 0;                   // OnTopAreas the walk is inside
  Node* lifting_ = nullptr;              // the lifted subtree being walked at its area's end
};

}  // namespace chalk
