#pragma once
// Small helpers the whole game uses: number parsing with defaults, duration and number texts, node searches,
// transform and colour setters, random values and list helpers. The parsing and text functions are pure.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <queue>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/pools/Pools.h"
#include "engine/core/Color.h"
#include "engine/core/Node.h"
#include "sdk/corelib/JsonUtil.h"

namespace chalk {

class Graphic;
class Image;

class NodeExtensions {
 public:
  // --- numbers from text
  // "12.5" gives 12; a text starting with the point, one out of the 32-bit range or not a number gives the
  // default.
  static int ToInt(const std::string& fromInt, int defaultValue);
  static int64_t ToLong(const std::string& text, int64_t defaultValue);
  // Sign, point, thousands separators and exponent allowed; "." is the point.
  static float ToFloat(const std::string& fromFloat, float defaultValue);
  static std::string GetLastSuffix(const std::string& str, const std::string& value);
  static std::vector<std::string> Split_Regex(const std::string& target, const std::string& value);

  // --- texts
  static std::string _ToDayHourMin(int64_t seconds);
  static std::string _ToMinSecond(int64_t seconds);
  static std::string _ToStringN0(int64_t value);

  // --- node search; a result counts as found when present and not the fail value
  template <class R, class P>
  static R BFSVisit(Node* root, const std::function<R(Node*, P)>& visit, P parameter, R failValue);
  template <class R, class P>
  static R DFSVisit(Node* root, const std::function<R(Node*, P)>& visit, P parameter, R failValue);
  static Node* FindChild_ByName(Node* node, const std::string& name);
  static Node* FindChild_ByTag(Node* node, const std::string& tag);
  static Node* FindChildNodeByName(Node* parent, const std::string& name);
  template <class T>
  static T* FindComponent(Node* node, const std::string& name, bool reportError);
  template <class T>
  static T* FindComponent_BFS(Node* node, const std::string& name);
  template <class T>
  static T* FindComponent_DFS(Node* node, const std::string& name);
  template <class T>
  static T* GetComponentsInParent(Node* node);
  static Node* GetChildByName(Node* node, const std::string& name, bool recursive, bool includeInactive);
  static void RemoveAllChild(Node* node, Node* exclude, bool isImmediate);

  // --- setters
  static void InitTransformLocal(Node* node);
  static void Reset(Node* node);
  static void SetPositionX(Node* node, float value);
  static void SetPositionY(Node* node, float value);
  static void SetLocalPositionX(Node* node, float value);
  static void SetLocalPositionY(Node* node, float value);
  static void SetPositionZ(Node* node, float value);
  static void SetLocalPositionZ(Node* node, float value);
  static void SetAnchoredPositionX(Node* node, float value);
  static void SetAnchoredPositionY(Node* node, float value);
  static void SetAnchoredPositionZero(Node* node);
  static glm::vec3 GetPositionZ_Zero(Node* node);
  static Node* SetActiveTry(Node* node, bool active);
  // Shows the last frame of the default clip: its time at the clip's length, at speed 1.
  static void PlayLastFrame(class Animator* animation);
  static void SetAlpha(Graphic* graphic, int alpha);
  static void SetColor(Graphic* graphic, float r, float g, float b, float a);
  static void SetColor255(Graphic* graphic, int r, int g, int b, int a);
  static void SetColorHex(Graphic* graphic, const std::string& hex);
  // A random light colour (two channels full, one between 200/255 and 1, in a random order), alpha 1.
  static Color SetRandomColor(Image* image);
  // With `recursive`, a walk that skips an inactive node's whole subtree (unless includeInactive) and lists a
  // node's components after those of its children; without it, the engine's own search below the node.
  template <class T>
  static std::vector<T*> FindComponentsInChildren(Node* node, bool recursive, bool includeInactive) {
    if (!recursive) return node->GetComponentsInChildren<T>(includeInactive);
    std::vector<T*> found;
    CollectAfterChildren<T>(node, includeInactive, found);
    return found;
  }
  // A deep copy through JSON text; null and the error "Clone 失败 " with the reason when that fails.
  template <class T>
  static std::unique_ptr<T> CloneObj(T& cloneTarget) {
    std::string json;
    try {
      json = LumoraCore::JsonUtil::ToJson(cloneTarget);
    } catch (const std::exception& error) {
      LogCloneFailure(error.what());
      return nullptr;
    }
    auto copy = LumoraCore::JsonUtil::FromJson<T>(json);
    if (!copy) LogCloneFailure("the copy does not read back");
    return copy;
  }
  static Color ToColorHex(const std::string& hex);

  // --- random values and lists
  // A whole number from the first to the second value, both ends possible; 0 (logged) without two values.
  static int64_t ToRandomValue(const std::vector<int64_t>* values);
  static int64_t ToRandomValue(const std::vector<std::string>* values);
  template <class T>
  static bool IsNullOrEmpty(const std::vector<T>* list) {
    return !list || list->empty();
  }
  template <class T>
  static void RandomSortList(std::vector<T>& list);
  template <class K, class V>
  static std::map<K, V> Merge(const std::map<K, V>& first, const std::map<K, V>& second);
  static uint32_t RandomBelow(uint32_t count);

 private:
  static void LogCloneFailure(const std::string& why);
  template <class T>
  static void CollectAfterChildren(Node* node, bool includeInactive, std::vector<T*>& found) {
    if (!includeInactive && !node->ActiveInHierarchy()) return;
    for (size_t i = 0; i < node->ChildCount(); ++i)
      CollectAfterChildren<T>(node->Child(i), includeInactive, found);
    if (T* own = node->GetComponent<T>()) found.push_back(own);
  }
};

class ExtendMethod {
 public:
  struct WorldRectangle {
    float x = 0, y = 0, width = 0, height = 0;
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
  };
  // Centred on the node's world position, whatever its pivot or rotation.
  static WorldRectangle WorldRect(Node* rectTransform);
  // Strict: rectangles that only touch do not overlap.
  static bool Overlaps(Node* a, Node* b);
  static bool Overlaps(Node* a, Node* b, bool allowInverse);

  static int _ToInt(const std::string& fromInt, int defaultValue) {
    return NodeExtensions::ToInt(fromInt, defaultValue);
  }
  static std::string Format2IntString(const std::string& fString, const std::string* defaultValue);
  static std::string Second2String_Ch2(int64_t seconds) { return NodeExtensions::_ToDayHourMin(seconds); }
  static std::string ToMinSecond(int64_t seconds) { return NodeExtensions::_ToMinSecond(seconds); }

  template <class K, class V>
  static V* TryGetDicValue(std::unordered_map<K, V>* dic, const K& key) {
    if (!dic) return nullptr;
    auto found = dic->find(key);
    return found == dic->end() ? nullptr : &found->second;
  }
  template <class K, class V, class F>
  static V* TryGetDicValueAndNew(std::unordered_map<K, V>* dic, const K& key, F factory) {
    if (!dic) return nullptr;
    auto found = dic->find(key);
    if (found == dic->end()) found = dic->emplace(key, factory()).first;
    return &found->second;
  }
  // Chunks of `splitLen` entries, the last possibly shorter, or filled with absent entries.
  template <class T>
  static std::vector<std::vector<std::optional<T>>> _CastSplit(const std::vector<T>& list, int splitLen,
                                                               bool appendNull);
  static Color ToColor(const std::string& text);
  static glm::vec2 GetRandomWorldPoint(Node* node);
  static void ForeachChild(Node* parent, const std::function<void(Node*)>& action);
  static void ForeachAllSub(Node* parent, const std::function<bool(Node*)>& predicate);

  // Text ids looked up in the current language, in Chinese and in English.
  static std::string ToLanguage(const std::string& id);
  static std::string ToLanguageChinese(const std::string& id);
  static std::string ToLanguageEnglish(const std::string& id);
  // Nothing for an absent key; an absent dictionary is logged.
  template <class K, class V>
  static std::optional<V> _TryGetValueSafely(const std::unordered_map<K, V>* dic, const std::optional<K>& key,
                                             const V& fallback) {
    if (!key) return std::nullopt;
    if (!dic) {
      LogNullDic();
      return std::nullopt;
    }
    auto found = dic->find(*key);
    return found == dic->end() ? fallback : found->second;
  }
  // Canvas coordinates around the canvas centre of a world position seen through a camera that maps the
  // world onto the viewport (0..1).
  static glm::vec2 WorldToCanvas(glm::vec2 canvasSize, glm::vec2 viewportPoint) {
    return viewportPoint * canvasSize - canvasSize * 0.5f;
  }
  static void LogNullDic();
};

// A logger that can be switched off, for developer output.
class DebugTools {
 public:
  static inline bool Enable = true;
  static inline Color defaultColor{0.2f, 0.5f, 0.2f, 1};
  static void Log(const std::string& info);
  static void LogError(const std::string& info);
  static void LogWithError(const std::string& info) { LogError(info); }
  static void LogNormal(const std::string& info, const Color& color);
  static void LogNormal(const std::string&) {}
  static void LogWarning(const std::string&) {}
  template <class... Args>
  static void LogNormalFormat(const Args&...) {}
  template <class T>
  static void LogWithClass(const std::string&) {}
  // Debug lines for the developer build's overlay: the four edges of a rectangle, a circle of 12 segments.
  static void DebugDrawRect2D(const ExtendMethod::WorldRectangle& rect, const Color& color, float duration);
  static void DebugDraw2DPoint(glm::vec2 point, const Color& color, float duration);
};

// Lines and filled polygons drawn in immediate mode by developer tools, in the 0..1 drawing space, collected
// for the overlay to draw this frame.
class GL_Helper {
 public:
  enum class PointMode : int { GLPoint = 0, ScreenPoint };
  struct Segment {
    glm::vec2 from, to;
    Color color;
  };
  struct Triangle {
    glm::vec2 a, b, c;
    Color color;
  };
  static inline bool loadOrtho = false;
  // A new material for the immediate-mode lines: the default UI shader with plain alpha blending, no culling
  // and no depth writes, made for the run only.
  static Material GetDefaultMaterial();
  static glm::vec2 ScreenToGLPoint(glm::vec2 point, glm::vec2 screenSize) { return point / screenSize; }
  static void DrawLine(glm::vec2 start, glm::vec2 end, const Color& color, PointMode mode,
                       glm::vec2 screenSize);
  static void DrawLines(std::vector<glm::vec2>* points, const Color& color, PointMode mode,
                        glm::vec2 screenSize);
  static void DrawPolygon(std::vector<glm::vec2>* points, const Color& fill, const Color& line,
                          PointMode mode, glm::vec2 screenSize);
  static std::vector<Segment>& Segments();
  static std::vector<Triangle>& Triangles();
};

template <class R, class P>
R NodeExtensions::BFSVisit(Node* root, const std::function<R(Node*, P)>& visit, P parameter, R failValue) {
  if (!root) return failValue;
  R result = visit(root, parameter);
  if (result && result != failValue) return result;
  std::queue<Node*> queue;
  queue.push(root);
  while (!queue.empty()) {
    Node* node = queue.front();
    queue.pop();
    for (size_t i = 0; i < node->ChildCount(); ++i) {
      Node* child = node->Child(i);
      result = visit(child, parameter);
      if (result && result != failValue) return result;
      queue.push(child);
    }
  }
  return failValue;
}

template <class R, class P>
R NodeExtensions::DFSVisit(Node* root, const std::function<R(Node*, P)>& visit, P parameter, R failValue) {
  if (!root) return failValue;
  std::vector<Node*> stack{root};
  while (!stack.empty()) {
    Node* node = stack.back();
    stack.pop_back();
    R result = visit(node, parameter);
    if (result && result != failValue) return result;
    for (size_t i = node->ChildCount(); i-- > 0;) stack.push_back(node->Child(i));
  }
  return failValue;
}

void LogExtensionError(const std::string& text);

template <class T>
T* NodeExtensions::FindComponent(Node* node, const std::string& name, bool reportError) {
  Node* child = node ? node->Find(name) : nullptr;
  if (!child) {
    if (reportError) LogExtensionError("Transform is null, name = " + name);
    return nullptr;
  }
  T* found = child->GetComponent<T>();
  if (!found && reportError)
    LogExtensionError("Component is null, type = " + std::string(detail::TypeNameOf<T>()));
  return found;
}

template <class T>
T* NodeExtensions::FindComponent_BFS(Node* node, const std::string& name) {
  Node* child = FindChild_ByName(node, name);
  if (!child) return nullptr;
  T* found = child->GetComponent<T>();
  if (!found) LogExtensionError("Component is null, type = " + std::string(detail::TypeNameOf<T>()));
  return found;
}

template <class T>
T* NodeExtensions::FindComponent_DFS(Node* node, const std::string& name) {
  Node* child = FindChildNodeByName(node, name);
  if (!child) {
    LogExtensionError("cann't find child transform " + name + " in " + (node ? node->Name() : std::string()));
    return nullptr;
  }
  T* found = child->GetComponent<T>();
  if (!found) LogExtensionError("Component is null, type = " + std::string(detail::TypeNameOf<T>()));
  return found;
}

template <class T>
T* NodeExtensions::GetComponentsInParent(Node* node) {
  if (!node) return nullptr;
  if (T* own = node->GetComponent<T>()) return own;
  for (Node* up = node->Parent(); up; up = up->Parent())
    if (T* found = up->GetComponent<T>()) return found;
  return nullptr;
}

template <class T>
void NodeExtensions::RandomSortList(std::vector<T>& list) {
  for (size_t i = 0; i < list.size(); ++i) {
    size_t j = RandomBelow(static_cast<uint32_t>(list.size()));
    if (j != i) std::swap(list[i], list[j]);
  }
}

template <class K, class V>
std::map<K, V> NodeExtensions::Merge(const std::map<K, V>& first, const std::map<K, V>& second) {
  std::map<K, V> merged = first;
  for (const auto& [key, value] : second) merged.emplace(key, value);
  return merged;
}

template <class T>
std::vector<std::vector<std::optional<T>>> ExtendMethod::_CastSplit(const std::vector<T>& list, int splitLen,
                                                                    bool appendNull) {
  std::vector<std::vector<std::optional<T>>> chunks;
  size_t length = static_cast<size_t>(splitLen < 1 ? 1 : splitLen);
  for (size_t start = 0; start < list.size() || (start == 0 && list.empty() && false); start += length) {
    std::vector<std::optional<T>> chunk;
    for (size_t i = start; i < list.size() && i < start + length; ++i) chunk.emplace_back(list[i]);
    if (appendNull)
      while (chunk.size() < length) chunk.emplace_back(std::nullopt);
    chunks.push_back(std::move(chunk));
  }
  return chunks;
}

}  // namespace chalk
