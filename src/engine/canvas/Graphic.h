#pragma once
// Base of everything the canvas draws. A graphic builds its mesh in its node's local space (canvas pixels)
// only when something it depends on changed, and keeps the window-space copy while its transform, the view
// and its alpha stay the same, so a still screen costs a copy per frame.

#include <cstdint>
#include <vector>

#include <glm/mat3x3.hpp>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/render/DrawList.h"

namespace chalk {

class TextureSource;

struct LocalVertex {
  glm::vec2 position;
  Color color;
  glm::vec2 uv;
};

// Geometry in local space, in parts that share a texture.
struct Mesh {
  struct Part {
    Texture* texture;
    int first_index;
    int index_count;
  };
  std::vector<LocalVertex> vertices;
  std::vector<int> indices;
  std::vector<Part> parts;
  // True while the mesh is made only of axis-aligned quads (4 vertices, 6 indices each): those can be
  // clipped.
  bool quads_only = true;
  // Where the mesh puts anything but clear pixels, in local space, when that is less than its quads cover (a
  // sprite with clear margins): the draw list may draw other things around it out of order.
  bool has_opaque = false;
  Rect opaque;
  // True when every vertex is fully transparent (a clear full-screen blocker, a faded-out image): nothing is
  // drawn, though the graphic still takes touches.
  bool clear = false;

  void Clear() {
    vertices.clear();
    indices.clear();
    parts.clear();
    quads_only = true;
    has_opaque = false;
    clear = false;
  }
  // uv is (u0, v0) top-left to (u1, v1) bottom-right; rect y goes up.
  void AddQuad(Texture* texture, const Rect& rect, glm::vec4 uv, const Color& color);
  void AddTriangle(Texture* texture, const LocalVertex& a, const LocalVertex& b, const LocalVertex& c);

 private:
  void UsePart(Texture* texture, int index_count);
};

// A rectangle in window pixels (y down) that clips what is drawn inside it; empty = nothing is clipped.
struct ClipRect {
  bool active = false;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool Contains(glm::vec2 p) const { return !active || (p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1); }
  ClipRect Intersect(const ClipRect& other) const;
};

class Graphic : public Component {
 public:
  Graphic() { draw_role_ = DrawRole::kGraphic; }
  ~Graphic() override;
  Color color = Color::White();
  bool raycastTarget = true;
  FIELDS(color, raycastTarget)

  const Color& GetColor() const { return color; }
  void SetColor(const Color& value);
  float Alpha() const { return color.a; }
  void SetAlpha(float alpha);
  // The mesh is rebuilt before the next draw.
  void SetDirty() { mesh_dirty_ = true; }
  // A colour multiplied into every vertex at draw time, apart from `color` (widgets tint their target with
  // it, so code may still set the colour itself).
  const Color& GetTint() const { return tint_; }
  void SetTint(const Color& tint) { tint_ = tint; }

  // Whether a point in the node's local space hits this graphic (default: inside its rectangle).
  virtual bool HitTest(glm::vec2 local_point) const;

  // The picture this graphic draws from when it is not loaded yet (the canvas loads a frame's new pictures
  // together); null otherwise.
  virtual TextureSource* PendingSource() { return nullptr; }

  // Appends this graphic to the frame, transformed by the node's world matrix and the view.
  void Emit(DrawList& list, const glm::mat3& world_to_window, uint32_t view_version, float alpha,
            const ClipRect& clip);

  void OnRectChanged() override { SetDirty(); }
  void OnFieldsLoaded() override { SetDirty(); }

 protected:
  virtual void BuildMesh(Mesh& mesh) = 0;
  // Something outside the fields the mesh depends on (the text's pixel density); a change rebuilds the mesh.
  virtual uint32_t MeshKey() const { return 0; }
  // A texture a graphic draws from may still be loading; such a graphic draws nothing this frame.
  Mesh mesh_;

 private:
  void EnsureMesh();
  Bounds PartBounds(const Mesh::Part& part, const glm::mat3& to_window) const;
  bool mesh_dirty_ = true;
  uint32_t mesh_version_ = 0;
  uint32_t mesh_key_ = 0;
  // Window-space copy and what it was made from.
  std::vector<Vertex> cached_;
  std::vector<int> cached_indices_;
  std::vector<Mesh::Part> cached_parts_;
  std::vector<Bounds> cached_bounds_;  // window rectangle of each part
  uint32_t cached_mesh_version_ = ~0u;
  uint32_t cached_transform_version_ = ~0u;
  uint32_t cached_view_version_ = ~0u;
  float cached_alpha_ = -1;
  ClipRect cached_clip_;
  Color tint_ = Color::White();
  Color cached_tint_ = Color::White();
};

}  // namespace chalk
