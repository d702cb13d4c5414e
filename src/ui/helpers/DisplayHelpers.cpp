#include "ui/helpers/DisplayHelpers.h"

#include <stdexcept>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "platform/Platform.h"
#include "platform/Random.h"

namespace chalk {

REGISTER_COMPONENT(DisplayChildSwitchTool);
REGISTER_COMPONENT(DisplayObjectGroup);

// ---- DisplayChildSwitchTool ----

void DisplayChildSwitchTool::Display(int index) {
  displayNodeIndex = index;
  UpdateDisplayNode();
}

bool DisplayChildSwitchTool::CheckIgnore(int index) const {
  return std::find(ignoreIndex.begin(), ignoreIndex.end(), index) != ignoreIndex.end();
}

void DisplayChildSwitchTool::UpdateDisplayNode() {
  if (_currentDisplayNodeIndex == displayNodeIndex) return;
  Node* node = GetNode();
  int count = static_cast<int>(node->ChildCount());
  _currentDisplayNodeIndex = std::clamp(displayNodeIndex, 0, count);
  for (int i = 0; i < count; ++i) {
    if (CheckIgnore(i)) continue;
    Node* child = node->Child(i);
    bool shown = i == _currentDisplayNodeIndex;
    if (child->ActiveSelf() != shown) child->SetActive(shown);
  }
}

void DisplayChildSwitchTool::OnEnable() {
  if (showRandChildOnEnable) {
    int count = static_cast<int>(GetNode()->ChildCount());
    if (count > 0) displayNodeIndex = ProbabilityTool::RandomInt(count);
  }
  UpdateDisplayNode();
}

// ---- DisplayObjectGroup ----

void DisplayObjectGroup::Build() {
  std::lock_guard guard(lock_);
  if (_Inited) return;
  _DicGroup.clear();
  for (const auto& group : _SettingsGroup) _DicGroup[group._Key] = &group;
  _Inited = true;
}

void DisplayObjectGroup::Display(const std::string& key) {
  _WillDisplayNodeKey = key;
  UpdateDisplay();
}

void DisplayObjectGroup::UpdateDisplay() {
  Build();
  if (_CurrentKey == _WillDisplayNodeKey) return;
  _CurrentKey = _WillDisplayNodeKey;
  auto found = _DicGroup.find(_CurrentKey);
  if (found == _DicGroup.end()) return;
  for (const auto& group : _SettingsGroup)
    for (const auto& ref : group._Group)
      if (Node* node = ref.Get()) {
        bool shown = &group == found->second;
        if (node->ActiveSelf() != shown) node->SetActive(shown);
      }
  _CurrentShownKey = _CurrentKey;
}

// ---- gestures ----

bool GestureInfo::IsMoveOverThan(Direction4 direction, float moveLength) const {
  float a = std::fabs(moveLength);
  switch (direction) {
    case Direction4::Top:
      return _MoveDirection.y > a;
    case Direction4::Bottom:
      return _MoveDirection.y < -a;
    case Direction4::Left:
      return _MoveDirection.x < -a;
    case Direction4::Right:
      return _MoveDirection.x > a;
    case Direction4::Center:
      return moveLength != 0;
    default:
      spdlog::error("cannot convert move direction {} ", EnumName(direction));
      return false;
  }
}

void GestureInputMobile::Apply(std::optional<GestureInfo>& current, const std::optional<TouchSample>& touch) {
  if (!touch) {
    current.reset();
    return;
  }
  switch (touch->phase) {
    case TouchSample::Phase::Began:
      current = GestureInfo{};
      current->_TouchDownPos = touch->position;
      current->_LastFrameMovePos = touch->position;
      break;
    case TouchSample::Phase::Moved:
      if (current) {
        current->_MoveDirection += touch->delta;
        current->_LastFrameMovePos = touch->delta;
      }
      break;
    case TouchSample::Phase::Ended:
      if (current) current->_TouchUpPos = touch->position;
      break;
    default:
      break;
  }
}

void GestureInputMobile::UpdateTouch(std::optional<GestureInfo>& current) {
  const PointerState& pointer = Input::Instance().Pointer();
  std::optional<TouchSample> touch;
  bool ending = pointer.phase == PointerPhase::kEnded || pointer.phase == PointerPhase::kCanceled;
  if (pointer.down || ending) {
    TouchSample sample;
    sample.position = {pointer.position.x, -pointer.position.y};  // screen pixels, y up
    sample.delta = {pointer.delta.x, -pointer.delta.y};
    switch (pointer.phase) {
      case PointerPhase::kBegan:
        sample.phase = TouchSample::Phase::Began;
        break;
      case PointerPhase::kMoved:
        sample.phase = TouchSample::Phase::Moved;
        break;
      case PointerPhase::kEnded:
        sample.phase = TouchSample::Phase::Ended;
        break;
      case PointerPhase::kCanceled:
        sample.phase = TouchSample::Phase::Canceled;
        break;
      default:
        sample.phase = TouchSample::Phase::Stationary;
        break;
    }
    touch = sample;
  }
  Apply(current, touch);
}

// ---- random ----

int ProbabilityTool::RandomInt(int count) {
  if (count <= 0) return 0;
  return static_cast<int>(platform::Platform::GetRandom().Next32() % static_cast<uint32_t>(count));
}

float ProbabilityTool::Random01() {
  return static_cast<float>(platform::Platform::GetRandom().Next32()) / 4294967295.0f;
}

// A fractional draw from 0 to 100, so that a chance below one percent keeps its size (a whole-number draw
// would turn 0.5 % into 1 %).
bool ProbabilityTool::Simulation(float successRate) { return Random01() * 100.0f < successRate * 100.0f; }

const IProbChooseable* ProbabilityTool::ChooseIndex(const std::vector<const IProbChooseable*>& items,
                                                    float unit) {
  if (items.empty()) throw std::invalid_argument("随机时发生异常，参数为空");
  float sum = 0;
  for (auto* item : items) sum += item->GetPow();
  float r = sum * unit;
  for (auto* item : items) {
    if (r < item->GetPow()) return item;
    r -= item->GetPow();
  }
  return items.back();
}

// ---- geometry ----

std::vector<glm::vec2> Vector2Help::GetRound(glm::vec2 p, int lenth) {
  float l = static_cast<float>(lenth);
  return {{p.x - l, p.y - l}, {p.x - l, p.y}, {p.x - l, p.y + l}, {p.x, p.y + l},
          {p.x + l, p.y + l}, {p.x + l, p.y}, {p.x + l, p.y - l}, {p.x, p.y - l}};
}

std::string DynamicRect::ToString() const {
  return fmt::format("index:{},x:{},y:{},w:{},h:{}", Index, mRect.x, mRect.y, mRect.z, mRect.w);
}

}  // namespace chalk
