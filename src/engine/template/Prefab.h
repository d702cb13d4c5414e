#pragma once
// Screen templates: a tree of nodes with their components and fields, read from the JSON the packer makes of
// a YAML template. Instantiating builds the whole tree inactive, fills every field, resolves references and
// only then activates it, so creation hooks see finished objects. Live subtrees are copied the same way.

#include <memory>
#include <string>
#include <vector>

namespace chalk {

class Node;

class Prefab {
 public:
  ~Prefab();
  // Null (and a logged error) when the text is not a template.
  static std::unique_ptr<Prefab> Parse(const std::string& json_text, std::string name);

  const std::string& Name() const;
  // Builds a copy under the parent (null: a scene root). With active false the copy starts inactive and wakes
  // at its first activation. Problems (unknown component or field, bad value, dangling reference) are
  // logged as errors and the rest is built.
  Node* Instantiate(Node* parent, bool active = true) const;
  // The number of problems the last Instantiate logged (the template test asserts zero).
  int LastProblemCount() const;
  // The sprites its fields name ("sprite" and lists of sprites), each once, in the order they appear.
  std::vector<std::string> SpriteNames() const;

 private:
  Prefab();
  struct Data;
  std::unique_ptr<Data> data_;
};

// A copy of a live subtree under the parent, with references inside the subtree pointing into the copy and
// references outside kept. It keeps the source's own activity unless `active` says otherwise.
Node* CloneNode(const Node& source, Node* parent, bool active = true);

}  // namespace chalk
