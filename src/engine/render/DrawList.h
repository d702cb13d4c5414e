#pragma once
// The frame's geometry: vertices in window pixels and triangles grouped into batches that share one texture.
// Consecutive quads from the same atlas page join one batch, so a screen costs a handful of draw calls.

#include <cstdint>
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

struct Batch {
  Texture* texture;  // null: untextured
  int first_index;
  int index_count;
};

class DrawList {
 public:
  void Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
  }
  void Reserve(size_t quads) {
    vertices_.reserve(quads * 4);
    indices_.reserve(quads * 6);
  }
  // Starts or continues a batch on this texture; returns the base index for the new vertices.
  int Begin(Texture* texture, int vertex_count, int index_count);
  void AddVertex(const Vertex& vertex) { vertices_.push_back(vertex); }
  void AddIndex(int index) { indices_.push_back(index); }
  void AddQuad(Texture* texture, const Vertex (&corners)[4]);  // corners in fan order

  const std::vector<Vertex>& Vertices() const { return vertices_; }
  const std::vector<int>& Indices() const { return indices_; }
  const std::vector<Batch>& Batches() const { return batches_; }

 private:
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  std::vector<Batch> batches_;
};

}  // namespace chalk
