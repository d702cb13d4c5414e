#pragma once
// Small shared pieces: switches that show one of several nodes, a one-finger swipe tracker, weighted and
// uniform random choice, neighbour points, list comparison, an indexed rectangle and the one-of-each
// creation of a base class's direct subclasses.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "core/base/MonoSingleton.h"
#include "engine/core/Component.h"
#include "engine/core/Enum.h"

namespace chalk {

CHALK_ENUM(Direction4, Null = 0, Top, Bottom, Left, Right, Center);

class DisplayChildSwitchTool : public Component {
 public:
  int displayNodeIndex = 0;
  std::vector<int> ignoreIndex;
  bool showRandChildOnEnable = false;
  FIELDS(displayNodeIndex, ignoreIndex, showRandChildOnEnable)

  void Display(int index);
  void UpdateDisplayNode();
  bool CheckIgnore(int index) const;
  int CurrentIndex() const { return _currentDisplayNodeIndex; }
  void OnEnable() override;
  void Update() override { UpdateDisplayNode(); }

 private:
  int _currentDisplayNodeIndex = -1;
};

struct ObjectGroup {
  std::string _Key;
  std::vector<Ref<Node>> _Group;
  FIELDS(_Key, _Group)
};

class DisplayObjectGroup : public Component {
 public:
  std::vector<ObjectGroup> _SettingsGroup;
  FIELDS(_SettingsGroup)

  void Awake() override { Build(); }
  void Update() override { UpdateDisplay(); }
  void OnFieldsLoaded() override { _Inited = false; }
  void Display(const std::string& key);
  template <class E>
  void Display(E value) {
    Display(EnumName(value));
  }
  // The key whose group is on show; a key without a group leaves it as it was.
  const std::string& CurrentShownKey() const { return _CurrentShownKey; }

 private:
  void Build();
  void UpdateDisplay();
  std::map<std::string, const ObjectGroup*> _DicGroup;
  std::mutex lock_;
  bool _Inited = false;
  std::string _WillDisplayNodeKey, _CurrentKey, _CurrentShownKey;
};

struct GestureInfo {
  glm::vec2 _TouchDownPos{0, 0}, _TouchUpPos{0, 0}, _LastFrameMovePos{0, 0}, _MoveDirection{0, 0};
  bool IsMoveOverThan(Direction4 direction, float moveLength) const;
};

// One touch as the gesture reader sees it (the first finger).
struct TouchSample {
  enum class Phase { Began, Moved, Stationary, Ended, Canceled } phase = Phase::Began;
  glm::vec2 position{0, 0};
  glm::vec2 delta{0, 0};
};

class IGestureInput {
 public:
  virtual ~IGestureInput() = default;
  virtual void UpdateTouch(std::optional<GestureInfo>& current) = 0;
};

class GestureInputMobile : public IGestureInput {
 public:
  void UpdateTouch(std::optional<GestureInfo>& current) override;
  // The same on a given touch (none: no finger down).
  static void Apply(std::optional<GestureInfo>& current, const std::optional<TouchSample>& touch);
};

class GestureManager : public MonoSingleton<GestureManager> {
 public:
  std::optional<GestureInfo> m_CurrentGesture;
  void Awake() override { _GestureImplement = std::make_unique<GestureInputMobile>(); }
  void Update() override {
    if (_GestureImplement) _GestureImplement->UpdateTouch(m_CurrentGesture);
  }

 private:
  std::unique_ptr<IGestureInput> _GestureImplement;
};

class IProbChooseable {
 public:
  virtual ~IProbChooseable() = default;
  virtual float GetPow() const = 0;
};

class ProbabilityTool {
 public:
  static bool Simulation(float successRate);
  // Throws with "随机时发生异常，参数为空" on a missing or empty list.
  template <class T>
  static T* ChooseData(const std::vector<T*>& items) {
    std::vector<const IProbChooseable*> all(items.begin(), items.end());
    return const_cast<T*>(static_cast<const T*>(ChooseIndex(all, Random01())));
  }
  static const IProbChooseable* ChooseIndex(const std::vector<const IProbChooseable*>& items, float unit);
  template <class T>
  static std::optional<std::vector<T>> RandSelect(const std::vector<T>* list, int needCount);
  // Uniform in [0, 1], both ends possible.
  static float Random01();
  static int RandomInt(int count);
};

template <class T>
std::optional<std::vector<T>> ProbabilityTool::RandSelect(const std::vector<T>* list, int needCount) {
  if (!list) return std::nullopt;
  if (needCount >= static_cast<int>(list->size())) return *list;
  std::vector<T> remaining = *list, result;
  while (static_cast<int>(result.size()) < needCount) {
    if (remaining.empty()) throw std::runtime_error("Rand Fail");
    int index = RandomInt(static_cast<int>(remaining.size()));
    T picked = remaining[index];
    result.push_back(picked);
    remaining.erase(std::find(remaining.begin(), remaining.end(), picked));
  }
  return result;
}

// Direct subclasses of a base class, in declaration order: a subclass registers itself with
// REGISTER_INHERIT(Base, Derived) beside its definition.
class ReflectionHelp {
 public:
  template <class Base>
  static std::vector<std::function<std::unique_ptr<Base>()>>& Registry() {
    static std::vector<std::function<std::unique_ptr<Base>()>> makers;
    return makers;
  }
  template <class Base>
  static size_t GetInherit() {
    return Registry<Base>().size();
  }
  template <class Base>
  static void CreateInherit(const std::function<void(std::unique_ptr<Base>)>& init = nullptr) {
    for (auto& make : Registry<Base>()) {
      auto made = make();
      if (init) init(std::move(made));
    }
  }
};

#define REGISTER_INHERIT(Base, Derived)                       \
  static const bool CHALK_INHERIT_##Derived = [] {            \
    ::chalk::ReflectionHelp::Registry<Base>().push_back(      \
        [] { return std::unique_ptr<Base>(new Derived()); }); \
    return true;                                              \
  }()

class IListHelp {
 public:
  // Lists of optional items: a missing item equals only a missing item.
  template <class T>
  static bool IsContentEquals(const std::vector<std::optional<T>>* a,
                              const std::vector<std::optional<T>>* b) {
    if (!a && !b) return true;
    if (!a || !b) return false;
    if (a->size() != b->size()) return false;
    for (size_t i = 0; i < a->size(); ++i)
      if ((*a)[i] != (*b)[i]) return false;
    return true;
  }
  template <class T>
  static bool IsContentEquals(const std::vector<T>* a, const std::vector<T>* b) {
    if (!a && !b) return true;
    if (!a || !b) return false;
    return *a == *b;
  }
};

class Vector2Help {
 public:
  static std::vector<glm::vec2> GetRound(glm::vec2 point, int lenth);
};

struct DynamicRect {
  glm::vec4 mRect{0, 0, 0, 0};  // x, y, width, height
  int Index = 0;
  DynamicRect(float x, float y, float width, float height, int index)
      : mRect(x, y, width, height), Index(index) {}
  glm::vec4 Rect() const { return mRect; }
  bool Overlaps(const DynamicRect& other) const { return Overlaps(other.mRect); }
  bool Overlaps(glm::vec4 rect) const {
    return mRect.x + mRect.z > rect.x && rect.x + rect.z > mRect.x && mRect.y + mRect.w > rect.y &&
           rect.y + rect.w > mRect.y;
  }
  std::string ToString() const;
};

}  // namespace chalk
