#pragma once
// Shows a list of sprites one after another at a fixed rate, through the "sprite" property (or another sprite
// property): the small helper for flip-book effects that need no clip.
//   FrameAnimation: {sprites: [fx/spark_0, fx/spark_1, fx/spark_2], fps: 12, loop: false}

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace chalk {

class FrameAnimation : public Component {
 public:
  std::vector<std::string> sprites;
  float fps = 12;
  bool loop = true;
  std::string property = "sprite";
  FIELDS(sprites, fps, loop, property)

  // From the first frame again.
  void Restart();
  bool IsFinished() const;

  void Step(float delta);
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Show(int index);
  double time_ = 0;
  int shown_ = -1;
};

}  // namespace chalk
