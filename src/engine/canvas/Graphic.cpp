/*
 * Turns a graphic's local mesh into window-space vertices in the frame's draw list, through two
 * cached steps. EnsureMesh has the subclass refill the mesh when it was marked dirty or its
 * MeshKey changed, and then raises a version number. Emit compares that number, the transform, the
 * view, the alpha, the clip and the tint with those of its last window-space copy, and transforms
 * and clips again when one differs. The copy is then appended to the draw list with one bounds
 * rectangle per part.
 */
#include "engine/canvas/Graphic.h"

#include <algorithm>

#include "engine/canvas/Canvas.h"
#include "engine/render/DrawnFrame.h"

namespace chalk {
namespace {
uint32_t PackStraight(const Color& color, float alpha) { return color.PackPremultiplied(alpha); }
}  // namespace

// Must run before the new indices are appended, since a new part starts at the current end of the
// index list. Only the last part is compared: textures A, B, A give three parts, which keeps the
// drawing order.
void Mesh::UsePart(Texture* texture, int index_count) {
  if (parts.empty() || parts.back().texture != texture)
    parts.push_back({texture, static_cast<int>(indices.size()), 0});
  parts.back().index_count += index_count;
}

// The corners go bottom-left, top-left, top-right, bottom-right, and the quad's first index is its
// lowest vertex. Emit's quad clipping relies on both: it reads four vertices from that index and
// takes corners 0 and 2 as opposite.
void Mesh::AddQuad(Texture* texture, const Rect& rect, glm::vec4 uv, const Color& color) {
  UsePart(texture, 6);
  int base = static_cast<int>(vertices.size());
  vertices.push_back({{rect.min.x, rect.min.y}, color, {uv.x, uv.w}});
  vertices.push_back({{rect.min.x, rect.max.y}, color, {uv.x, uv.y}});
  vertices.push_back({{rect.max.x, rect.max.y}, color, {uv.z, uv.y}});
  vertices.push_back({{rect.max.x, rect.min.y}, color, {uv.z, uv.w}});
  for (int offset : {0, 1, 2, 0, 2, 3}) indices.push_back(base + offset);
}

void Mesh::AddTriangle(Texture* texture, const LocalVertex& a, const LocalVertex& b, const LocalVertex& c) {
  UsePart(texture, 3);
  // One triangle switches quad clipping off for the whole mesh until Clear; Emit then keeps or
  // drops each part whole.
  quads_only = false;
  int base = static_cast<int>(vertices.size());
  vertices.push_back(a);
  vertices.push_back(b);
  vertices.push_back(c);
  for (int offset : {0, 1, 2}) indices.push_back(base + offset);
}

ClipRect ClipRect::Intersect(const ClipRect& other) const {
  if (!active) return other;
  if (!other.active) return *this;
  return {true, std::max(x0, other.x0), std::max(y0, other.y0), std::min(x1, other.x1),
          std::min(y1, other.y1)};
}

Graphic::~Graphic() {
  if (Canvas* canvas = Canvas::Current()) canvas->Forget(this);
}

void Graphic::SetColor(const Color& value) {
  // The colour is baked into the vertices, so a change costs a rebuild; the tint is applied in
  // Emit and needs only a new window copy.
  if (color == value) return;
  color = value;
  SetDirty();
}

void Graphic::SetAlpha(float alpha) {
  if (color.a == alpha) return;
  color.a = alpha;
  SetDirty();
}

bool Graphic::HitTest(glm::vec2 local_point) const { return GetNode()->LocalRect().Contains(local_point); }

void Graphic::EnsureMesh() {
  // The key is asked for on each call, so a change outside the fields is noticed without a
  // SetDirty.
  uint32_t key = MeshKey();
  if (key != mesh_key_) {
    mesh_key_ = key;
    mesh_dirty_ = true;
  }
  if (!mesh_dirty_) return;
  mesh_.Clear();
  BuildMesh(mesh_);
  // A mesh without vertices counts as clear too, so Emit stops early when BuildMesh added nothing.
  mesh_.clear = std::all_of(mesh_.vertices.begin(), mesh_.vertices.end(),
                            [](const LocalVertex& v) { return v.color.a <= 0; });
  mesh_dirty_ = false;
  ++mesh_version_;
}

Bounds Graphic::PartBounds(const Mesh::Part& part, const glm::mat3& to_window) const {
  // Reads the transformed and clipped copy, so the part's vertices and indices must be in it
  // already, and the part must not be empty.
  const glm::vec2 first = cached_[cached_indices_[part.first_index]].position;
  Bounds bounds{first.x, first.y, first.x, first.y};
  for (int i = 0; i < part.index_count; ++i) {
    glm::vec2 p = cached_[cached_indices_[part.first_index + i]].position;
    bounds.Include({p.x, p.y, p.x, p.y});
  }
  if (mesh_.has_opaque) {
    // Clear margins are left out; what is clipped away stays out too.
    Bounds opaque = Bounds::Everything();
    bool first_corner = true;
    for (glm::vec2 corner :
         {mesh_.opaque.min, mesh_.opaque.max, glm::vec2(mesh_.opaque.min.x, mesh_.opaque.max.y),
          glm::vec2(mesh_.opaque.max.x, mesh_.opaque.min.y)}) {
      glm::vec3 p = to_window * glm::vec3(corner, 1.0f);
      if (first_corner)
        opaque = {p.x, p.y, p.x, p.y};
      else
        opaque.Include({p.x, p.y, p.x, p.y});
      first_corner = false;
    }
    // The overlap of both: vertices clipped to x 0 to 50 with an opaque range of 10 to 90 give 10
    // to 50.
    bounds = {std::max(bounds.x0, opaque.x0), std::max(bounds.y0, opaque.y0), std::min(bounds.x1, opaque.x1),
              std::min(bounds.y1, opaque.y1)};
  }
  return bounds;
}

void Graphic::Emit(DrawList& list, const glm::mat3& world_to_window, uint32_t view_version, float alpha,
                   const ClipRect& clip) {
  EnsureMesh();
  // What it draws from counts as drawn, also where a clip leaves nothing of it this frame.
  int64_t frame = DrawnFrame();
  for (const Mesh::Part& part : mesh_.parts)
    if (part.texture) part.texture->last_drawn_frame = frame;
  if (mesh_.clear || alpha <= 0 || tint_.a <= 0) return;
  Node* node = GetNode();
  uint32_t transform_version = node->TransformVersion();
  // Two inactive clips are equal whatever their coordinates hold.
  bool same_clip = clip.active == cached_clip_.active &&
                   (!clip.active || (clip.x0 == cached_clip_.x0 && clip.y0 == cached_clip_.y0 &&
                                     clip.x1 == cached_clip_.x1 && clip.y1 == cached_clip_.y1));
  // The first call that gets here remakes the copy: EnsureMesh has raised the mesh version to at
  // least 1, while the cached one starts at the highest value.
  if (cached_mesh_version_ != mesh_version_ || cached_transform_version_ != transform_version ||
      cached_view_version_ != view_version || cached_alpha_ != alpha || !same_clip || cached_tint_ != tint_) {
    cached_.clear();
    cached_indices_.clear();
    cached_parts_.clear();
    cached_bounds_.clear();
    glm::mat3 to_window = world_to_window * node->WorldMatrix();
    // Clipping works on quads that stay axis-aligned in the window.
    bool axis_aligned = std::abs(to_window[0][1]) < 1e-6f && std::abs(to_window[1][0]) < 1e-6f;
    bool clip_quads = clip.active && mesh_.quads_only && axis_aligned;
    // The corners of a quad share their colour: pack it once, not per vertex (packing rounds four channels).
    Color packed_from = mesh_.vertices.empty() ? Color::White() : mesh_.vertices.front().color;
    uint32_t packed = PackStraight(packed_from * tint_, alpha);
    auto transform = [&](const LocalVertex& v) {
      glm::vec3 p = to_window * glm::vec3(v.position, 1.0f);
      if (!(v.color == packed_from)) {
        packed_from = v.color;
        packed = PackStraight(v.color * tint_, alpha);
      }
      return Vertex{{p.x, p.y}, packed, v.uv};
    };
    for (const Mesh::Part& part : mesh_.parts) {
      Mesh::Part out{part.texture, static_cast<int>(cached_indices_.size()), 0};
      if (!clip_quads) {
        // Whole mesh, or dropped when entirely outside the clip.
        int base = static_cast<int>(cached_.size());
        // Copies the vertex range the part uses and shifts its indices to match: with lowest 8 and
        // base 20, index 10 becomes 22.
        int lowest = mesh_.indices[part.first_index], highest = lowest;
        for (int i = 0; i < part.index_count; ++i) {
          lowest = std::min(lowest, mesh_.indices[part.first_index + i]);
          highest = std::max(highest, mesh_.indices[part.first_index + i]);
        }
        bool any_inside = !clip.active;
        for (int v = lowest; v <= highest; ++v) {
          cached_.push_back(transform(mesh_.vertices[v]));
          any_inside = any_inside || clip.Contains(cached_.back().position);
        }
        if (!any_inside && clip.active) {
          cached_.resize(base);
          continue;
        }
        for (int i = 0; i < part.index_count; ++i)
          cached_indices_.push_back(base + mesh_.indices[part.first_index + i] - lowest);
        out.index_count = part.index_count;
      } else {
        for (int i = 0; i < part.index_count; i += 6) {
          int first = mesh_.indices[part.first_index + i];
          Vertex q[4];
          for (int k = 0; k < 4; ++k) q[k] = transform(mesh_.vertices[first + k]);
          // q: bottom-left, top-left, top-right, bottom-right in local space; in the window y may flip.
          float xa = std::min(q[0].position.x, q[2].position.x),
                xb = std::max(q[0].position.x, q[2].position.x);
          float ya = std::min(q[0].position.y, q[2].position.y),
                yb = std::max(q[0].position.y, q[2].position.y);
          if (xb <= clip.x0 || xa >= clip.x1 || yb <= clip.y0 || ya >= clip.y1) continue;
          // Copied before the loop, which overwrites the corners these ratios are measured from.
          const glm::vec2 p0 = q[0].position, p2 = q[2].position, uv0 = q[0].uv, uv2 = q[2].uv;
          for (Vertex& corner : q) {
            // Clamp each corner and move its uv along with it.
            glm::vec2 p = corner.position;
            glm::vec2 clamped{std::clamp(p.x, clip.x0, clip.x1), std::clamp(p.y, clip.y0, clip.y1)};
            if (clamped != p) {
              // The distances keep their sign, so a flipped axis works: from 200 to 100, a clamp
              // to 150 gives (150 - 200) / (100 - 200) = 0.5. A quad with no width or height would
              // divide by zero, so it gets 0.
              float tx = (xb > xa) ? (clamped.x - p0.x) / (p2.x - p0.x) : 0;
              float ty = (yb > ya) ? (clamped.y - p0.y) / (p2.y - p0.y) : 0;
              corner.uv = {uv0.x + (uv2.x - uv0.x) * tx, uv0.y + (uv2.y - uv0.y) * ty};
              corner.position = clamped;
            }
          }
          int base = static_cast<int>(cached_.size());
          for (const Vertex& corner : q) cached_.push_back(corner);
          for (int offset : {0, 1, 2, 0, 2, 3}) cached_indices_.push_back(base + offset);
          out.index_count += 6;
        }
      }
      if (out.index_count > 0) {
        cached_parts_.push_back(out);
        cached_bounds_.push_back(PartBounds(out, to_window));
      }
    }
    cached_mesh_version_ = mesh_version_;
    cached_transform_version_ = transform_version;
    cached_view_version_ = view_version;
    cached_alpha_ = alpha;
    cached_clip_ = clip;
    cached_tint_ = tint_;
  }
  // Cached indices count from the start of the copy, so they are shifted by what the list already
  // holds: with 40 vertices there, index 3 becomes 43.
  int vertex_base = static_cast<int>(list.Vertices().size());
  for (const Vertex& v : cached_) list.AddVertex(v);
  for (size_t p = 0; p < cached_parts_.size(); ++p) {
    const Mesh::Part& part = cached_parts_[p];
    list.Begin(part.texture, cached_bounds_[p]);
    for (int i = 0; i < part.index_count; ++i)
      list.AddIndex(vertex_base + cached_indices_[part.first_index + i]);
  }
}

}  // namespace chalk
