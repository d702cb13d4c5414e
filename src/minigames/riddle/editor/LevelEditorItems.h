#pragma once
// The authoring aid for riddle levels: a rectangle laid over a level picture that an author selects, drags,
// resizes with the wheel (X holds the width, Z the height) and deletes with the Delete key. Its anchored
// position, size, z rotation and order are those of a step's target in the trigger table. A new item takes
// the lowest free order number.

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/core/Component.h"
#include "engine/input/EventSystem.h"

namespace chalk {

class LevelEditorItems : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  static inline LevelEditorItems* _SelectedItem = nullptr;
  static inline std::vector<LevelEditorItems*> _ActiveItems;

  Ref<Text> _Label;
  Color ColorSelected{1, 0, 0, 0.5f};
  FIELDS(_Label, ColorSelected)

  Color ColorNormal{1, 1, 1, 1};
  std::string m_Order = "0";
  Ref<Image> _Image;

  glm::vec2 _Position() const;
  void _Position(glm::vec2 position);
  glm::vec2 _Size() const;
  void _Size(glm::vec2 size);
  float _AngleZ() const;
  void _AngleZ(float degrees);
  const std::string& _Order() const { return m_Order; }
  void _Order(const std::string& order);
  bool _IsDraged() const { return dragged_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;
  void OnPointerDown(PointerEvent& event) override;
  void OnPointerUp(PointerEvent& event) override;

  void Select();
  static void CancelSelect();
  void Destroy();
  static void DestroyAll();
  void GenOrder();
  // One frame of the wheel and the keys (Update reads them from the input).
  void UpdateSelectedCtrl(float wheel, bool holdX, bool holdZ, bool deleteDown);

 private:
  void UpdateDrag();
  void OnSelectIn();
  void OnSelectOut();
  void Forget();
  bool dragged_ = false;
};

}  // namespace chalk
