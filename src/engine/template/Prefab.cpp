/*
 * Builds live nodes from template JSON, and copies live nodes by writing them as the same kind of
 * JSON and building that. Builder works in two passes: Build creates nodes, adds components and
 * fills fields, but only notes references as text; Finish resolves them against the complete tree
 * and then calls the OnFieldsLoaded hooks. The root is held inactive throughout, and Instantiate
 * or CloneNode activates it last. Most faults in a template are logged and counted while the build
 * goes on.
 */
#include "engine/template/Prefab.h"

#include <algorithm>
#include <functional>

#include <spdlog/spdlog.h>

#include "engine/core/JsonVisitors.h"
#include "engine/core/Node.h"

namespace chalk {

// The tree stays parsed, so each Instantiate builds from it without reading the text again. The
// problem count is replaced on each Instantiate, not added to.
struct Prefab::Data {
  std::string name;
  Json root;
  mutable int problems = 0;
};

namespace {

// A reference met while reading fields, kept until Finish. Both pointers are bare addresses, so
// the field and its kind must stay where they are until then.
struct PendingRef {
  RefBase* ref;
  const RefKind* kind;
  std::string target;
  std::string where;
};

// One number fills both components, so 2 gives (2, 2). A value that is neither a number nor a list
// of two gives the fallback.
glm::vec2 Vec2(const Json& value, glm::vec2 fallback) {
  if (value.is_number()) return glm::vec2(value.get<float>());
  if (value.is_array() && value.size() == 2) return {value[0].get<float>(), value[1].get<float>()};
  return fallback;
}

// The values are min x, min y, max x, max y, with y = 1 at the top: "top" pins both ends to one
// point, "top-stretch" spans the width. An unknown name leaves out as it was.
bool NamedAnchor(const std::string& name, glm::vec4& out) {
  static const std::pair<const char*, glm::vec4> kAnchors[] = {
      {"center", {0.5f, 0.5f, 0.5f, 0.5f}}, {"stretch", {0, 0, 1, 1}},       {"top", {0.5f, 1, 0.5f, 1}},
      {"bottom", {0.5f, 0, 0.5f, 0}},       {"left", {0, 0.5f, 0, 0.5f}},    {"right", {1, 0.5f, 1, 0.5f}},
      {"top-left", {0, 1, 0, 1}},           {"top-right", {1, 1, 1, 1}},     {"bottom-left", {0, 0, 0, 0}},
      {"bottom-right", {1, 0, 1, 0}},       {"top-stretch", {0, 1, 1, 1}},   {"bottom-stretch", {0, 0, 1, 0}},
      {"left-stretch", {0, 0, 0, 1}},       {"right-stretch", {1, 0, 1, 1}},
  };
  for (const auto& [key, value] : kAnchors)
    if (name == key) {
      out = value;
      return true;
    }
  return false;
}

// Serves one tree only, as refs_, loaded_ and problems_ gather over the whole build. Call Build
// for the root, then Finish, and activate the root after that.
class Builder {
 public:
  Builder(const std::string& template_name) : template_name_(template_name) {}

  Node* Build(const Json& tree, Node* parent, bool is_root) {
    std::string name = tree.value("name", is_root ? template_name_ : std::string("Node"));
    Node* node = Node::Create(name, parent);
    if (is_root) {
      node->SetActive(false);  // nothing wakes before the whole tree is filled
      root_ = node;
      // Only remembered here. The caller applies it after Finish, since activating now would wake
      // a half-built tree.
      root_active_ = tree.value("active", true);
    } else if (tree.contains("active") && tree["active"].is_boolean()) {
      node->SetActive(tree["active"].get<bool>());
    }
    if (tree.contains("tag") && tree["tag"].is_string()) node->SetTag(tree["tag"].get<std::string>());
    if (tree.contains("rect")) ApplyRect(*node, tree["rect"]);
    for (auto it = tree.begin(); it != tree.end(); ++it) {
      const std::string& key = it.key();
      // A capital first letter marks a component type; other keys must be the node's own, so a
      // misspelt "sise" or "postion" at this level is reported. The cast is needed because isupper
      // is undefined for negative char values.
      if (key.empty() || !std::isupper(static_cast<unsigned char>(key[0]))) {
        if (key != "name" && key != "active" && key != "tag" && key != "rect" && key != "children")
          Problem(node, "unknown node key " + key);
        continue;
      }
      AddComponent(*node, key, it.value());
    }
    // Children come after the node's own components. A field may still refer to a node further
    // down, because references are resolved only in Finish.
    if (tree.contains("children")) {
      const Json& children = tree["children"];
      if (!children.is_array())
        Problem(node, "children must be a list");
      else
        for (const Json& child : children) {
          if (!child.is_object()) {
            Problem(node, "a child must be a node");
            continue;
          }
          Build(child, node, false);
        }
    }
    return node;
  }

  void Finish(Node* root_override = nullptr) {
    Node* root = root_override ? root_override : root_;
    // All references are set before the first hook runs, so OnFieldsLoaded can follow one to any
    // part of the tree. One that does not resolve is counted and its field left alone.
    for (auto& pending : refs_) {
      Object* target = Resolve(root, pending.target, *pending.kind);
      if (!target) {
        problems_++;
        spdlog::error("template {}: {} refers to {}, which is not a {} there", template_name_, pending.where,
                      pending.target, pending.kind->type_name);
        continue;
      }
      pending.ref->Reset(target);
    }
    // Hooks run in the order the components were added: a node's own before those of its children.
    for (Component* component : loaded_)
      Scene::Guard(component, "OnFieldsLoaded", [component] { component->OnFieldsLoaded(); });
  }

  Node* Root() const { return root_; }
  bool RootActive() const { return root_active_; }
  int Problems() const { return problems_; }

 private:
  void Problem(Node* node, const std::string& what) {
    problems_++;
    spdlog::error("template {}: {}: {}", template_name_, node->Path(), what);
  }

  void ApplyRect(Node& node, const Json& rect) {
    if (!rect.is_object()) {
      Problem(&node, "rect must be a mapping");
      return;
    }
    if (rect.contains("anchor")) {
      const Json& anchor = rect["anchor"];
      // The centre is also what a bad anchor ends with, since SetAnchors below runs after a
      // reported problem too.
      glm::vec4 a{0.5f, 0.5f, 0.5f, 0.5f};
      if (anchor.is_string()) {
        if (!NamedAnchor(anchor.get<std::string>(), a))
          Problem(&node, "unknown anchor " + anchor.get<std::string>());
      } else if (anchor.is_array() && anchor.size() == 4) {
        a = {anchor[0].get<float>(), anchor[1].get<float>(), anchor[2].get<float>(), anchor[3].get<float>()};
      } else {
        Problem(&node, "anchor must be a name or four numbers");
      }
      node.SetAnchors({a.x, a.y}, {a.z, a.w});
    }
    // A missing key leaves the node's value untouched, while a present one of the wrong form sets
    // the fallback given here.
    if (rect.contains("pivot")) node.SetPivot(Vec2(rect["pivot"], {0.5f, 0.5f}));
    if (rect.contains("size")) node.SetSizeDelta(Vec2(rect["size"], {0, 0}));
    if (rect.contains("pos")) node.SetAnchoredPosition(Vec2(rect["pos"], {0, 0}));
    if (rect.contains("scale")) node.SetLocalScale(Vec2(rect["scale"], {1, 1}));
    if (rect.contains("rotation") && rect["rotation"].is_number())
      node.SetLocalRotation(rect["rotation"].get<float>());
  }

  void AddComponent(Node& node, const std::string& type, const Json& fields) {
    Component* component = node.AddComponent(type);
    if (!component) {
      Problem(&node, "unknown component " + type);
      return;
    }
    if (!fields.is_object()) {
      // A component with no body, such as "Label": null, is valid and keeps its default fields.
      // With any other wrong body the component also stays and still gets its hook.
      if (!fields.is_null()) Problem(&node, type + " must have a mapping of fields");
      loaded_.push_back(component);
      return;
    }
    // The fields belong to the template and are read again by the next Instantiate, so "enabled"
    // is taken out of a copy. The reader then sees only the component's own fields.
    Json copy = fields;
    if (copy.contains("enabled")) {
      component->SetEnabled(copy["enabled"].get<bool>());
      copy.erase("enabled");
    }
    JsonReader reader(copy, true);
    reader.context = type + ".";
    std::string where = node.Path() + " " + type;
    // The target may not be built yet, so the reader's callback notes the field and the text
    // instead of looking it up.
    reader.on_reference = [this, where](RefBase& ref, const RefKind& kind, const std::string& target) {
      refs_.push_back({&ref, &kind, target, where});
    };
    reader.ReadRecord(FieldedRef(*component));
    for (const auto& error : reader.Errors()) Problem(&node, error);
    loaded_.push_back(component);
  }

  // Takes three forms: "#id:42" is a live object anywhere, "@@0/2" a path of child indices from
  // the root, and other text after "@" goes to the root's Find. "@@" has to be tested before "@",
  // which it also starts with. Null means not found or not of the wanted kind.
  static Object* Resolve(Node* root, const std::string& target, const RefKind& kind) {
    Object* object = nullptr;
    if (target.rfind("#id:", 0) == 0) {
      object = Object::FindById(std::stoll(target.substr(4)));
      if (object && kind.matches(object)) return object;
      // An id may name a node where a component is wanted; the first fitting component on it is
      // then used.
      if (auto* node = dynamic_cast<Node*>(object)) return FirstOfKind(node, kind);
      return nullptr;
    }
    if (target.rfind("@@", 0) == 0) {
      Node* node = root;
      std::string path = target.substr(2);
      size_t start = 0;
      // "@@0/2" goes to the root's child 0, then to that node's child 2. An index past the last
      // child gives null, and a bare "@@" skips the loop and stays at the root.
      while (node && start < path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        start = slash == std::string::npos ? path.size() : slash + 1;
        if (part.empty()) continue;
        size_t index = std::stoul(part);
        node = index < node->ChildCount() ? node->Child(index) : nullptr;
      }
      return node ? FirstOfKind(node, kind) : nullptr;
    }
    if (target.empty() || target[0] != '@') return nullptr;
    Node* node = root->Find(target.substr(1));
    return node ? FirstOfKind(node, kind) : nullptr;
  }

  static Object* FirstOfKind(Node* node, const RefKind& kind) {
    if (kind.is_node) return node;
    for (const auto& component : node->Components())
      if (kind.matches(component.get())) return component.get();
    return nullptr;
  }

  std::string template_name_;
  Node* root_ = nullptr;
  bool root_active_ = true;
  int problems_ = 0;
  std::vector<PendingRef> refs_;
  std::vector<Component*> loaded_;
};

// --- copying live nodes

std::string IndexPath(const Node& root, const Node& node) {
  // The node must be the root or lie below it, or the walk up would never meet the root. For child
  // 2 of the root's child 0 it collects 2, 0 and writes them backwards as "@@0/2". Indices are
  // exact where names are not: siblings can share a name, as unnamed nodes in a template do.
  std::vector<int> indices;
  for (const Node* at = &node; at != &root; at = at->Parent()) indices.push_back(at->SiblingIndex());
  std::string path = "@@";
  for (auto it = indices.rbegin(); it != indices.rend(); ++it) {
    if (path.size() > 2) path += "/";
    path += std::to_string(*it);
  }
  return path;
}

// Writes a node and its subtree in the form Builder reads. The root stays the top of the copied
// subtree through the recursion, because reference paths are counted from it.
Json Describe(const Node& root, const Node& node) {
  Json tree = Json::object();
  tree["name"] = node.Name();
  if (!node.ActiveSelf()) tree["active"] = false;
  if (!node.Tag().empty()) tree["tag"] = node.Tag();
  glm::vec2 a0 = node.AnchorMin(), a1 = node.AnchorMax();
  tree["rect"] = {{"anchor", {a0.x, a0.y, a1.x, a1.y}},
                  {"pivot", {node.Pivot().x, node.Pivot().y}},
                  {"size", {node.SizeDelta().x, node.SizeDelta().y}},
                  {"pos", {node.AnchoredPosition().x, node.AnchoredPosition().y}},
                  {"scale", {node.LocalScale().x, node.LocalScale().y}},
                  {"rotation", node.LocalRotation()},
                  {"z", node.LocalZ()}};
  for (const auto& component : node.Components()) {
    if (component->IsDestroying()) continue;
    JsonWriter writer;
    writer.on_reference = [&root](const RefBase& ref, const RefKind&) -> Json {
      Object* target = ref.GetObject();
      if (!target) return Json();
      // Finds the node the target sits on, which decides between a path inside the copy and an id.
      const Node* target_node = dynamic_cast<const Node*>(target);
      if (!target_node)
        if (auto* c = dynamic_cast<const Component*>(target)) target_node = c->GetNode();
      if (target_node && (target_node == &root || target_node->IsChildOf(&root))) {
        // A component inside the copy: the first of its kind on that node is the one the copy resolves to.
        return IndexPath(root, *target_node);
      }
      // A target outside the subtree goes by id, which Resolve turns back into the same live
      // object, so the copy and the source share it.
      return "#id:" + std::to_string(target->Id());
    };
    Json fields = writer.WriteRecord(FieldedRef(*component));
    if (!component->Enabled()) fields["enabled"] = false;
    tree[component->TypeName()] = std::move(fields);
  }
  if (node.ChildCount() > 0) {
    Json children = Json::array();
    // Written in index order, so a path of the source's indices leads to the matching node in the
    // copy.
    for (size_t i = 0; i < node.ChildCount(); ++i) children.push_back(Describe(root, *node.Child(i)));
    tree["children"] = std::move(children);
  }
  return tree;
}

}  // namespace

Prefab::Prefab() : data_(std::make_unique<Data>()) {}
// Defined here because unique_ptr can destroy Data only where its full definition is known.
Prefab::~Prefab() = default;

std::unique_ptr<Prefab> Prefab::Parse(const std::string& json_text, std::string name) {
  // The false turns parse exceptions off; bad text gives a discarded value instead, which the next
  // line catches.
  Json parsed = Json::parse(json_text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    spdlog::error("template {} is damaged: not a JSON object", name);
    return nullptr;
  }
  std::unique_ptr<Prefab> prefab(new Prefab());
  prefab->data_->name = std::move(name);
  prefab->data_->root = std::move(parsed);
  return prefab;
}

const std::string& Prefab::Name() const { return data_->name; }

int Prefab::LastProblemCount() const { return data_->problems; }

std::vector<std::string> Prefab::SpriteNames() const {
  std::vector<std::string> names;
  // Searching the list before adding drops repeats and keeps the order of first appearance, which
  // a sorted set would lose.
  auto add = [&names](const Json& value) {
    if (value.is_string() && !value.get_ref<const std::string&>().empty() &&
        std::find(names.begin(), names.end(), value.get_ref<const std::string&>()) == names.end())
      names.push_back(value.get<std::string>());
  };
  // Values under "sprite" or "sprites" count only as strings or lists of strings. Anything under
  // another key is searched deeper, so {"Image": {"sprite": "a"}} gives "a". It is a std::function
  // so that it can call itself.
  std::function<void(const Json&)> walk = [&](const Json& value) {
    if (value.is_array()) {
      for (const Json& item : value) walk(item);
      return;
    }
    if (!value.is_object()) return;
    for (auto it = value.begin(); it != value.end(); ++it) {
      bool names_sprites = it.key() == "sprite" || it.key() == "sprites";
      if (names_sprites && it.value().is_array())
        for (const Json& item : it.value()) add(item);
      else if (names_sprites)
        add(it.value());
      else
        walk(it.value());
    }
  };
  walk(data_->root);
  return names;
}

Node* Prefab::Instantiate(Node* parent, bool active) const {
  Builder builder(data_->name);
  Node* root = builder.Build(data_->root, parent, true);
  builder.Finish();
  // Read after Finish, since references that did not resolve count as problems too.
  data_->problems = builder.Problems();
  // Both have to agree: a template whose root says "active": false stays inactive even if the
  // caller asks for an active copy.
  if (active && builder.RootActive()) root->SetActive(true);
  return root;
}

Node* CloneNode(const Node& source, Node* parent, bool active) {
  Json tree = Describe(source, source);
  // Replaces what Describe wrote for the root. ActiveSelf is the source's own switch, so a source
  // that is hidden only by a parent still gives an active copy.
  tree["active"] = active && source.ActiveSelf();
  Builder builder(source.Name());
  Node* root = builder.Build(tree, parent, true);
  builder.Finish();
  if (builder.RootActive()) root->SetActive(true);
  return root;
}

}  // namespace chalk
