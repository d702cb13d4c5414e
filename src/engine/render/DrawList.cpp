/*
 * Collects textured quads in drawing order and merges them into few batches without changing how
 * overlapping quads stack. AddQuad opens a run through Begin and stages its indices; Finish then
 * links runs of one texture into groups and copies their indices out group by group. Vertices stay
 * where they were added, so only indices are reordered.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

namespace chalk {

void Bounds::Include(const Bounds& other) {
  x0 = std::min(x0, other.x0);
  y0 = std::min(y0, other.y0);
  x1 = std::max(x1, other.x1);
  y1 = std::max(y1, other.y1);
}

void DrawList::Clear() {
  vertices_.clear();
  staged_.clear();
  indices_.clear();
  runs_.clear();
  groups_.clear();
  batches_.clear();
}

void DrawList::Reserve(size_t quads) {
  vertices_.reserve(quads * 4);
  staged_.reserve(quads * 6);
  indices_.reserve(quads * 6);
  runs_.reserve(quads);
  groups_.reserve(quads / 4 + 16);
  batches_.reserve(quads / 4 + 16);
}

int DrawList::Begin(Texture* texture, const Bounds& bounds) {
  // A run's length is known only when the next one begins; Finish closes the last.
  if (!runs_.empty()) runs_.back().count = static_cast<int>(staged_.size()) - runs_.back().first;
  runs_.push_back({texture, bounds, static_cast<int>(staged_.size()), 0});
  return static_cast<int>(vertices_.size());
}

void DrawList::AddQuad(Texture* texture, const Vertex (&corners)[4]) {
  Bounds bounds{corners[0].position.x, corners[0].position.y, corners[0].position.x, corners[0].position.y};
  for (const Vertex& corner : corners)
    bounds.Include({corner.position.x, corner.position.y, corner.position.x, corner.position.y});
  int base = Begin(texture, bounds);
  for (const Vertex& corner : corners) vertices_.push_back(corner);
  // Two triangles sharing the diagonal from corner 0 to corner 2, so corners must go round the
  // quad. A base of 8 gives 8, 9, 10 and 8, 10, 11.
  for (int offset : {0, 1, 2, 0, 2, 3}) staged_.push_back(base + offset);
}

bool DrawList::Blocks(const Group& group, const Bounds& bounds, int& budget) const {
  if (!group.bounds.Overlaps(bounds)) return false;
  for (int r = group.first_run; r >= 0; r = runs_[r].next) {
    // The budget is shared over one run's whole search. Once spent, the answer is blocked, which
    // may cost an extra batch but keeps the order right.
    if (--budget < 0 || runs_[r].bounds.Overlaps(bounds)) return true;
  }
  return false;
}

void DrawList::Finish() {
  groups_.clear();
  batches_.clear();
  indices_.clear();
  if (runs_.empty()) return;
  runs_.back().count = static_cast<int>(staged_.size()) - runs_.back().first;
  for (int r = 0; r < static_cast<int>(runs_.size()); ++r) {
    Run& run = runs_[r];
    // Resetting the link lets Finish rebuild its result from the same runs.
    run.next = -1;
    if (run.count <= 0) continue;
    // The earliest batch on this texture that nothing drawn after it overlaps: sinking each run as deep as it
    // may go leaves the later ones of a layered scene (desk, pupil, books) room to join their own. The walk
    // ends at the first batch on this texture that has no earlier one.
    int target = -1;
    int budget = kLookBack;
    for (int g = static_cast<int>(groups_.size()) - 1; g >= 0; --g) {
      // Tested before Blocks, because a run may join a group it overlaps: it is appended after
      // that group's members. For textures A, B, A without overlap the result is two batches; if
      // the last quad overlaps B, it gets a third.
      if (groups_[g].texture == run.texture) {
        target = g;
        if (groups_[g].previous < 0) break;
      }
      if (Blocks(groups_[g], run.bounds, budget)) break;
    }
    if (target < 0) {
      int previous = -1;
      for (int g = static_cast<int>(groups_.size()) - 1; g >= 0 && previous < 0; --g)
        if (groups_[g].texture == run.texture) previous = g;
      groups_.push_back({run.texture, run.bounds, r, r, previous});
      continue;
    }
    Group& group = groups_[target];
    runs_[group.last_run].next = r;
    group.last_run = r;
    group.bounds.Include(run.bounds);
  }
  for (const Group& group : groups_) {
    Batch batch{group.texture, static_cast<int>(indices_.size()), 0};
    // Following the links keeps a group's runs in the order they were added.
    for (int r = group.first_run; r >= 0; r = runs_[r].next) {
      const Run& run = runs_[r];
      indices_.insert(indices_.end(), staged_.begin() + run.first, staged_.begin() + run.first + run.count);
    }
    batch.index_count = static_cast<int>(indices_.size()) - batch.first_index;
    batches_.push_back(batch);
  }
}

}  // namespace chalk
