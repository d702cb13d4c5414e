#pragma once
// The frame's geometry: vertices in window pixels and triangles grouped into batches that share one texture.
// Graphics hand in runs (triangles on one texture, with the window rectangle they cover) in drawing order;
// Finish sorts them into batches. A run joins the earliest batch on its texture that nothing drawn since then
// overlaps, so the seats of a room, each mixing a few pages, cost a draw call or two per page and not one per
// seat. Where runs overlap their order is kept.

#include <cstdint>
#include <limits>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/Texture.h"

namespace chalk {

// Laid out as the SDL back end's vertex: position, colour bytes, texture coordinates.
struct Vertex {
  glm::vec2 position;
  uint32_t color;  // premultiplied RGBA bytes
  glm::vec2 uv;
};
static_assert(sizeof(Vertex) == 20);

// A rectangle in window pixels; Everything() overlaps all others, so what it covers is never drawn out of
// order.
struct Bounds {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  static Bounds Everything() {
    constexpr float kFar = std::numeric_limits<float>::max();
    return {-kFar, -kFar, kFar, kFar};
  }
  // Rectangles that only touch along an edge share no pixel.
  bool Overlaps(const Bounds& other) const {
    return x0 < other.x1 && other.x0 < x1 && y0 < other.y1 && other.y0 < y1;
  }
  void Include(const Bounds& other);
};

struct Batch {
  Texture* texture;  // null: untextured
  int first_index;
  int index_count;
};

class DrawList {
 public:
  void Clear();
  void Reserve(size_t quads);
  // Starts a run on this texture covering `bounds`; its indices follow with AddIndex. Returns the base index
  // for vertices added after it.
  int Begin(Texture* texture, const Bounds& bounds);
  // A run whose extent is not known: nothing is drawn out of order around it.
  int Begin(Texture* texture) { return Begin(texture, Bounds::Everything()); }
  void AddVertex(const Vertex& vertex) { vertices_.push_back(vertex); }
  void AddIndex(int index) { staged_.push_back(index); }
  void AddQuad(Texture* texture, const Vertex (&corners)[4]);  // corners in fan order
  // Sorts the runs into batches; Indices and Batches are valid after it (and until the next Clear).
  void Finish();

  const std::vector<Vertex>& Vertices() const { return vertices_; }
  const std::vector<int>& Indices() const { return indices_; }
  const std::vector<Batch>& Batches() const { return batches_; }

  // How far back a run looks for a batch on its texture, in runs tested for overlap; past that it starts a
  // new batch. Bounds the cost of a frame with many small runs.
  static constexpr int kLookBack = 384;

 private:
  struct Run {
    Texture* texture;
    Bounds bounds;
    int first;  // in staged_
    int count;
    int next = -1;  // the next run of the same batch
  };
  struct Group {
    Texture* texture;
    Bounds bounds;  // of all its runs
    int first_run, last_run;
    int previous;  // the batch before it on the same texture, or -1
  };
  bool Blocks(const Group& group, const Bounds& bounds, int& budget) const;

  std::vector<Vertex> vertices_;
  std::vector<int> staged_;  // indices in drawing order
  std::vector<int> indices_;
  std::vector<Run> runs_;
  std::vector<Group> groups_;
  std::vector<Batch> batches_;
};

}  // namespace chalk
